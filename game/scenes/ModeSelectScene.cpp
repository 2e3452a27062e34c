/*
 * Builds the mode selection screen: a difficulty picker, the story and free play buttons, and a
 * week panel that lies over them. ModeSelectController on the root canvas is the hub: it holds the
 * picker and the panel, and the play buttons call into it. The controller and the picker share one
 * ads object. Handlers capture Ref handles and test them before use, so a press whose target is
 * gone does nothing. The back button and the back key run the same handler.
 */
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Ref.h"
#include "game/core/ColorConfig.h"
#include "game/core/PlaySoundOnEnable.h"
#include "game/core/SceneControllerBase.h"
#include "game/gameplay/HighScore.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/WeekSelect.h"
#include "game/scenes/AdsMenuAds.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/MenuScenes.h"
#include "game/scenes/RunServices.h"
#include "game/ui/ModeSelectController.h"
#include "game/ui/ScreenBackKey.h"
#include "game/ui/SelectMode.h"
#include "game/ui/ShowAnimation.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec2;
using menu::Click;

namespace {

constexpr int kTrackLines = 5;

// Two weeks may share a title (their first singer): the number tells them apart.
class WeekNumberLabel : public engine::Component {
 public:
  // The text to keep up to date; while it is unset, Update does nothing.
  engine::Ref<engine::ui::Text> label;
  void Update() override {
    // Without a LevelController there is no week to show, so the label keeps its last text.
    if (!label || !LevelController::ins) return;
    const std::string text =
        "TU\xe1\xba\xa6N " + std::to_string(LevelController::ins->currentWeek + 1);
    // Update runs every frame, so the text is set only when it differs. currentWeek counts from
    // zero: week 0 is shown as 1.
    if (label->text() != text) label->SetText(text);
  }
};

SelectMode* BuildDifficulty(Transform* parent, std::shared_ptr<IMenuAds> ads) {
  GameObject* holder = menu::Place("Difficulty", parent, {0, 250}, {600, 110});
  auto* select = holder->AddComponent<SelectMode>();
  select->ads = std::move(ads);
  Ref<SelectMode> ref(select);
  menu::MakeButton("PrevMode", holder->transform(), "icon_prev", {-230, 0}, {96, 96}, "",
                   Click::Plain, [ref] {
                     if (ref) ref->PreviousMode();
                   });
  menu::MakeButton("NextMode", holder->transform(), "icon_next", {230, 0}, {96, 96}, "",
                   Click::Plain, [ref] {
                     if (ref) ref->NextMode();
                   });
  // The three markers share one spot, and this loop hides none of them. SelectMode gets them in
  // enumeration order, so index 0 is "ModeEASY" and index 2 is "ModeHARD". The bound has to match
  // the length of both difficulty arrays.
  for (int i = 0; i < 3; ++i) {
    engine::ui::Text* marker =
        menu::Label(std::string("Mode") + menu::kDifficultyNames[i], holder->transform(), {0, 0},
                    {340, 96}, 44, menu::kDifficultyCaptions[i], Color::FromBytes(255, 230, 120));
    select->listDifficultMode.emplace_back(marker->gameObject());
  }
  return select;
}

// Needs a controller that already exists, but touches it only inside click handlers, so the panel
// can be built before the controller's weekSelect is assigned. The finished panel is returned
// hidden.
WeekSelect* BuildWeekPanel(Transform* parent, Ref<ModeSelectController> controller) {
  GameObject* root = engine::ui::CreateUiObject("WeekSelect", parent);
  menu::Rect(root)->StretchToParent();
  // Dims the screen and keeps touches off the buttons below.
  auto* dim = root->AddComponent<engine::ui::Image>();
  dim->color = Color(0, 0, 0, 0.6f);
  auto* week = root->AddComponent<WeekSelect>();
  Ref<WeekSelect> ref(week);

  GameObject* panel = menu::OpaquePanel("Panel", root->transform(), {0, 0}, {600, 800});
  Transform* p = panel->transform();

  // The close button has the top-right corner to itself; the week row sits below it.
  auto* number =
      menu::Label("WeekNumber", p, {0, 315}, {300, 44}, 26, "", Color::FromBytes(222, 214, 255));
  // The label is created empty; this component fills it in from the current week.
  number->gameObject()->AddComponent<WeekNumberLabel>()->label = number;
  auto* title = menu::Label("WeekTitle", p, {0, 250}, {340, 70}, 38, "");
  title->gameObject()->AddComponent<ColorConfig>();
  week->currentWeek = title;
  week->gPrevWeek =
      menu::MakeButton("PrevWeek", p, "icon_prev", {-220, 250}, {80, 80}, "", Click::Plain, [ref] {
        if (ref) ref->PrevWeek();
      })->gameObject();
  week->gNextWeek =
      menu::MakeButton("NextWeek", p, "icon_next", {220, 250}, {80, 80}, "", Click::Plain, [ref] {
        if (ref) ref->NextWeek();
      })->gameObject();
  // Rows are 52 high and 56 apart, so they never touch: the first is centred at y = 160 and the
  // fifth at 160 - 56 * 4 = -64. That one ends at -90, clear of the high score line, whose top is
  // at -112. More rows would run into it.
  for (int i = 0; i < kTrackLines; ++i)
    week->listTracks.emplace_back(
        menu::Label("Track" + std::to_string(i), p, {0, 160.0f - 56.0f * i}, {520, 52}, 30, ""));

  engine::ui::Text* bestText = menu::Label("HighScoreText", p, {0, -140}, {520, 56}, 30, "",
                                           Color::FromBytes(255, 230, 120));
  week->highScore = bestText->gameObject()->AddComponent<HighScore>();

  // This holder and the lock holder below cover much the same area, y from -342 to -218 against
  // -350 to -150, so they are alternatives. WeekSelect receives both, and nothing here picks one.
  // Each holder carries its buttons as children, so switching it on or off takes them along.
  GameObject* start = menu::Place("StartGame", p, {0, -280}, {360, 124});
  menu::MakeButton("StartButton", start->transform(), "button_green", {0, 0}, {360, 124},
                   "B\xe1\xba\xaeT \xc4\x90\xe1\xba\xa6U", Click::Silent, [controller] {
                     if (controller) controller->OnClickStartStoryMode();
                   });
  week->gStartGame = start;

  GameObject* lock = menu::Place("LockWeek", p, {0, -250}, {520, 200});
  menu::Picture("LockIcon", lock->transform(), "icon_lock", {0, 50}, {80, 80});
  // The caption is left empty so that MakeButton adds no centred text. The icon covers x from -152
  // to -88 and the label starts at -85, so the two sit side by side.
  engine::ui::Button* tryButton =
      menu::MakeButton("TryButton", lock->transform(), "button_red", {0, -45}, {380, 110}, "",
                       Click::Plain, [controller] {
                         if (controller) controller->OnClickTryWeekWithAds();
                       });
  // "Play a try" beside the ad sign: the try costs one video.
  menu::Picture("AdIcon", tryButton->transform(), "icon_ads", {-120, 4}, {64, 64});
  menu::Label("Text", tryButton->transform(), {35, 4}, {240, 110}, 34,
              "CH\xc6\xa0I TH\xe1\xbb\xac");
  week->gLockWeek = lock;

  Ref<GameObject> panelRoot(root);
  // Only hides the panel, so the same objects can be shown again. The button's centre is 38 units
  // in from the panel's right and top edges, which leaves a margin of 8 around its 60-unit square.
  menu::MakeButton("CloseWeek", p, "icon_close", {262, 362}, {60, 60}, "", Click::Cancel,
                   [panelRoot] {
                     if (panelRoot) panelRoot->SetActive(false);
                   });
  root->SetActive(false);
  // Added while hidden, so it sounds only when a locked week comes into view.
  if (auto clip = engine::Audio::LoadClip("Audio/se_bt_cancel"))
    lock->AddComponent<PlaySoundOnEnable>()->listAudioClip = {clip};
  return week;
}

}  // namespace

