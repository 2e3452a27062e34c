/*
 * Builds two menu overlays in code, the panel for changing the nick name and the rank board with
 * the player's row. Both start from a dimmed full-screen root, put a framed panel on it and wire
 * their buttons to callbacks that hold a Ref and test it before use. The roots are switched off as
 * the last step, so the caller receives a finished but hidden tree and has to activate it.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "game/catalogue/PlayerRankBoard.h"
#include "game/catalogue/UserUpdateController.h"
#include "game/scenes/ClassicPanels.h"
#include "game/scenes/ClassicPanelsLayout.h"
#include "game/scenes/MenuLayout.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using menu::Click;
namespace ui = engine::ui;

namespace {

const Color kGold = Color::FromBytes(255, 214, 90);
const Color kSoft = Color::FromBytes(200, 200, 230);

// The root stretches with its parent, so the 70% black covers whatever area the parent has. Its
// image is left as a touch target, which keeps taps from the screen behind the panel.
GameObject* DimmedRoot(const char* name, Transform* parent) {
  GameObject* root = ui::CreateUiObject(name, parent);
  menu::Rect(root)->StretchToParent();
  root->AddComponent<ui::Image>()->color = Color(0, 0, 0, 0.7f);
  return root;
}

// The x is the centre of the column within a 540-wide row. The header columns show the sums: rank
// -220 with width 90 spans -265 to -175, name -10 with 320 spans -170 to 150, and stars 210 with
// 120 spans 150 to 270, the row's right edge.
ui::Text* Cell(const char* name, Transform* row, float x, float width, const std::string& value,
               Color color, ui::TextAnchor anchor) {
  ui::Text* text = menu::Label(name, row, {x, 0}, {width, 70}, 32, value, color);
  text->alignment = anchor;
  return text;
}

}  // namespace

namespace classic_layout {

UserUpdateController* BuildNamePanel(Transform* parent) {
  GameObject* root = DimmedRoot("NamePanel", parent);
  auto* controller = root->AddComponent<UserUpdateController>();
  controller->container = root;
  // The button callbacks copy this handle instead of the raw pointer, so a click that arrives
  // after the controller is gone does nothing.
  Ref<UserUpdateController> ref(controller);
  GameObject* panel = menu::Place("Panel", root->transform(), {0, 60}, {560, 460});
  panel->AddComponent<ui::Image>()->sprite = menu::UiSprite("panel");
  Transform* p = panel->transform();
  menu::Label("Title", p, {0, 170}, {440, 64}, 40, "\xc4\x90\xe1\xba\xb6T T\xc3\x8aN", kGold);

  GameObject* field = menu::Place("NameField", p, {0, 50}, {460, 84});
  auto* box = field->AddComponent<ui::Image>();
  box->color = Color::FromBytes(20, 16, 44);
  auto* input = field->AddComponent<ui::InputField>();
  input->targetGraphic = box;
  // Room to type past 20, so a long name meets the rule's message instead of a dead key.
  input->characterLimit = UserUpdateController::kMaxNameLength + 4;
  auto* typed = menu::Label("Text", field->transform(), {0, 0}, {430, 84}, 30, "");
  typed->alignment = ui::TextAnchor::MiddleLeft;
  // Without wrapping, a long name stays on one line inside the 84-high field.
  typed->wrap = false;
  input->textComponent = typed;
  // Same place, size and alignment as the typed text, so the hint stands exactly where the name
  // will begin.
  auto* hint = menu::Label("Placeholder", field->transform(), {0, 0}, {430, 84}, 30,
                           "Nh\xe1\xba\xadp nick name...", Color::FromBytes(140, 140, 170));
  hint->alignment = ui::TextAnchor::MiddleLeft;
  input->placeholder = hint;
  controller->inputText = input;

  menu::Label("Rule", p, {0, -30}, {460, 50}, 26,
              "T\xe1\xbb\xab 5 \xc4\x91\xe1\xba\xbfn 20 k\xc3\xbd t\xe1\xbb\xb1", kSoft);
  // The caption is split into two literals because a hex escape takes in every hex digit that
  // follows: joined up, the "c" would be read as part of \xa1.
  menu::MakeButton("Confirm", p, "button_green", {0, -135}, {300, 100},
                   "X\xc3\xa1"
                   "c nh\xe1\xba\xadn",
                   Click::Ok, [ref] {
                     if (ref) ref->UpdateUserName();
                   });
  menu::MakeButton("CloseName", p, "icon_close", {236, 186}, {60, 60}, "", Click::Cancel, [ref] {
    if (ref) ref->Hide();
  });
  root->SetActive(false);
  return controller;
}

// The board's root is the return value and the player's row comes back through `row`, which is
// written unconditionally and so must not be null.
GameObject* BuildRankBoard(Transform* parent, Ref<ClassicPanels> panels, PlayerRankBoard** row) {
  GameObject* root = DimmedRoot("RankBoard", parent);
  GameObject* panel = menu::Place("Panel", root->transform(), {0, 0}, {600, 620});
  panel->AddComponent<ui::Image>()->sprite = menu::UiSprite("panel");
  Transform* p = panel->transform();
  menu::Label("Title", p, {0, 240}, {480, 70}, 42, "B\xe1\xba\xa2NG X\xe1\xba\xbeP H\xe1\xba\xa0NG",
              kGold);
  GameObject* header = menu::Place("Header", p, {0, 150}, {540, 60});
  Cell("RankHeader", header->transform(), -220, 90, "H\xe1\xba\xa1ng", kSoft,
       ui::TextAnchor::MiddleCenter);
  Cell("NameHeader", header->transform(), -10, 320, "Ng\xc6\xb0\xe1\xbb\x9di ch\xc6\xa1i", kSoft,
       ui::TextAnchor::MiddleLeft);
  Cell("TrophyHeader", header->transform(), 210, 120, "Sao", kSoft, ui::TextAnchor::MiddleCenter);

  GameObject* line = menu::Place("PlayerRow", p, {0, 70}, {540, 84});
  line->AddComponent<ui::Image>()->color = Color::FromBytes(70, 60, 130);
  auto* board = line->AddComponent<PlayerRankBoard>();
  Transform* l = line->transform();
  // Rank and name reuse the x and width of their headers; change both places together or the
  // columns drift apart. The texts start empty for PlayerRankBoard to fill.
  board->rankNumber = Cell("Rank", l, -220, 90, "", kGold, ui::TextAnchor::MiddleCenter);
  board->rankName = Cell("Name", l, -10, 320, "", Color::White(), ui::TextAnchor::MiddleLeft);
  // Narrower than its header to leave room for the star: the number spans 150 to 230 and is
  // right-aligned, so it ends beside the icon, which starts at 228.
  board->trophyNumber =
      Cell("Trophies", l, 190, 80, "", Color::White(), ui::TextAnchor::MiddleRight);
  menu::Picture("TrophyIcon", l, "star", {250, 0}, {44, 44});
  *row = board;

  menu::MakeButton("Rename", p, "button", {0, -120}, {340, 104}, "\xc4\x90\xe1\xbb\x95i t\xc3\xaan",
                   Click::Plain, [panels] {
                     if (panels) panels->openNamePanel();
                   });
  menu::MakeButton("CloseRank", p, "icon_close", {256, 266}, {64, 64}, "", Click::Cancel, [panels] {
    if (panels) panels->closeRankBoard();
  });
  root->SetActive(false);
  return root;
}

}  // namespace classic_layout
