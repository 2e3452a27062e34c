/*
 * Builds the rows of the free-play list in code: the song card and the notice row. BuildSongCell
 * puts a SongUI on the row's root, lays out the card and stores the pieces in the SongUI's fields,
 * through which texts, pictures and visibility are set later. The helpers for characters,
 * difficulty and download bar add their parts to the same card and fill the matching fields.
 * Siblings made later draw over earlier ones, so the order of creation matters wherever parts
 * overlap.
 */
#include "game/scenes/SongCellLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/catalogue/MainUI.h"
#include "game/catalogue/SongUI.h"
#include "game/gameplay/HighScore.h"
#include "game/gameplay/SongDiscAvatar.h"
#include "game/scenes/MenuLayout.h"
#include "game/ui/ButtonSounds.h"
#include "game/ui/MotionLoops.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/SelectMode.h"
#include "game/ui/SwapCharacterSelect.h"
#include "game/ui/TabHeader.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec2;
using menu::Click;
namespace ui = engine::ui;

namespace song_cells {

namespace {

const Color kGold = Color::FromBytes(255, 214, 90);
const Color kSoft = Color::FromBytes(222, 214, 255);

// A cell fills the list's width and is laid out from its top edge.
GameObject* CellRoot(const std::string& name, Transform* parent, float height) {
  GameObject* go = ui::CreateUiObject(name, parent);
  auto* rt = menu::Rect(go);
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1});
  // With the anchors stretched sideways, a width of 0 means exactly the parent's width, while the
  // height is absolute: 400 for a song, 120 for the notice.
  rt->SetSizeDelta({0, height});
  return go;
}

// Starts empty and stays on one line, since the text is only known once a song is bound to the
// cell.
ui::Text* LeftLabel(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, int fontSize,
                    Color color) {
  ui::Text* text = menu::Label(name, parent, pos, size, fontSize, "", color);
  text->alignment = ui::TextAnchor::MiddleLeft;
  text->wrap = false;
  // Names may come from a server: shown as they are, tags and all.
  text->supportRichText = false;
  return text;
}

// A picture from the UI art, or a plain rectangle when no art is named.
ui::Image* Tinted(const std::string& name, Transform* parent, const std::string& sprite, Vec2 pos,
                  Vec2 size, Color tint) {
  ui::Image* image = nullptr;
  if (sprite.empty()) {
    image = menu::Place(name, parent, pos, size)->AddComponent<ui::Image>();
    // Decoration must not take taps: the portrait, for one, lies on top of the button that selects
    // the character.
    image->raycastTarget = false;
  } else {
    image = menu::Picture(name, parent, sprite, pos, size);
  }
  image->color = tint;
  return image;
}

// The image is both the visible face and the button's target graphic. The click sound is attached
// here, so callers supply only the action.
ui::Button* PlainButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size,
                        Color color, std::function<void()> onClick) {
  GameObject* go = menu::Place(name, parent, pos, size);
  auto* image = go->AddComponent<ui::Image>();
  image->color = color;
  auto* button = go->AddComponent<ui::Button>();
  button->targetGraphic = image;
  button->onClick.Add(std::move(onClick));
  go->AddComponent<ButtonSound>()->buttonType = ButtonSoundType::se_bt;
  return button;
}

// Takes its own share of `ads` and moves it into the selector; the cell keeps the share it was
// given before.
void BuildCharacters(SongUI* cell, Transform* t, std::shared_ptr<IMenuAds> ads) {
  GameObject* holder = menu::Place("SwapCharacterSelect", t, {-150, -45}, {240, 130});
  auto* swap = holder->AddComponent<SwapCharacterSelect>();
  swap->ads = std::move(ads);
  Ref<SwapCharacterSelect> ref(swap);
  const Vec2 at[] = {{-60, 0}, {60, 0}};
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    // Made before the portrait button and so drawn behind it. At 118 against 104 it shows as a
    // gold rim 7 wide, which marks the chosen character.
    GameObject* mark =
        Tinted("Select" + n, holder->transform(), "", at[i], {118, 118}, kGold)->gameObject();
    // `i` is captured by value, so each button keeps its own number: 0 selects character 1, 1
    // selects character 2.
    ui::Button* portrait = PlainButton("Char" + n, holder->transform(), at[i], {104, 104},
                                       Color::FromBytes(38, 30, 70), [ref, i] {
                                         if (!ref) return;
                                         if (i == 0)
                                           ref->SelectChar1();
                                         else
                                           ref->SelectChar2();
                                       });
    auto* image = Tinted("Portrait", portrait->transform(), "", {0, 0}, {96, 96}, Color::White());
    image->preserveAspect = true;
    (i == 0 ? swap->char1Image : swap->char2Image) = image;
    (i == 0 ? swap->gSelect1 : swap->gSelect2) = mark;
  }
  // Made after the loop, so it draws over the second portrait, whose centre it shares at x 60.
  GameObject* lock =
      menu::Picture("LockChar2", holder->transform(), "icon_lock", {60, 0}, {48, 48})->gameObject();
  swap->gLockChar2 = lock;
  cell->swapCharacterSelect = swap;
}

