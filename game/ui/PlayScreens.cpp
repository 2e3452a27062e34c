/*
 * Builds the screens of play in code: the HUD with its pause, revival and game-over panels, the
 * result screen with its revival dialog, and the story dialogues. Small helpers make the objects,
 * and the builders hand them to the components that run them, such as GameUI, GameResult and
 * Dialog. Panels are built hidden, to be shown later. Siblings made later cover earlier ones, so
 * the order of creation matters. Handlers that need an object hold an engine::Ref and test it at
 * the tap, since the object may be gone by then.
 */
#include "game/ui/PlayScreens.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameUI.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/StorySequences.h"
#include "game/services/BannerSlot.h"
#include "game/services/ShareScript.h"
#include "game/ui/CanvasHelper.h"
#include "game/ui/Dialog.h"
#include "game/ui/GameOverPanel.h"
#include "game/ui/GameResult.h"
#include "game/ui/NumberRunning.h"
#include "game/ui/RatePopup.h"
#include "game/ui/ReplayGame.h"
#include "game/ui/ScreenBackKey.h"
#include "game/ui/ShowAnimation.h"
#include "game/ui/TimeCountDown.h"
#include "game/ui/Toast.h"
#include "game/ui/UiArt.h"

namespace play_screens {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

// Portrait 9:16, as 640 * 16 / 9 = 1137.7778. Positions and sizes below are in these units.
constexpr Vec2 kDesign{640, 1137.7778f};

// Null for an object without a RectTransform. The helpers use the result unchecked, so pass only
// objects made by CreateUiObject.
engine::RectTransform* Rect(GameObject* go) {
  return dynamic_cast<engine::RectTransform*>(go->transform());
}

engine::SpriteRef Art(const std::string& name) {
  return ui_art::Sprite(name);
}

GameObject* Box(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
  GameObject* go = ui::CreateUiObject(name, parent);
  Rect(go)->SetSizeDelta(size);
  Rect(go)->SetAnchoredPosition(pos);
  return go;
}

// Unlike Picture, this leaves the image's raycast setting alone, so a cover can catch taps meant
// for what lies beneath it.
GameObject* Cover(const std::string& name, Transform* parent, Color tint) {
  GameObject* go = ui::CreateUiObject(name, parent);
  Rect(go)->StretchToParent();
  auto* image = go->AddComponent<ui::Image>();
  image->color = tint;
  return go;
}

// `fallback` colours the image only when the art is missing; with a sprite the image keeps its own
// colour. Raycasts are off so that a picture lying on a button, such as the ad icon, lets the tap
// through.
ui::Image* Picture(const std::string& name, Transform* parent, const std::string& art, Vec2 pos,
                   Vec2 size, Color fallback = Color::FromBytes(90, 100, 150)) {
  auto* image = Box(name, parent, pos, size)->AddComponent<ui::Image>();
  image->sprite = Art(art);
  if (!image->sprite) image->color = fallback;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

ui::Text* Label(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, int fontSize,
                const std::string& value, Color color = Color::White()) {
  auto* text = Box(name, parent, pos, size)->AddComponent<ui::Text>();
  text->fontSize = fontSize;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->color = color;
  text->SetText(value);
  return text;
}

// The image keeps its raycasts, since the button needs something to be tapped on. Without its art
// the button shows as a plain block. An empty caption makes no label, as for the pause icon.
ui::Button* Press(const std::string& name, Transform* parent, const std::string& art, Vec2 pos,
                  Vec2 size, const std::string& caption, std::function<void()> onClick) {
  GameObject* go = Box(name, parent, pos, size);
  auto* image = go->AddComponent<ui::Image>();
  image->sprite = Art(art);
  if (!image->sprite) image->color = Color::FromBytes(80, 90, 140);
  auto* button = go->AddComponent<ui::Button>();
  button->targetGraphic = image;
  button->onClick.Add(std::move(onClick));
  // Dark captions: white ones do not stand out enough from the bright button faces.
  if (!caption.empty())
    Label("Text", go->transform(), {0, 2}, size, 30, caption, Color::FromBytes(20, 12, 36));
  return button;
}

GameObject* PortraitCanvas(const std::string& name, int order) {
  // Taps need an event system. One is made only if none is current, so a second canvas shares the
  // first one's.
  if (!ui::EventSystem::current())
    GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
  GameObject* root = ui::CreateUiObject(name);
  root->AddComponent<ui::Canvas>()->sortingOrder = order;
  root->AddComponent<ui::CanvasScaler>()->referenceResolution = kDesign;
  root->AddComponent<CanvasScaleMatchModifier>();
  return root;
}

GameObject* ReplayScreen(Transform* parent, const RewardAds& ads) {
  GameObject* screen = Cover("ReplayScreen", parent, Color{0, 0, 0, 0.7f});
  // Hidden before its component comes: enabling it is what offers the revival.
  screen->SetActive(false);
  // The question drops onto the screen from large each time it is offered.
  Label("Title", screen->transform(), {0, 160}, {560, 80}, 44, "H\xe1\xbb\x93i sinh?")
      ->gameObject()
      ->AddComponent<ShowAnimation>()
      ->showAnimType = ShowAnimType::ZOOM_IN;
  auto* count = Label("CountDown", screen->transform(), {0, 20}, {300, 160}, 120, "3");
  auto* timer = count->gameObject()->AddComponent<TimeCountDown>();
  timer->text = count;
  // The timer and the ads are set while the screen is inactive, so they are in place when enabling
  // it starts the offer.
  auto* replay = screen->AddComponent<ReplayGame>();
  replay->txtCountDown = timer;
  replay->ads = ads;
  engine::Ref<ReplayGame> self(replay);
  Press("Skip", screen->transform(), "button_red", {0, -200}, {260, 90}, "B\xe1\xbb\x8f qua",
        [self] {
          if (self) self->Skip();
        });
  screen->SetActive(false);
  return screen;
}

GameObject* GameOverScreen(Transform* parent) {
  GameObject* screen = Cover("GameOverPanel", parent, Color{0.04f, 0.03f, 0.1f, 0.85f});
  screen->SetActive(false);
  Transform* s = screen->transform();
  // Deep enough that the last button keeps a margin above the frame.
  Picture("Panel", s, "panel", {0, 15}, {580, 670}, Color::FromBytes(60, 50, 110));
  Label("Title", s, {0, 250}, {520, 80}, 52, "Thua r\xe1\xbb\x93i!",
        Color::FromBytes(255, 120, 110));
  auto* panel = screen->AddComponent<GameOverPanel>();
  panel->songText = Label("SongName", s, {0, 160}, {520, 60}, 34, "");
  panel->scoreText = Label("Score", s, {0, 85}, {520, 70}, 44, "", Color::FromBytes(255, 230, 120));
  // The buttons are 90 high. With this one at y -20 and Leave at -240, the HUD's button at -130
  // fits between them with 20 units free on each side.
  Press("PlayAgain", s, "button_green", {0, -20}, {340, 90}, "Ch\xc6\xa1i l\xe1\xba\xa1i",
        &GameOverPanel::PlayAgain);
  // Between the two the HUD puts its replay after a rewarded ad.
  Press("Leave", s, "button_red", {0, -240}, {340, 90}, "V\xe1\xbb\x81 menu",
        &GameOverPanel::Leave);
  return screen;
}

}  // namespace

// Builds the HUD canvas and ties it to the session: the session receives gGameOver and gameUI, and
// the skip button reaches the story through it. A null `session` still gives a HUD, but without
// those links.
GameUI* BuildHud(GameController* session, const RewardAds& ads) {
  GameObject* root = PortraitCanvas("GameUI", 10);
  GameObject* area = ui::CreateUiObject("SafeArea", root->transform());
  Rect(area)->StretchToParent();
  root->AddComponent<CanvasHelper>();
  Transform* t = area->transform();
  auto* hud = root->AddComponent<GameUI>();
  hud->ads = ads;

  auto* info = Label("TextInfo", t, {0, 500}, {620, 100}, 26, "");
  Rect(info->gameObject())->SetAnchoredPosition({0, 500});
  hud->textInfo = info;

  GameObject* countDown = Box("StartGameCountDown", t, {0, 60}, {320, 320});
  // Entry k shows at step k + 1: the last entry shows first.
  const char* pictures[] = {"countdown_go", "countdown_1", "countdown_2", "countdown_3"};
  // Step 4 shows countdown_3 and step 1 shows countdown_go. The pictures and their parent all
  // start inactive, so a picture is seen only once both it and the parent are enabled.
  for (const char* art : pictures) {
    ui::Image* picture = Picture(art, countDown->transform(), art, {0, 0}, {300, 300});
    picture->gameObject()->SetActive(false);
    hud->listCountDown.push_back(picture->gameObject());
  }
  countDown->SetActive(false);
  hud->gStartGameCountDown = countDown;

  engine::Ref<GameController> ref(session);
  GameObject* skip =
      Press("ButtonSkip", t, "button", {220, 300}, {180, 80}, "B\xe1\xbb\x8f qua", [ref] {
        // The story is looked up at the tap, so it need not exist yet when the HUD is built.
        if (!ref) return;
        if (StorySequences* story = StorySequences::Of(*ref)) story->SkipAnimation();
      })->gameObject();
  skip->SetActive(false);
  hud->gButtonSkip = skip;

  // The pause button is made before the pause panel exists, so its handler reads pausePanel from
  // the HUD at the tap instead of capturing it.
  engine::Ref<GameUI> self(hud);
  // Made before the pause panel, which then covers it.
  GameObject* pause = Press("ButtonPause", t, "icon_pause", {-270, 500}, {80, 80}, "", [self] {
                        if (self) self->OnPauseButtonClick(self->pausePanel.get());
                      })->gameObject();
  hud->listStartGame.push_back(pause);

  GameObject* panel = Cover("PausePanel", t, Color{0, 0, 0, 0.75f});
  Label("Title", panel->transform(), {0, 200}, {500, 90}, 54, "T\xe1\xba\xa1m d\xe1\xbb\xabng");
  engine::Ref<GameObject> panelRef(panel);
  Press("Play", panel->transform(), "button_green", {0, 40}, {300, 100},
        "Ch\xc6\xa1i ti\xe1\xba\xbfp", [self, panelRef] {
          if (self) self->OnPauseScreenPlayButtonClick(panelRef.get());
        });
  // The same static handler as on the game-over panel, so both restarts take one path.
  Press("Replay", panel->transform(), "button", {0, -90}, {300, 100}, "Ch\xc6\xa1i l\xe1\xba\xa1i",
        &GameOverPanel::PlayAgain);
  Press("Exit", panel->transform(), "button_red", {0, -220}, {300, 100}, "Tho\xc3\xa1t", [self] {
    if (self) self->OnPauseScreenExitButtonClick();
  });
  panel->SetActive(false);
  hud->pausePanel = panel;

  // Made after the pause panel, so the revival offer, and then the game-over panel, draw above it.
  hud->gReplayScreen = ReplayScreen(t, ads);
  GameObject* gameOver = GameOverScreen(t);
  if (session) session->gGameOver = gameOver;
  // A lost song played again after a rewarded ad keeps the points it had scored.
  ui::Button* adReplay =
      Press(kGameOverAdReplay, gameOver->transform(), "button", {0, -130}, {340, 90},
            "Ch\xc6\xa1i l\xe1\xba\xa1i gi\xe1\xbb\xaf \xc4\x91i\xe1\xbb\x83m", [self] {
              if (self) self->ShowAdsRewardToRevival();
            });
  Picture("AdIcon", adReplay->transform(), "icon_ads", {-148, 2}, {48, 48})->raycastTarget = false;

  // One back press, one step: leave a lost run, resume a paused one, pause a running one.
  engine::Ref<GameObject> gameOverRef(gameOver);
  // The game-over panel is tested first: if the pause panel is active too, back leaves the run
  // instead of resuming it. With neither active, back pauses.
  root->AddComponent<ScreenBackKey>()->onBack = [self, panelRef, gameOverRef] {
    if (!self) return;
    if (gameOverRef && gameOverRef->activeSelf())
      GameOverPanel::Leave();
    else if (panelRef && panelRef->activeSelf())
      self->OnPauseScreenPlayButtonClick(panelRef.get());
    else
      self->OnPauseButtonClick(panelRef.get());
  };
  // Where the HUD's toasts rise, above the board and its panels.
  GameObject* toasts = ui::CreateUiObject("Toasts", t);
  Rect(toasts)->StretchToParent();
  toasts->AddComponent<ToastHolder>();
  // Finds the manager at each call and drops the message if there is none.
  hud->toast = [](const std::string& message) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(message);
  };
  // Linked last, so the session gets a HUD whose panels and lists are already filled.
  if (session) session->gameUI = hud;
  return hud;
}

