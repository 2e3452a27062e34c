// The "LevelSelect" scene: the classic song list screen with the free-play list.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Slider.h"
#include "game/catalogue/ListSongController.h"
#include "game/catalogue/MainUI.h"
#include "game/catalogue/SongUI.h"
#include "game/catalogue/UploadListSong.h"
#include "game/core/SceneControllerBase.h"
#include "game/gameplay/BeatAnimations.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/RewardAds.h"
#include "game/gameplay/SongDiscAvatar.h"
#include "game/scenes/AdsMenuAds.h"
#include "game/scenes/ClassicPanels.h"
#include "game/scenes/ClassicPanelsLayout.h"
#include "game/scenes/ClassicSounds.h"
#include "game/scenes/GameStaticScene.h"
#include "game/scenes/LevelSelectBack.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/MenuScenes.h"
#include "game/scenes/RunServices.h"
#include "game/scenes/SongCellLayout.h"
#include "game/scenes/SongListArt.h"
#include "game/services/AdsManager.h"
#include "game/ui/ButtonSounds.h"
#include "game/ui/MotionLoops.h"
#include "game/ui/PlayScreens.h"
#include "game/ui/ScreenBackKey.h"
#include "game/ui/ShowAnimation.h"
#include "game/ui/StoreController.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec2;
using menu::Click;
namespace ui = engine::ui;