void BuildDifficulty(SongUI* cell, Transform* t) {
  GameObject* holder = menu::Place("SelectMode", t, {140, -45}, {260, 130});
  cell->guildText =
      menu::Label("GuildText", holder->transform(), {0, 42}, {260, 40}, 20, "Difficult", kSoft)
          ->gameObject();
  // The chooser is a sibling of the "GuildText" caption, not its parent, so the cell can show or
  // hide the two separately.
  GameObject* choice = menu::Place("Choice", holder->transform(), {0, -18}, {260, 70});
  auto* select = choice->AddComponent<SelectMode>();
  Ref<SelectMode> ref(select);
  menu::MakeButton("Prev", choice->transform(), "icon_prev", {-105, 0}, {56, 56}, "", Click::Plain,
                   [ref] {
                     if (ref) ref->PreviousMode();
                   });
  menu::MakeButton("Next", choice->transform(), "icon_next", {105, 0}, {56, 56}, "", Click::Plain,
                   [ref] {
                     if (ref) ref->NextMode();
                   });
  // The three captions share one spot and would overlap if shown together, so one at a time should
  // be active. Their order in the list follows menu::kDifficultyNames.
  for (int i = 0; i < 3; ++i)
    select->listDifficultMode.emplace_back(
        menu::Label(std::string("Mode") + menu::kDifficultyNames[i], choice->transform(), {0, 0},
                    {150, 60}, 30, menu::kDifficultyCaptions[i], kGold)
            ->gameObject());
  cell->gSelectMode = choice;
  cell->selectMode = select;
}

// Over the play button while a song only the server lists is fetched: the button is busy.
void BuildDownloadBar(SongUI* cell, Transform* t) {
  // Position and size repeat those of the play button, so the bar covers it completely. Move or
  // resize the two together.
  constexpr float kWidth = 300, kHeight = 84, kInset = 6;
  GameObject* holder = menu::Place("DownloadBar", t, {0, -142}, {kWidth, kHeight});
  // Catches taps, so the button underneath is not pressed again.
  holder->AddComponent<ui::Image>()->color = Color::FromBytes(24, 18, 52, 240);
  GameObject* fill = ui::CreateUiObject("Fill", holder->transform());
  auto* rect = menu::Rect(fill);
  // With the pivot on its left edge, the fill grows to the right only. It starts at -300 / 2 + 6 =
  // -144 and is 84 - 12 = 72 high.
  rect->SetPivot({0, 0.5f});
  rect->SetAnchoredPosition({-kWidth / 2 + kInset, 0});
  rect->SetSizeDelta({0, kHeight - 2 * kInset});
  auto* image = fill->AddComponent<ui::Image>();
  image->color = Color::FromBytes(72, 180, 110);
  image->raycastTarget = false;
  menu::Label("Caption", holder->transform(), {0, 2}, {kWidth, kHeight}, 30, "Đang tải…")
      ->raycastTarget = false;
  auto* bar = holder->AddComponent<ProgressBar>();
  bar->progressBar = rect;
  // The full width is 300 - 12 = 288, which takes the fill from -144 to 144 and leaves the same
  // inset of 6 on both sides.
  bar->progressWidth = kWidth - 2 * kInset;
  bar->minWidth = 12;
  cell->downloadBar = bar;
  holder->SetActive(false);
}

}  // namespace