void BuildModeSelectScene() {
  EnsureRunServices();
  auto ads = std::make_shared<AdsMenuAds>();
  GameObject* area = nullptr;
  GameObject* root = menu::ScreenCanvas("ModeSelectCanvas", &area);
  Ref<SceneControllerBase> scenes(root->AddComponent<SceneControllerBase>());
  Transform* t = area->transform();
  menu::Backdrop(t, "background_menu", Color::FromBytes(40, 30, 90));
  GameObject* title = menu::Label("Title", t, {0, 430}, {600, 90}, 52,
                                  "CH\xe1\xbb\x8cN CH\xe1\xba\xbe \xc4\x90\xe1\xbb\x98")
                          ->gameObject();
  title->AddComponent<ColorConfig>();
  // It drops in from above the screen (set up hidden, so it starts from its own kind).
  title->SetActive(false);
  auto* drop = title->AddComponent<ShowAnimationTranform>();
  drop->showAnimType = ShowAnimType::MOVE_FROM_TOP;
  drop->maxHeight = 400;
  title->SetActive(true);

  auto* controller = root->AddComponent<ModeSelectController>();
  controller->ads = ads;
  Ref<ModeSelectController> ref(controller);
  // The picker takes its own share of the ads object, so the object lives as long as either holder
  // needs it.
  controller->selectMode = BuildDifficulty(t, ads);
  menu::MakeButton("StoryButton", t, "button", {0, 40}, {400, 138},
                   "C\xe1\xbb\x90T TRUY\xe1\xbb\x86N", Click::Silent, [ref] {
                     if (ref) ref->OnClickStoryMode();
                   });
  menu::MakeButton("FreePlayButton", t, "button", {0, -140}, {400, 138},
                   "CH\xc6\xa0I T\xe1\xbb\xb0 DO", Click::Silent, [ref] {
                     if (ref) ref->OnClickFreePlay();
                   });
  controller->weekSelect = BuildWeekPanel(t, ref);

  // Taken only after weekSelect is assigned, because the handler below copies the handle as it is
  // at that moment.
  Ref<WeekSelect> panel = controller->weekSelect;
  // Back closes the week panel first, then returns the way the player came (the title
  // screen when the run's scene history is empty).
  auto goBack = [panel, ref, scenes] {
    // An open panel uses up the press, so one press never both closes it and leaves the screen.
    // This test comes before the isStarting one, so the panel can be closed even while a start is
    // under way.
    if (panel && panel->gameObject()->activeSelf()) {
      panel->gameObject()->SetActive(false);
      return;
    }
    // Once a start is under way, back is ignored so that it cannot ask for a second scene change.
    if (ref && ref->isStarting) return;
    if (scenes) scenes->OnClickBack();
  };
  // The zero position is only passing: once anchored to the top-left corner, the button is placed
  // 70 units right of it and 70 down.
  GameObject* back =
      menu::MakeButton("BackButton", t, "icon_back", {0, 0}, {96, 96}, "", Click::Cancel, goBack)
          ->gameObject();
  // Top-left corner, under the week panel when that is open.
  menu::Rect(back)->SetAnchors({0, 1}, {0, 1});
  menu::Rect(back)->SetAnchoredPosition({70, -70});
  // The back button was made after the panel and would draw over it, so the panel is moved to the
  // end. The toast layer has to be added after this move to stay above the panel.
  panel->transform()->SetAsLastSibling();
  menu::ToastLayer(t);
  // Back from a story song: straight to its week.
  if (LevelController::ins && LevelController::ins->backFromStory) {
    // Cleared as it is used, so the panel opens by itself once per return and not on later visits
    // to this screen.
    LevelController::ins->backFromStory = false;
    panel->gameObject()->SetActive(true);
  }
  root->AddComponent<ScreenBackKey>()->onBack = goBack;
}