namespace {

const Color kGold = Color::FromBytes(255, 214, 90);
const Color kSoft = Color::FromBytes(222, 214, 255);
const Color kBar = Color::FromBytes(24, 18, 52, 230);

// The bottom strip below -455 stays clear for the banner ad.
constexpr float kListTop = 272;
// Measured from the centre, like the rows around it. The info bar below starts at -362 + 30 =
// -332, which leaves 4 units under the list; the search row above ends at 313 - 32 = 281, 9 units
// over the list's top.
constexpr float kListBottom = -328;

// The screen's rows are laid out on the design height; pinned to the edge they sit near, they
// stay whole when the banner area shortens the screen, and the list between them gives way.
constexpr float kHalfHeight = menu::kDesignSize.y / 2;

// Moves the anchor of an element placed from its parent's centre to the top edge (1) or the bottom
// edge (0); at the design height it stays where it was. From the top, a y of 313 becomes 313 -
// kHalfHeight; from the bottom, -423 becomes -423 + kHalfHeight. Pass only 0 or 1, as 0.5 would
// take the bottom branch and shift the element by half a screen. A second call on the same element
// would shift it again.
void PinTo(GameObject* go, float edge) {
  engine::RectTransform* r = menu::Rect(go);
  const Vec2 at = r->anchoredPosition();
  r->SetAnchors({0.5f, edge}, {0.5f, edge});
  r->SetAnchoredPosition({at.x, at.y + (edge > 0.5f ? -kHalfHeight : kHalfHeight)});
}

// Holds the top and bottom of an element at fixed distances from its parent's edges, so that its
// height follows the parent while its width and x stay. Both limits are given from the centre at
// the design height.
void StretchBetweenRows(GameObject* go, float top, float bottom) {
  engine::RectTransform* r = menu::Rect(go);
  // Width and x come from the earlier placement, so the element must be placed before this call;
  // the height it was placed with is replaced.
  const float width = r->sizeDelta().x;
  const float x = r->anchoredPosition().x;
  r->SetAnchors({0.5f, 0}, {0.5f, 1});
  // Both horizontal anchors sit in the middle, so the x offsets count from the centre line: the
  // slider track, 20 wide at x 296, gets 286 and 306.
  r->SetOffsetMin({x - width / 2, bottom + kHalfHeight});
  r->SetOffsetMax({x + width / 2, top - kHalfHeight});
}

// A bar's backdrop from one side of the screen to the other at any shape (the rows on it keep
// the design width), pinned to the edge it sits near.
void FullWidth(GameObject* go, float edge) {
  // This goes first because it turns the y from the centre into one from the edge, which is read
  // back below and kept.
  PinTo(go, edge);
  engine::RectTransform* r = menu::Rect(go);
  const Vec2 at = r->anchoredPosition();
  const float height = r->sizeDelta().y;
  r->SetAnchors({0, edge}, {1, edge});
  // With anchors on both sides the width is a difference from the parent's, so 0 means exactly as
  // wide as the parent.
  r->SetSizeDelta({0, height});
  r->SetAnchoredPosition({0, at.y});
}

// A plain block of colour, with no picture set. The bars that use it as a backdrop turn its
// raycastTarget off themselves.
ui::Image* Plain(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, Color color) {
  auto* image = menu::Place(name, parent, pos, size)->AddComponent<ui::Image>();
  image->color = color;
  return image;
}

// A tab is one button with an On face and an Off face stacked on the same spot, and a caption made
// last so that it draws over both. The TabHeader gets all three.
TabHeader* MakeTab(const std::string& name, Transform* parent, float x, const std::string& caption,
                   std::function<void()> onClick) {
  GameObject* go = menu::Place(name, parent, {x, 0}, {142, 56});
  // Unseen at alpha 0, it gives the button a target graphic over the whole 142 x 56 area,
  // whichever face is showing.
  auto* hit = go->AddComponent<ui::Image>();
  hit->color = Color(0, 0, 0, 0);
  auto* button = go->AddComponent<ui::Button>();
  button->targetGraphic = hit;
  button->onClick.Add(std::move(onClick));
  go->AddComponent<ButtonSound>()->buttonType = ButtonSoundType::se_bt;
  auto* tab = button->gameObject()->AddComponent<TabHeader>();
  tab->objActive =
      Plain("On", button->transform(), {0, 0}, {138, 58}, Color::FromBytes(72, 44, 160))
          ->gameObject();
  tab->objInActive =
      Plain("Off", button->transform(), {0, 0}, {138, 58}, Color::FromBytes(40, 32, 80))
          ->gameObject();
  tab->text = menu::Label("Caption", button->transform(), {0, 2}, {138, 58}, 26, caption);
  return tab;
}

// Builds the scrolling view and its slider and hands both to the list controller. Each is first
// placed at its design size, here centre (272 - 328) / 2 = -28 and height 272 + 328 = 600;
// StretchBetweenRows then takes over the width and x from that.
ui::RecyclingListView* BuildList(Transform* parent, ListSongController* list) {
  GameObject* view = menu::Place("SongList", parent, {-10, (kListTop + kListBottom) / 2},
                                 {song_cells::kCellWidth, kListTop - kListBottom});
  auto* hit = view->AddComponent<ui::Image>();
  hit->color = Color(0, 0, 0, 0);
  // Cuts off cells that reach past the view; without it, rows scrolled half out would draw over
  // the rows above and below the list.
  view->AddComponent<ui::RectMask2D>();
  auto* scroller = view->AddComponent<ui::RecyclingListView>();
  scroller->spacing = 6;
  list->scroller = scroller;
  StretchBetweenRows(view, kListTop, kListBottom);

  // The slider beside the list follows it and moves it.
  GameObject* track = menu::Place("VerticalSlider", parent, {296, (kListTop + kListBottom) / 2},
                                  {20, kListTop - kListBottom - 20});
  track->AddComponent<ui::Image>()->color = Color::FromBytes(40, 32, 80);
  auto* slider = track->AddComponent<ui::Slider>();
  // In this direction the value 1 is the upper end, which is the start of the list.
  slider->direction = ui::Slider::Direction::BottomToTop;
  GameObject* handle = ui::CreateUiObject("Handle", track->transform());
  auto* handleRect = menu::Rect(handle);
  handleRect->SetSizeDelta({20, 70});
  handle->AddComponent<ui::Image>()->color = kGold;
  slider->handleRect = handleRect;
  // Puts the handle at the top without telling any listener, so that setting up the slider counts
  // as no move by the player.
  slider->SetValueWithoutNotify(1);
  list->verticalSlider = slider;
  // Ten units shorter than the list at each end, 262 to -318, which matches the 20 taken off the
  // height above.
  StretchBetweenRows(track, kListTop - 10, kListBottom + 10);
  return scroller;
}

// Builds the search row, and the messages and button for a list with nothing to show. The row is
// visible from the start; the others begin hidden, and the list controller holds a reference to
// each of them.
void BuildSearch(Transform* parent, ListSongController* list) {
  // Click handlers on this screen hold a Ref and test it, so a click that comes after its target
  // is gone does nothing.
  Ref<ListSongController> ref(list);
  GameObject* row = menu::Place("Search", parent, {0, 313}, {600, 64});
  PinTo(row, 1);
  Transform* r = row->transform();
  GameObject* box = menu::Place("SearchInput", r, {-70, 0}, {440, 58});
  box->AddComponent<ui::Image>()->color = Color::FromBytes(250, 248, 255);
  auto* field = box->AddComponent<ui::InputField>();
  field->characterLimit = 40;
  ui::Text* typed = menu::Label("Text", box->transform(), {4, 0}, {410, 56}, 28, "",
                                Color::FromBytes(30, 24, 60));
  typed->alignment = ui::TextAnchor::MiddleLeft;
  typed->wrap = false;
  // What the player types is shown letter for letter; with rich text on, a tag in it would be read
  // as formatting.
  typed->supportRichText = false;
  ui::Text* hint = menu::Label("Placeholder", box->transform(), {4, 0}, {410, 56}, 26,
                               "Tìm bài hát hoặc ca sĩ", Color::FromBytes(95, 88, 120));
  hint->alignment = ui::TextAnchor::MiddleLeft;
  field->textComponent = typed;
  field->placeholder = hint;
  list->searchInputField = field;
  menu::MakeButton("SearchButton", r, "button", {225, 0}, {140, 64}, "", Click::Plain, [ref] {
    if (ref) ref->searchSong();
  });
  // The caption is a label of its own, hung on the button by looking up its name, so the name here
  // and the one given to MakeButton must change together.
  menu::Label("Caption", r->Find("SearchButton"), {0, 2}, {140, 60}, 28, "Tìm");

  // Shown when a search finds nothing.
  list->informText = menu::Label("InformText", parent, {0, 120}, {560, 60}, 28,
                                 "Không tìm thấy bài hát nào", kSoft);
  list->informText->gameObject()->SetActive(false);
  ui::Button* showAll = menu::MakeButton("ButtonOrderSong2", parent, "button", {0, 30}, {320, 80},
                                         "", Click::Plain, [ref] {
                                           if (!ref) return;
                                           // Showing all songs again is done by emptying the
                                           // search field; the list itself is not touched here.
                                           if (ref->searchInputField)
                                             ref->searchInputField->SetText("");
                                         });
  menu::Label("Caption", showAll->transform(), {0, 2}, {320, 76}, 28, "Xem tất cả");
  list->buttonOrderSong2 = showAll->gameObject();
  list->buttonOrderSong2->SetActive(false);
  list->emptyTabText = menu::Label("EmptyTabText", parent, {0, 120}, {540, 120}, 28, "", kSoft);
  list->emptyTabText->gameObject()->SetActive(false);
  // Keyed by the same tab numbers that the tab buttons pass to selectListSong. ALL_SONGS has no
  // entry.
  list->emptyTabTexts = {
      {ListSongController::FAVOURITE_SONGS,
       "Chưa có bài hát yêu thích.\nChạm vào trái tim ở một bài hát để thêm vào đây."},
      {ListSongController::YOUTUBE_SONGS, "Chưa có bài hát online nào."},
      {ListSongController::NEWS_SONGS, "Chưa có bài hát mới."}};
}

// Builds the announcement of a new song: a dimming layer over the whole area with a panel on it.
// The song is shown through a SongUI, the same component that fillSongCell fills in the list, here
// with just a disc picture, a name and a singer to show.
void BuildUnlockScreen(Transform* parent, MainUI* screen, Ref<SongDiscAvatar> discs) {
  Ref<MainUI> ref(screen);
  GameObject* root = ui::CreateUiObject("UnlockSongScreen", parent);
  menu::Rect(root)->StretchToParent();
  root->AddComponent<ui::Image>()->color = Color(0, 0, 0, 0.7f);
  Transform* t = root->transform();
  menu::Picture("Panel", t, "panel", {0, 20}, {560, 640})->color = Color::FromBytes(70, 50, 140);
  // The title sways and the disc turns while the new song is announced.
  menu::Label("Title", t, {0, 270}, {500, 70}, 44, "BÀI HÁT MỚI!", kGold)
      ->gameObject()
      ->AddComponent<MovingLopUI>()
      ->range = 12;
  GameObject* songPanel = menu::Place("UnlockSong", t, {0, 60}, {500, 320});
  auto* cell = songPanel->AddComponent<SongUI>();
  cell->mainUI = ref;
  cell->discs = discs;
  GameObject* disc = menu::Place("Disc", songPanel->transform(), {0, 60}, {180, 180});
  auto* avatar = disc->AddComponent<ui::Image>();
  avatar->preserveAspect = true;
  avatar->raycastTarget = false;
  cell->avatar = avatar;
  // The turning sits on the disc alone; the name and singer are its siblings, not its children, so
  // they stay level.
  disc->AddComponent<RotationLoop>()->timePerLoop = 6;
  cell->songNameTxt = menu::Label("SongName", songPanel->transform(), {0, -65}, {480, 56}, 36, "");
  // Names are data, not markup: one with angle brackets in it has to appear as it is.
  cell->songNameTxt->supportRichText = false;
  cell->singerTxt =
      menu::Label("Singer", songPanel->transform(), {0, -115}, {480, 44}, 28, "", kSoft);
  cell->singerTxt->supportRichText = false;
  screen->unlockSongUI = cell;
  menu::MakeButton("PlayUnlockSong", t, "button_green", {0, -180}, {320, 96}, "CHƠI NGAY",
                   Click::Silent, [ref] {
                     if (ref) ref->playUnlockSong();
                   });
  menu::MakeButton("CloseUnlock", t, "icon_close", {245, 305}, {64, 64}, "", Click::Cancel, [ref] {
    if (ref) ref->hideUnlockSongScreen();
  });
  // The back key reads this object's own active flag as the sign that the announcement is open, so
  // it has to start switched off.
  root->SetActive(false);
  screen->unlockSongScreen = root;
}

// Takes the result screen shared with the play screens and adds a button that leads back to the
// list. The button hangs on resultScreen, so it shows and hides with it.
void BuildResult(Transform* parent, MainUI* screen) {
  Ref<MainUI> ref(screen);
  GameResult* result = play_screens::BuildResultScreen(parent, RewardAdsOf<AdsManager>());
  screen->gameResult = result;
  Transform* s = result->resultScreen->transform();
  // Beside the share button, inside the panel: both reachable on every result.
  menu::MakeButton("BackToList", s, "button", {135, -270}, {250, 84}, "", Click::Ok, [ref] {
    // The back key makes the same two calls on an open result, so change both places together. The
    // menu is shown even if the result object is already gone.
    if (!ref) return;
    if (ref->gameResult) ref->gameResult->hideGameResult();
    ref->showMainMenu();
  });
  menu::Label("Caption", s->Find("BackToList"), {0, 2}, {240, 80}, 30, "Về danh sách");
}

// The bar covers y 455 to 565 (510 plus and minus 55), and the counters' row starts right under it
// at 432 + 22 = 454.
void BuildTopBar(Transform* t, MainUI* screen) {
  Ref<MainUI> ref(screen);
  GameObject* bar = menu::Place("MainMenuBack", t, {0, 510}, {640, 110});
  ui::Image* backdrop = Plain("Bar", bar->transform(), {0, 0}, {640, 110}, kBar);
  backdrop->raycastTarget = false;
  // Stretched instead of fixed at 640, so the backdrop widens along with the bar when FullWidth is
  // applied below.
  menu::Rect(backdrop->gameObject())->StretchToParent();
  Transform* b = bar->transform();
  menu::MakeButton("BackButton", b, "icon_back", {-262, 0}, {84, 84}, "", Click::Cancel, [ref] {
    if (ref) ref->OnBackButtonClick();
  });
  // The screen's title slides in from the left each time the screen opens.
  menu::Label("Title", b, {-40, 0}, {300, 80}, 44, "CH\xc6\xa0I T\xe1\xbb\xb0 DO", kGold)
      ->gameObject()
      ->AddComponent<ShowAnimation>()
      ->showAnimType = ShowAnimType::MOVE_FROM_LEFT;
  screen->musicSettingText = menu::Label("MusicText", b, {160, -40}, {110, 30}, 18, "", kSoft);
  screen->soundSettingText = menu::Label("SoundText", b, {262, -40}, {110, 30}, 18, "", kSoft);
  menu::MakeButton("MusicToggle", b, "icon_music", {160, 10}, {64, 64}, "", Click::Plain, [ref] {
    if (ref) ref->toggleMusicSetting();
  });
  menu::MakeButton("SoundToggle", b, "icon_sound", {262, 10}, {64, 64}, "", Click::Plain, [ref] {
    if (ref) ref->toggleSoundSetting();
  });
  screen->mainMenuBack = bar;
  // Only the bar itself is widened. Its buttons and labels are placed from the bar's middle, so
  // they keep their design places on a wider screen.
  FullWidth(bar, 1);
#ifndef NDEBUG
  // Developers only: everything on scaled time twice as fast.
  menu::MakeButton("IncreaseSpeed", b, "button_grey", {70, -33}, {70, 30}, "", Click::Plain, [ref] {
    if (ref) ref->increaseSpeed();
  });
  menu::Label(
      "Caption", b->Find("IncreaseSpeed"), {0, 0}, {70, 30}, 18, "x2",
      Color::FromBytes(0, 0, 0));  // black: the grey button is too light for anything softer
#endif
}

// Builds the row with the score, diamonds, balls and best score. It has to run before the store
// buttons are made, because they are hung on the starMenu set here.
void BuildCounters(Transform* t, MainUI* screen) {
  GameObject* counters = menu::Place("StarMenu", t, {0, 432}, {640, 44});
  Transform* c = counters->transform();
  menu::Label("ScoreCaption", c, {-250, 0}, {100, 50}, 24, "Điểm:", kSoft);
  screen->scoreText = menu::Label("ScoreText", c, {-180, 0}, {80, 50}, 26, "0", Color::White());
  // Now and then the diamond gives a little shake.
  ShakeRandom* shake = menu::Picture("DiamondIcon", c, "icon_diamond", {-90, 0}, {40, 40})
                           ->gameObject()
                           ->AddComponent<ShakeRandom>();
  // Turning about z alone rocks the icon in the plane of the screen; x or y would tilt it out of
  // that plane.
  shake->strengthRotate = {0, 0, 25};
  screen->numberDiamondText = menu::Label("DiamondText", c, {-35, 0}, {80, 50}, 26, "x0");
  menu::Label("BallCaption", c, {50, 0}, {80, 50}, 24, "Bóng", kSoft);
  screen->numberBallText = menu::Label("BallText", c, {110, 0}, {70, 50}, 26, "x0");
  screen->highScoreText = menu::Label("HighScoreText", c, {230, 0}, {140, 50}, 24, "", kGold);
  screen->starMenu = counters;
  PinTo(counters, 1);
  // Each counter swells when it changes.
  auto swell = [](ui::Text* label) {
    // Each label gets an animator and a controller of its own, so one counter can swell while the
    // others stay still. The labels must exist by now, since the animator goes on the label's own
    // object.
    auto* animator = label->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(beat_animations::SwellController(MainUI::kScoreAnimation, 1.3f));
    return animator;
  };
  screen->scoreAnim = swell(screen->scoreText.get());
  screen->numberDiamondAnim = swell(screen->numberDiamondText.get());
  screen->numberBallAnim = swell(screen->numberBallText.get());
  // Over the (usually empty) best-score counter; shown only while a game can be continued.
  Ref<MainUI> ref(screen);
  // At 150 wide around x 240 the button ends at 315, just inside the row's half width of 320.
  ui::Button* resume = menu::MakeButton("ContinueButton", c, "button_green", {240, 0}, {150, 44},
                                        "", Click::Plain, [ref] {
                                          if (ref) ref->loadOldGame();
                                        });
  menu::Label("Caption", resume->transform(), {0, 1}, {150, 42}, 22, "Chơi tiếp");
  resume->gameObject()->SetActive(false);
  screen->continueButton = resume->gameObject();
}

// Builds the song info bar and, under it, the row of menu buttons. The bar is widened to the
// screen's sides, while the button row is only pinned to the bottom and keeps its width of 640.
void BuildBottom(Transform* t, MainUI* screen) {
  Ref<MainUI> ref(screen);
  GameObject* info = menu::Place("BottomInfo", t, {0, -362}, {640, 60});
  ui::Image* backdrop = Plain("Bar", info->transform(), {0, 0}, {640, 60}, kBar);
  backdrop->raycastTarget = false;
  menu::Rect(backdrop->gameObject())->StretchToParent();
  screen->nameSongBottom =
      menu::Label("NameSong", info->transform(), {-90, 0}, {420, 60}, 26, "", Color::White());
  screen->nameSongBottom->alignment = ui::TextAnchor::MiddleLeft;
  screen->nameSongBottom->supportRichText = false;
  screen->highScoreBottom =
      menu::Label("HighScore", info->transform(), {210, 0}, {200, 60}, 26, "", kGold);
  screen->bottomInfo = info;
  FullWidth(info, 0);

  GameObject* row = menu::Place("MenuButtons", t, {0, -423}, {640, 60});
  PinTo(row, 0);
  struct Entry {
    const char* name;
    const char* caption;
    // A pointer to the method lets one loop wire every button; an action added to the table must
    // take no arguments and return nothing.
    void (MainUI::*action)();
  } entries[] = {{"TutorialButton", "Hướng dẫn", &MainUI::showTutorial},
                 {"LeaderBoardButton", "Xếp hạng", &MainUI::showLeaderBoard},
                 {"StoreButton", "Cửa hàng", &MainUI::openStore},
                 {"DevSiteButton", "Nhà phát triển", &MainUI::OpenDevSite},
                 {"ContactButton", "Liên hệ", &MainUI::contactSupport},
                 {"QuitButton", "Thoát", &MainUI::quitGame}};
  // Counted from the table, so the row centres itself when entries change. Six buttons need 5 *
  // 104 + 100 = 620 of the 640 units; a seventh would need 724, so the step and width would have
  // to shrink.
  constexpr int kCount = sizeof(entries) / sizeof(entries[0]);
  constexpr float kStep = 104, kWidth = 100;
  for (int i = 0; i < kCount; ++i) {
    const Entry& e = entries[i];
    // For six entries the middle is 2.5, which puts the buttons at x -260, -156, -52, 52, 156 and
    // 260. Dividing by 2.0f matters: whole-number division would give 2 and push the row 52 units
    // to the right.
    ui::Button* button =
        menu::MakeButton(e.name, row->transform(), "button", {kStep * (i - (kCount - 1) / 2.0f), 0},
                         {kWidth, 56}, "", Click::Silent, [ref, action = e.action] {
                           // The handler holds its own copy of the method pointer, because the
                           // table is a local that no longer exists when a click comes.
                           if (ref) ((*ref.get()).*action)();
                         });
    // Clicks of the menu row tap out the list screen's own click.
    button->gameObject()->AddComponent<ButtonController>();
    menu::Label("Caption", button->transform(), {0, 2}, {kWidth - 6, 56}, 18, e.caption);
  }
}

}  // namespace