// GameResult sits on the holder, which is left active, while its two screens start hidden. Placed
// on one of those screens, it would be switched off along with it.
GameResult* BuildResultScreen(Transform* parent, const RewardAds& ads) {
  GameObject* holder = ui::CreateUiObject("GameResult", parent);
  Rect(holder)->StretchToParent();
  auto* result = holder->AddComponent<GameResult>();
  result->ads = ads;
  // The popup is looked up when the rating is asked for; without one nothing happens.
  result->askForRating = [] {
    if (GameStatic::ins && GameStatic::ins->ratePopup) GameStatic::ins->ratePopup->RandomShow();
  };

  GameObject* screen =
      Cover("ResultScreen", holder->transform(), Color::FromBytes(28, 22, 58, 235));
  Transform* s = screen->transform();
  Picture("Panel", s, "panel", {0, 40}, {580, 760}, Color::FromBytes(60, 50, 110));
  result->songNameText = Label("SongName", s, {0, 330}, {540, 70}, 40, "");
  Vec2 starAt[] = {{-150, 180}, {0, 210}, {150, 180}};
  engine::Ref<GameObject>* stars[] = {&result->star1, &result->star2, &result->star3};
  for (int i = 0; i < 3; ++i) {
    // Each place stacks three pictures: the empty slot, the larger effect, and the star on top.
    // Only the slot starts visible, so a star that was not earned shows as empty. For i = 1 all
    // three sit at {0, 210}, 30 units above the outer two.
    Picture("StarSlot" + std::to_string(i + 1), s, "star_empty", starAt[i], {130, 130},
            Color::FromBytes(70, 70, 90));
    GameObject* fx = Picture("EffectStar" + std::to_string(i + 1), s, "icon_star", starAt[i],
                             {170, 170}, Color{1, 0.9f, 0.4f, 0.35f})
                         ->gameObject();
    fx->SetActive(false);
    result->effectStar.push_back(fx);
    *stars[i] = Picture("Star" + std::to_string(i + 1), s, "star", starAt[i], {130, 130},
                        Color::FromBytes(255, 210, 60))
                    ->gameObject();
    (*stars[i])->SetActive(false);
  }
  result->currentScoreText =
      Label("Score", s, {0, 40}, {540, 100}, 72, "", Color::FromBytes(255, 230, 120));
  result->highScoreText = Label("HighScore", s, {0, -50}, {540, 60}, 34, "");
  result->speedText = Label("Speed", s, {0, -110}, {540, 60}, 30, "");
  auto* rank = Label("Rank", s, {0, -180}, {540, 60}, 30, "");
  // The counter writes into the label it sits on. With `text` set here, its Start has nothing to
  // look up.
  result->rankTextRunning = rank->gameObject()->AddComponent<NumberRunning>();
  result->rankTextRunning->text = rank;
  // Shares a screenshot of this screen with the invitation text.
  engine::Ref<ShareScript> share(screen->AddComponent<ShareScript>());
  Press("ShareButton", s, "button", {-135, -270}, {250, 84}, "Chia s\xe1\xba\xbb", [share] {
    if (share) share->Share();
  });
  banner_slot::Build(s, "result", {0, -460}, 500);
  // The result grows in each time it is shown.
  screen->AddComponent<ShowAnimation>();
  screen->SetActive(false);
  result->resultScreen = screen;

  // A later sibling of the result screen, so the dialog covers it when both are shown.
  GameObject* dialog = Cover("RevivalDialog", holder->transform(), Color{0, 0, 0, 0.7f});
  Transform* d = dialog->transform();
  Picture("Panel", d, "panel", {0, 0}, {560, 620}, Color::FromBytes(60, 50, 110));
  engine::Ref<GameObject>* dialogStars[] = {&result->dialogStar1, &result->dialogStar2,
                                            &result->dialogStar3};
  // x is -110, 0 and 110 for i = 0, 1 and 2. Unlike the stars of the result screen, these stay
  // active themselves and are hidden only through the dialog.
  for (int i = 0; i < 3; ++i)
    *dialogStars[i] = Picture("DialogStar" + std::to_string(i + 1), d, "star",
                              {-110.0f + 110.0f * i, 200}, {90, 90}, Color::FromBytes(255, 210, 60))
                          ->gameObject();
  result->dialogCurrentScoreText = Label("DialogScore", d, {0, 100}, {500, 60}, 36, "");
  result->dialogHighScoreText = Label("DialogHighScore", d, {0, 40}, {500, 60}, 30, "");
  // A plain coloured strip without art, filled along its width of 420.
  auto* bar = Box("TimeBar", d, {0, -40}, {420, 24})->AddComponent<ui::Image>();
  bar->color = Color::FromBytes(255, 120, 80);
  bar->fillMethod = ui::Image::FillMethod::Horizontal;
  result->timeImage = bar;
  auto* count = Label("TimeRemain", d, {0, -100}, {200, 70}, 44, "");
  result->timeRemainCountDown = count->gameObject()->AddComponent<TimeCountDown>();
  result->timeRemainCountDown->text = count;
  engine::Ref<GameResult> self(result);
  Press("Revive", d, "button_green", {0, -210}, {320, 100}, "Xem qu\xe1\xba\xa3ng c\xc3\xa1o",
        [self] {
          if (self) self->showAdsRewardToRevival();
        });
  dialog->SetActive(false);
  result->revivalDialog = dialog;
  return result;
}