// The returned cell is wired but holds no song yet: most texts are empty and the disc has no
// picture until SongUI is given one.
SongUI* BuildSongCell(Transform* parent, Ref<MainUI> screen, Ref<SongDiscAvatar> discs,
                      std::shared_ptr<IMenuAds> ads) {
  GameObject* root = CellRoot("SongCell", parent, 400);
  auto* cell = root->AddComponent<SongUI>();
  cell->mainUI = screen;
  cell->discs = discs;
  cell->ads = ads;
  Ref<SongUI> ref(cell);

  // The card, centred in the row with a margin above and below; deep enough that the play
  // button keeps a margin above its frame.
  GameObject* card = menu::Place("Card", root->transform(), {0, 0}, {kCellWidth - 20, 388});
  // The card is 388 high in a row of 400, which leaves 6 above and below. The play button reaches
  // down to -142 - 42 = -184 and the card to -194, a margin of 10.
  menu::Rect(card)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  auto* background = card->AddComponent<ui::Image>();
  background->sprite = menu::UiSprite("panel");
  cell->mainBackground = background;
  Transform* t = card->transform();

  cell->tabHeader = Tinted("TabHeader", t, "", {0, 172}, {540, 8}, kGold);
  cell->indexTxt = menu::Label("Index", t, {-238, 128}, {60, 50}, 30, "", kGold);
  GameObject* disc = menu::Place("Disc", t, {-160, 108}, {124, 124});
  auto* avatar = disc->AddComponent<ui::Image>();
  avatar->preserveAspect = true;
  avatar->raycastTarget = false;
  cell->avatar = avatar;
  // The song's disc turns while the list shows.
  disc->AddComponent<RotationLoop>()->timePerLoop = 8;
  // A server song's cover stands upright in the disc's place once it has come.
  GameObject* coverObject = menu::Place("Cover", t, {-160, 108}, {124, 124});
  // A sibling of the disc rather than its child, so the disc's rotation does not turn it.
  auto* cover = coverObject->AddComponent<ui::Image>();
  cover->preserveAspect = true;
  cover->raycastTarget = false;
  coverObject->SetActive(false);
  cell->cover = cover;

  // Centred at 48 and 270 wide, the name spans -87 to 183, between the disc, which ends at -98,
  // and the heart, which begins at 200.
  cell->songNameTxt = LeftLabel("SongName", t, {48, 140}, {270, 50}, 34, Color::White());
  cell->singerTxt = LeftLabel("Singer", t, {48, 98}, {270, 40}, 26, kSoft);
  GameObject* stars = menu::Place("Stars", t, {-30, 58}, {120, 40});
  // The slots stand at x -40, 0 and 40. Each gold star lies over an empty one, so switching the
  // gold one off uncovers the slot, and the order in Stars runs from left to right.
  for (int k = 0; k < 3; ++k) {
    const Vec2 at{-40.0f + 40.0f * k, 0};
    Tinted("StarSlot" + std::to_string(k), stars->transform(), "star_empty", at, {36, 36},
           Color::FromBytes(120, 110, 150));
    cell->Stars.emplace_back(
        Tinted("Star" + std::to_string(k), stars->transform(), "star", at, {36, 36}, kGold)
            ->gameObject());
  }
  cell->starContainer = stars;
  // No field of the cell receives this object here; the name shared through SongUI's constant is
  // the link, so change it only there.
  GameObject* best = menu::Place(SongUI::kHighScoreChild, t, {145, 58}, {200, 40});
  LeftLabel("Text", best->transform(), {0, 0}, {200, 40}, 22, kGold);
  best->AddComponent<HighScore>();

  GameObject* heart = menu::Place("Favourite", t, {232, 136}, {64, 64});
  auto* like = heart->AddComponent<TabHeader>();
  like->objActive = Tinted("On", heart->transform(), "icon_heart", {0, 0}, {56, 56},
                           Color::FromBytes(255, 90, 120))
                        ->gameObject();
  like->objInActive = Tinted("Off", heart->transform(), "icon_heart", {0, 0}, {56, 56},
                             Color::FromBytes(120, 110, 150))
                          ->gameObject();
  auto* likeButton = heart->AddComponent<ui::Button>();
  auto* hit = heart->AddComponent<ui::Image>();
  // Fully transparent, yet still a touch target: it gives the button a steady 64 by 64 area
  // whichever heart is showing.
  hit->color = Color(0, 0, 0, 0);
  likeButton->targetGraphic = hit;
  likeButton->onClick.Add([ref] {
    if (ref) ref->toggleLikeSong();
  });
  cell->favoriteStar = like;

  BuildCharacters(cell, t, ads);
  BuildDifficulty(cell, t);

  cell->playButton =
      menu::MakeButton("PlayButton", t, "button_green", {0, -142}, {300, 84}, "CHƠI", Click::Silent,
                       [ref] {
                         if (ref) ref->Play();
                       })
          ->gameObject();
  // Spans -90 to 210 and so overlaps the play button, which spans -150 to 150. Both objects go to
  // the cell, which has to show one or the other.
  ui::Button* unlock = menu::MakeButton("UnlockButton", t, "button_red", {60, -142}, {300, 84}, "",
                                        Click::Plain, [ref] {
                                          if (ref) ref->viewAdsToUnlock();
                                        });
  menu::Picture("AdsIcon", unlock->transform(), "icon_ads", {-70, 2}, {56, 56});
  cell->numAdsRemainText =
      menu::Label("AdsRemain", unlock->transform(), {30, 4}, {140, 60}, 34, "x1");
  cell->unlockButton = unlock->gameObject();
  cell->iconLock = menu::Picture("IconLock", t, "icon_lock", {-170, -142}, {64, 64})->gameObject();
  // Built after both buttons, so that it lies above them and gets the taps first.
  BuildDownloadBar(cell, t);
  return cell;
}

GameObject* BuildNoticeCell(Transform* parent) {
  GameObject* root = CellRoot("NoticeCell", parent, 120);
  GameObject* card = menu::Place("Card", root->transform(), {0, 0}, {kCellWidth - 20, 104});
  auto* image = card->AddComponent<ui::Image>();
  image->color = Color::FromBytes(30, 24, 60, 220);
  // The row only informs, so its card lets touches through.
  image->raycastTarget = false;
  menu::Label("Notice", card->transform(), {0, 0}, {kCellWidth - 60, 96}, 24,
              "Xem quảng cáo hoặc đạt 3 sao ở bài trước để mở khoá các bài tiếp theo", kGold);
  root->AddComponent<engine::ui::RecyclingListCell>();
  return root;
}

}  // namespace song_cells