// Builds the screen from start to end: services and global state, then the rows and overlays under
// a switched-off root, then the panels, the links between them and the back key, and last the
// switch to active. The helpers fill in MainUI's references as they go, and later steps read them,
// so the order of the calls matters.
void BuildLevelSelectScene() {
  EnsureRunServices();
  // Shared between the screen and the function that makes song cells, so it lives as long as
  // either still holds it.
  auto ads = std::make_shared<AdsMenuAds>();
  GameObject* area = nullptr;
  // The root carries the screen's components, while the rows and overlays are hung on the area
  // that this call fills in.
  GameObject* root = menu::ScreenCanvas("LevelSelectCanvas", &area);
  root->AddComponent<SceneControllerBase>();
  // No session is passed, as this screen has no round in play.
  AddGameStatic();
  // The result's star sounds, the unlock screen's new-song sound and the ball store's click.
  AddGameSounds();
  Transform* t = area->transform();
  menu::Backdrop(t, "background_menu", Color::FromBytes(40, 30, 90));
  Ref<SongDiscAvatar> discs = song_list_art::AddDiscAvatars(root->transform());

  // Made inactive so their Start runs once every reference below is set.
  root->SetActive(false);
  auto* screen = root->AddComponent<MainUI>();
  screen->ads = ads;
  Ref<MainUI> ref(screen);

  GameObject* menuObject = menu::Place("MainMenu", t, {0, 0}, {640, 1137});
  // The tabs, search row and list are pinned to the edges of this object, so they follow the real
  // screen height only if it fills the area.
  menu::Rect(menuObject)->StretchToParent();
  screen->mainMenu = menuObject;
  Transform* m = menuObject->transform();
  auto* list = menuObject->AddComponent<ListSongController>();
  screen->listSongController = list;
  // Without a level controller there is no song record to hand over, so the component is left out
  // altogether.
  if (LevelController::ins)
    menuObject->AddComponent<UploadListSong>()->allSong = LevelController::ins->songData;
  list->currentTab = ListSongController::ALL_SONGS;
  // Stored now and called after this function has returned, so all it needs is captured by value.
  list->songCellTemplate = [ref, discs, ads](Transform* parent) {
    return song_cells::BuildSongCell(parent, ref, discs, ads)->gameObject();
  };
  list->noticeCellTemplate = [](Transform* parent) { return song_cells::BuildNoticeCell(parent); };
  list->fillSongCell = [](ui::RecyclingListCell& cell, const std::string& number, const Song& song,
                          int stars, int remaining, bool favourite, bool unlocked, int needed) {
    // A cell that is not a SongUI fails the cast and is left unchanged.
    if (auto* songCell = dynamic_cast<SongUI*>(&cell))
      songCell->SetInfo(number, song, stars, remaining, favourite, unlocked, needed);
  };

  GameObject* tabs = menu::Place("Tabs", m, {0, 377}, {600, 58});
  PinTo(tabs, 1);
  // Listed from left to right. The number is the list that the tab selects, and it also ends the
  // tab's object name.
  const std::pair<const char*, int> tabDefs[] = {{"Tất cả", ListSongController::ALL_SONGS},
                                                 {"Yêu thích", ListSongController::FAVOURITE_SONGS},
                                                 {"Online", ListSongController::YOUTUBE_SONGS},
                                                 {"Mới", ListSongController::NEWS_SONGS}};
  TabHeader* headers[4];
  for (int i = 0; i < 4; ++i) {
    const int number = tabDefs[i].second;
    // The tabs land at x -225, -75, 75 and 225; at 142 wide they leave 8 units between neighbours.
    headers[i] = MakeTab(std::string("Tab") + std::to_string(number), tabs->transform(),
                         -225.0f + 150.0f * i, tabDefs[i].first, [ref, number] {
                           if (ref) ref->selectListSong(number);
                         });
  }
  // Matched by position in tabDefs: if the order there changes, these four lines must change too,
  // or MainUI would hold the wrong header for a list.
  screen->tabAllSongs = headers[0];
  screen->tabFavoriteSongs = headers[1];
  screen->tabYoutubeSongs = headers[2];
  screen->tabNewsSongs = headers[3];

  BuildSearch(m, list);
  BuildList(m, list);
  // These three go on the area, next to MainMenu and not inside it, so switching mainMenu off does
  // not hide them.
  BuildCounters(t, screen);
  BuildTopBar(t, screen);
  BuildBottom(t, screen);

  GameObject* gameUi = menu::Place("GameUIContainer", t, {0, 0}, {10, 10});
  gameUi->SetActive(false);
  screen->gameUIContainer = gameUi;
  BuildResult(t, screen);
  // Over the result: the result hands over to it when the round unlocked a song.
  BuildUnlockScreen(t, screen, discs);
  // The screen's toasts show on the panels' canvas (built below), above every panel's dimming.

  // The store, tutorial, rating and rank panels draw above all of it on their own canvas.
  Ref<ClassicPanels> panels(AddClassicPanels());
  // MainUI reaches the panels through callbacks that test the Ref, so asking for one does nothing
  // once the panels are gone.
  screen->leaderBoard = [panels] {
    if (panels) panels->openRankBoard();
  };
  screen->signInFailed = [panels] {
    if (panels) panels->signInWithName();
  };
  Transform* counters = screen->starMenu->transform();
  // The store buttons lie over the counters: the first covers x -137 to 13, with the diamond icon
  // and its number, the second 10 to 150, with the ball caption and its number.
  classic_layout::MakeStoreButton("DiamondCounter", counters, {-62, 0}, {150, 44}, panels);
  classic_layout::MakeStoreButton("BallCounter", counters, {80, 0}, {140, 44}, panels);
  // With no store, none of the links in this block is made, and numberOfBalls stays as MainUI had
  // it.
  if (StoreController* store = panels->store.get()) {
    Ref<StoreController> storeRef(store);
    // Asks the store on each call instead of keeping a number that could grow old; the answer is 0
    // once the store is gone.
    screen->numberOfBalls = [storeRef] { return storeRef ? storeRef->OwnedCount() : 0; };
    // A purchase changes the diamonds and, with them, the balls owned.
    store->onDiamondChanged.Add([ref, storeRef](int n) {
      if (!ref) return;
      // The diamond count comes with the event, while the number of balls is read afresh from the
      // store.
      ref->updateNumberDiamond(n, true);
      if (storeRef) ref->updateNumberBall(storeRef->OwnedCount(), true);
    });
    store->onBallChosen.Add([ref, storeRef](int) {
      // The event's own argument is left unused; the counter shows how many balls are owned.
      if (ref && storeRef) ref->updateNumberBall(storeRef->OwnedCount(), false);
    });
  }

  // Its Start ends the loading overlay that covered the way here. On back it loads ModeSelect, and
  // further presses are ignored once that load exists.
  auto* back = root->AddComponent<LevelSelectBack>();
  Ref<LevelSelectBack> backRef(back);
  screen->backHandler = [backRef] {
    if (backRef) backRef->OnBackButtonClick();
  };
  // Back closes an open panel, the unlock screen or the result first, then leaves the screen.
  root->AddComponent<ScreenBackKey>()->onBack = [ref, panels] {
    if (!ref) return;
    // The checks run from the topmost layer down: the panels' canvas, the unlock screen, then the
    // result under it. Each press deals with one layer and returns, so in another order a press
    // could close something hidden behind an open screen.
    if (panels && panels->closeTopPanel()) return;
    if (ref->unlockSongScreen && ref->unlockSongScreen->activeSelf()) {
      ref->hideUnlockSongScreen();
      return;
    }
    if (ref->gameResult && ref->gameResult->isShowGameResult()) {
      ref->gameResult->hideGameResult();
      ref->showMainMenu();
      return;
    }
    // The top bar's back button calls the same method, so both ways out behave alike.
    ref->OnBackButtonClick();
  };
  // Keep this last: a reference set after it could come too late for a component that starts here.
  root->SetActive(true);
}