// Adds up to three dialogues, for the start, the end and a lost song, and returns how many were
// made. The lists of `map` are changed in place, so call this before they are played.
int AddStoryDialogues(MapData& map, const std::string& songId, Transform* canvas) {
  // Pairs each name suffix with the list it feeds. The pointers lead into `map` and are used only
  // during this call.
  struct Slot {
    const char* suffix;
    std::vector<engine::Ref<GameObject>>* list;
  } slots[] = {{"Dialogue", &map.listStartAnimation},
               {"DialogueEnd", &map.listEndAnimation},
               {"DialogueLose", &map.listLoseAnimation}};
  int added = 0;
  for (const auto& slot : slots) {
    const std::string id = songId + slot.suffix;
    // Each dialogue is optional. For songId "abc" the first slot looks for maps/abcDialogue; an
    // empty path skips the slot before any object is made.
    if (engine::Resources::ResolvePath("maps/" + id).empty()) continue;
    // The whole screen takes the taps while the dialogue shows.
    GameObject* go = Cover("Dialog" + std::string(slot.suffix), canvas, Color{0, 0, 0, 0.25f});
    // Under the HUD's own controls, so the story's skip button stays in reach.
    go->transform()->SetAsFirstSibling();
    auto* dialog = go->AddComponent<Dialog>();
    dialog->dialogTextId = id;
    // Light words on the dark panel art (or its dark stand-in).
    Picture("Panel", go->transform(), "dialogue_panel", {0, -380}, {620, 260},
            Color::FromBytes(30, 24, 50));
    dialog->myPlayer = Label("Hero", go->transform(), {-200, -230}, {220, 50}, 30, "B\xe1\xba\xa1n",
                             Color::FromBytes(60, 140, 255))
                           ->gameObject();
    dialog->opPlayer = Label("Opponent", go->transform(), {200, -230}, {220, 50}, 30,
                             "\xc4\x90\xe1\xbb\x91i th\xe1\xbb\xa7", Color::FromBytes(255, 90, 120))
                           ->gameObject();
    auto* text = Label("Text", go->transform(), {0, -400}, {560, 180}, 30, "",
                       Color::FromBytes(240, 236, 250));
    // Replaces the centring set by Label, so the words start at the top left of the box.
    text->alignment = ui::TextAnchor::UpperLeft;
    dialog->dialogText = text;
    go->SetActive(false);
    // Goes in at the front, ahead of what the map already lists: [A, B] becomes [dialogue, A, B].
    slot.list->insert(slot.list->begin(), go);
    ++added;
  }
  return added;
}

}  // namespace play_screens
