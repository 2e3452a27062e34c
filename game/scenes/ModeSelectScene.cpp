#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/SceneManager.h"
#include "game/core/AlphaLoading.h"
#include "game/core/SceneControllerBase.h"
#include "game/gameplay/HighScore.h"
#include "game/gameplay/WeekSelect.h"
#include "game/scenes/AdsMenuAds.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/MenuScenes.h"
#include "game/scenes/RunServices.h"
#include "game/ui/ModeSelectController.h"
#include "game/ui/ScreenBackKey.h"
#include "game/ui/SelectMode.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec2;
using menu::Click;

namespace {

constexpr int kTrackLines = 5;
const char* const kModeNames[] = {"EASY", "NORMAL", "HARD"};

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
  for (const char* name : kModeNames) {
    engine::ui::Text* marker = menu::Label(std::string("Mode") + name, holder->transform(), {0, 0},
                                           {340, 96}, 44, name, Color::FromBytes(255, 230, 120));
    select->listDifficultMode.emplace_back(marker->gameObject());
  }
  return select;
}

WeekSelect* BuildWeekPanel(Transform* parent, Ref<ModeSelectController> controller) {
  GameObject* root = engine::ui::CreateUiObject("WeekSelect", parent);
  menu::Rect(root)->StretchToParent();
  // Dims the screen and keeps touches off the buttons below.
  auto* dim = root->AddComponent<engine::ui::Image>();
  dim->color = Color(0, 0, 0, 0.6f);
  auto* week = root->AddComponent<WeekSelect>();
  Ref<WeekSelect> ref(week);

  GameObject* panel = menu::Place("Panel", root->transform(), {0, 0}, {600, 800});
  panel->AddComponent<engine::ui::Image>()->sprite = menu::UiSprite("panel");
  Transform* p = panel->transform();

  week->currentWeek = menu::Label("WeekTitle", p, {0, 285}, {380, 70}, 38, "");
  week->gPrevWeek =
      menu::MakeButton("PrevWeek", p, "icon_prev", {-235, 285}, {80, 80}, "", Click::Plain, [ref] {
        if (ref) ref->PrevWeek();
      })->gameObject();
  week->gNextWeek =
      menu::MakeButton("NextWeek", p, "icon_next", {235, 285}, {80, 80}, "", Click::Plain, [ref] {
        if (ref) ref->NextWeek();
      })->gameObject();
  for (int i = 0; i < kTrackLines; ++i)
    week->listTracks.emplace_back(
        menu::Label("Track" + std::to_string(i), p, {0, 190.0f - 60.0f * i}, {520, 56}, 30, ""));

  engine::ui::Text* bestText = menu::Label("HighScoreText", p, {0, -120}, {520, 56}, 30, "",
                                           Color::FromBytes(255, 230, 120));
  week->highScore = bestText->gameObject()->AddComponent<HighScore>();

  GameObject* start = menu::Place("StartGame", p, {0, -270}, {360, 124});
  menu::MakeButton("StartButton", start->transform(), "button_green", {0, 0}, {360, 124}, "START",
                   Click::Silent, [controller] {
                     if (controller) controller->OnClickStartStoryMode();
                   });
  week->gStartGame = start;

  GameObject* lock = menu::Place("LockWeek", p, {0, -230}, {520, 200});
  menu::Picture("LockIcon", lock->transform(), "icon_lock", {0, 40}, {80, 80});
  menu::MakeButton("TryButton", lock->transform(), "button_red", {0, -55}, {380, 110},
                   "TRY WITH AD", Click::Plain, [controller] {
                     if (controller) controller->OnClickTryWeekWithAds();
                   });
  week->gLockWeek = lock;

  Ref<GameObject> panelRoot(root);
  menu::MakeButton("CloseWeek", p, "icon_close", {262, 362}, {60, 60}, "", Click::Cancel,
                   [panelRoot] {
                     if (panelRoot) panelRoot->SetActive(false);
                   });
  root->SetActive(false);
  return week;
}

}  // namespace

void BuildModeSelectScene() {
  EnsureRunServices();
  auto ads = std::make_shared<AdsMenuAds>();
  GameObject* area = nullptr;
  GameObject* root = menu::ScreenCanvas("ModeSelectCanvas", &area);
  root->AddComponent<SceneControllerBase>();
  Transform* t = area->transform();
  menu::Backdrop(t, "background_menu", Color::FromBytes(40, 30, 90));
  menu::Label("Title", t, {0, 430}, {600, 90}, 52, "SELECT MODE");

  auto* controller = root->AddComponent<ModeSelectController>();
  controller->ads = ads;
  Ref<ModeSelectController> ref(controller);
  controller->selectMode = BuildDifficulty(t, ads);
  menu::MakeButton("StoryButton", t, "button", {0, 40}, {400, 138}, "STORY MODE", Click::Silent,
                   [ref] {
                     if (ref) ref->OnClickStoryMode();
                   });
  menu::MakeButton("FreePlayButton", t, "button", {0, -140}, {400, 138}, "FREE PLAY", Click::Silent,
                   [ref] {
                     if (ref) ref->OnClickFreePlay();
                   });
  controller->weekSelect = BuildWeekPanel(t, ref);
  menu::ToastLayer(t);

  // Back closes the week panel first, then returns to the title screen.
  Ref<WeekSelect> panel = controller->weekSelect;
  root->AddComponent<ScreenBackKey>()->onBack = [panel, ref] {
    if (panel && panel->gameObject()->activeSelf()) {
      panel->gameObject()->SetActive(false);
      return;
    }
    if (ref && ref->isStarting) return;
    if (auto* loading = AlphaLoading::Instance()) loading->StartLoading();
    engine::SceneManager::LoadScene("Home");
  };
}
