// Every screen a player can reach, at a tall phone's shape and a tablet's, in the variants a
// player meets: the live UI tree is walked for covered or overlapping buttons, controls off the
// screen or under the network banner, captions that do not fit and text that does not read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../scenes/RoadFixture.h"
#include "LayoutCheck.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "game/catalogue/ListSongController.h"
#include "game/catalogue/MainUI.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/TextScoreBonusEffect.h"
#include "game/services/BannerArea.h"
#include "game/ui/PlayCounters.h"
#include "game/ui/Toast.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// ---------------------------------------------------------------- the check itself

// A bare canvas at the screen's pixels with whatever a case puts on it.
class ScreenLayoutCheck : public menutest::RoadFixture {
 public:
  // The base set-up runs first because it prepares `tw_`. The scene registered here builds
  // nothing, so each case holds just what `Fresh` and its own builder add.
  void SetUp() override {
    RoadFixture::SetUp();
    tw_->RegisterScene("Bare", [] {});
  }
  // The cases of the table share one fixture object, so each starts by loading the empty scene;
  // leftovers of a faulty case would otherwise turn up as faults in a later clean one. `root_` is
  // replaced here, so a pointer kept from an earlier case must not be used afterwards.
  void Fresh() {
    tw_->LoadSceneNow("Bare");
    if (!engine::ui::EventSystem::current())
      GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    root_ = engine::ui::CreateUiObject("Screen");
    root_->AddComponent<engine::ui::Canvas>();
    // Made before anything a case adds, so it is drawn beneath it all. Its opaque dark colour is
    // the background the contrast cases are measured against.
    auto* back = engine::ui::CreateUiObject("Back", root_->transform());
    Rt(back)->StretchToParent();
    back->AddComponent<engine::ui::Image>()->color = engine::Color::FromBytes(20, 20, 40);
    // The backdrop fills the screen, so it is kept out of hit testing and cannot count as
    // something that takes a button's taps.
    back->GetComponent<engine::ui::Image>()->raycastTarget = false;
  }
  // Gives null for an object without a RectTransform, and the callers use the result unchecked:
  // pass only objects made by `CreateUiObject`.
  static engine::RectTransform* Rt(GameObject* go) {
    return dynamic_cast<engine::RectTransform*>(go->transform());
  }
  // Both anchors sit on the parent's bottom-left corner, so `centre` is in pixels from there:
  // centre {270, 600} with size {200, 80} covers x 170 to 370 and y 560 to 640. Boxes are siblings
  // drawn in the order they are made, so a case picks what lies on top by the order of its calls.
  GameObject* Box(const std::string& name, Vec2 centre, Vec2 size) {
    GameObject* go = engine::ui::CreateUiObject(name, root_->transform());
    Rt(go)->SetAnchors({0, 0}, {0, 0});
    Rt(go)->SetSizeDelta(size);
    Rt(go)->SetAnchoredPosition(centre);
    return go;
  }
  GameObject* Button(const std::string& name, Vec2 centre, Vec2 size = {200, 80}) {
    GameObject* go = Box(name, centre, size);
    auto* image = go->AddComponent<engine::ui::Image>();
    image->color = engine::Color::FromBytes(30, 60, 160);
    go->AddComponent<engine::ui::Button>()->targetGraphic = image;
    return go;
  }
  // An opaque panel a window's controls stand on.
  void Panel(Vec2 centre, Vec2 size) {
    Box("Panel", centre, size)->AddComponent<engine::ui::Image>()->color =
        engine::Color::FromBytes(40, 32, 80);
  }
  // The Text is returned so that a case can change it further, such as turning wrapping off or
  // reaching its object to add a component.
  engine::ui::Text* Caption(const std::string& name, Vec2 centre, Vec2 size, std::string value,
                            engine::Color color = engine::Color::White()) {
    auto* t = Box(name, centre, size)->AddComponent<engine::ui::Text>();
    t->SetText(std::move(value));
    t->fontSize = 28;
    t->color = color;
    t->alignment = engine::ui::TextAnchor::MiddleCenter;
    return t;
  }
  // A play screen: the stage seen by a camera 10 units high, no backdrop over it.
  void Stage() {
    // The backdrop is opaque and fills the screen, so left on it would hide the singers and
    // judgements behind it.
    root_->transform()->Find("Back")->gameObject()->SetActive(false);
    // `orthographicSize` is half the view's height. On a 540 by 960 screen that makes 96 pixels a
    // unit, with x running from -2.8125 to 2.8125 at the edges.
    GameObject::Create("Main Camera")->AddComponent<engine::Camera>()->orthographicSize = 5;
  }
  // The last argument is pixels per unit: for a width of 1.4 it is 4 / 1.4, so the 4-pixel texture
  // comes out 1.4 units wide. The scale is taken from `size.x` alone and the texture is square, so
  // callers pass square sizes.
  static engine::SpriteRef Block(Vec2 size) {
    return engine::Sprite::Create(engine::Texture::Create(4, 4, engine::Color::White()), {},
                                  {0.5f, 0.5f}, 4.0f / size.x);
  }
  // A singer 1.4 by 1.4 units, centred at `at` (world units).
  Character* Singer(const std::string& name, Vec2 at) {
    // Created without a parent, so its path is "/" and the name, which is how a fault line refers
    // to it.
    GameObject* go = GameObject::Create(name);
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    go->AddComponent<engine::SpriteRenderer>()->sprite = Block({1.4f, 1.4f});
    return go->AddComponent<Character>();
  }
  // A hit's judgement picture, 2 by 2 units at `at`.
  void Judgement(Vec2 at) {
    // The root stays at the origin, so the picture's local position is also its place in the
    // world.
    GameObject* root = GameObject::Create("TextScoreBonusEffect");
    root->AddComponent<TextScoreBonusEffect>();
    GameObject* picture = GameObject::Create("perfect", root->transform());
    picture->transform()->SetLocalPosition({at.x, at.y, 0});
    picture->AddComponent<engine::SpriteRenderer>()->sprite = Block({2, 2});
  }
  // Frames are run before the walk so that objects built a moment ago are started and laid out
  // when they are measured.
  std::vector<std::string> Check(layoutcheck::Options options = {}) {
    tw_.Step(2);
    return layoutcheck::CheckScreen(tw_.world(), options);
  }
  GameObject* root_ = nullptr;
};

struct Fault {
  const char* what;
  std::function<void(ScreenLayoutCheck&, layoutcheck::Options&)> build;
  const char* expected;  // a piece of a fault line it must give; null for a clean screen
};

// Cases come largely in near pairs, one faulty and one clean with a small difference, which pins
// down where the check draws its line. When changing a number, keep the case clear of other kinds
// of fault: a clean case fails on any line at all.
TEST_F(ScreenLayoutCheck, FindsEachKindOfFaultAndPassesACleanScreen) {
  const Fault cases[] = {
      {"two buttons apart with readable captions",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         t.Button("A", {270, 600});
         t.Button("B", {270, 400});
         t.Caption("Title", {270, 800}, {400, 60}, "Ch\xc6\xa1i ngay");
       },
       nullptr},
      {"a button moved over another",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         t.Button("A", {270, 600});
         // B covers y 590 to 670 and so takes in A's middle at y 600. That makes A covered, not
         // merely overlapped as in the next case.
         t.Button("B", {270, 630});
       },
       "is covered by button"},
      {"two buttons touching at a corner",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         t.Button("A", {200, 600});
         // The two share only a 30 by 20 pixel corner, x 270 to 300 and y 620 to 640, and both
         // middles stay free.
         t.Button("B", {370, 660});
       },
       "overlap"},
      {"a button half off the edge",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         // Spans x -80 to 120, so 80 of its 200 pixels are lost.
         t.Button("A", {20, 600});
       },
       "outside the screen"},
      {"a button in the banner's strip",
       [](ScreenLayoutCheck& t, layoutcheck::Options& o) {
         // The button covers y 20 to 100 and the banner reaches up to 84.
         t.Button("A", {270, 60});
         o.banner = {0, 0, 540, 84};
       },
       "under the banner area"},
      {"a button inside its panel with room round it",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         t.Panel({270, 500}, {400, 300});
         // The panel's bottom is at y 350 and the button's at 380, which leaves 30 pixels of room.
         t.Button("A", {270, 420});
       },
       nullptr},
      {"a button sitting on its panel's bottom edge",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         t.Panel({270, 500}, {400, 300});
         // Still inside the panel, but its bottom at y 352 is just 2 pixels above the panel's,
         // which already counts as on the edge.
         t.Button("A", {270, 392});
       },
       "runs onto the edge of panel /Screen/Panel"},
      {"a button hanging over its panel's side",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         t.Panel({270, 500}, {400, 300});
         // Reaches x 520, past the panel's side at 470 yet within the 540-pixel screen, so the
         // panel is what it breaks.
         t.Button("A", {420, 500});
       },
       "runs onto the edge of panel"},
      {"a button filling the highlight frame round it",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         // Only 6 pixels larger than the button on each side: a panel this close all round is
         // taken as the button's frame, not as a window it stands too near the edge of.
         t.Panel({270, 500}, {212, 92});
         t.Button("A", {270, 500});
       },
       nullptr},
      {"a caption longer than its box",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         t.Caption("Long", {270, 500}, {120, 40},
                   "Kh\xc3\xb4ng \xc4\x91\xe1\xbb\xa7 kim c\xc6\xb0\xc6\xa1ng")
             ->wrap = false;
       },
       "does not fit its box"},
      {"an unbreakable path wider than the screen",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         // The box itself lies within the screen, x 20 to 520. The path has no space to wrap at,
         // so it is the drawn text that runs past the edge.
         t.Caption("Path", {270, 500}, {500, 200},
                   "/home/player/.local/share/vellumkeys/screenshots/VellumKeys-shared.png");
       },
       "runs off the screen"},
      {"a caption spilling out of its button",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         GameObject* b = t.Button("A", {270, 500}, {120, 60});
         auto* text = engine::ui::CreateUiObject("Label", b->transform());
         // The label's box is wider than the 120-pixel button, so the text is to be judged against
         // the button and not only against its own box.
         Rt(text)->SetSizeDelta({300, 60});
         auto* label = text->AddComponent<engine::ui::Text>();
         // A hex escape takes in every hex digit that follows it, so the letter after \xa1 has to
         // be written as an escape too.
         label->SetText("V\xe1\xbb\x81 danh s\xc3\xa1\x63h");
         label->fontSize = 28;
         label->alignment = engine::ui::TextAnchor::MiddleCenter;
       },
       "spills out of its button"},
      {"two captions on one place",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         t.Caption("Perfect", {270, 500}, {300, 60}, "Perfect!");
         t.Caption("Revive", {270, 510}, {300, 60}, "H\xe1\xbb\x93i sinh?");
       },
       "is drawn over text"},
      {"a caption through a see-through panel",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         t.Caption("Under", {270, 500}, {300, 60}, "CH\xc6\xa0I T\xe1\xbb\xb0 DO");
         GameObject* panel = t.Box("Panel", {270, 500}, {400, 300});
         // At 0.6 alpha the lower caption still shows through, so the two texts clash; the next
         // case has the same layout with an opaque panel and must be clean.
         panel->AddComponent<engine::ui::Image>()->color = engine::Color{0.1f, 0.1f, 0.2f, 0.6f};
         t.Caption("Over", {270, 490}, {300, 60}, "TU\xe1\xba\xa6N 1");
       },
       "is drawn over text"},
      {"a caption under an opaque panel is hidden, not faulty",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         t.Caption("Under", {270, 500}, {300, 60}, "CH\xc6\xa0I T\xe1\xbb\xb0 DO");
         GameObject* panel = t.Box("Panel", {270, 500}, {400, 300});
         panel->AddComponent<engine::ui::Image>()->color = engine::Color::FromBytes(30, 30, 60);
         t.Caption("Over", {270, 490}, {300, 60}, "TU\xe1\xba\xa6N 1");
       },
       nullptr},
      {"the screen under a full-screen ad is not seen",
       [](ScreenLayoutCheck& t, layoutcheck::Options& o) {
         // The same pair that is faulty when seen; here the cover has to silence it, while the
         // ad's own button, ending at x 524 and y 944, is on the screen.
         t.Button("A", {270, 600});
         t.Button("B", {270, 630});
         o.screenCovered = true;
         o.coverControls = {{"AdClose", {460, 880, 64, 64}}};
       },
       nullptr},
      {"an ad's close button over its skip button",
       [](ScreenLayoutCheck&, layoutcheck::Options& o) {
         o.screenCovered = true;
         // These rectangles are corner and size, not centre and size as in `Box`: the close button
         // spans x 100 to 164, wholly within the skip button's 16 to 176.
         o.coverControls = {{"AdClose", {100, 880, 64, 64}}, {"AdSkip", {16, 880, 160, 64}}};
       },
       "overlap"},
      {"an ad's close button off the screen's edge",
       [](ScreenLayoutCheck&, layoutcheck::Options& o) {
         o.screenCovered = true;
         o.coverControls = {{"AdClose", {500, 880, 64, 64}}};
       },
       "outside the screen"},
      {"a toast under a window's dimming",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         // The Toast component is what sets this caption apart from an ordinary one; the dimming
         // is made after it and so is drawn over it.
         t.Caption("Message", {270, 200}, {500, 60}, "Nick name qu\xc3\xa1 ng\xe1\xba\xafn")
             ->gameObject()
             ->AddComponent<Toast>();
         t.Box("Dim", {270, 480}, {540, 960})->AddComponent<engine::ui::Image>()->color =
             engine::Color{0, 0, 0, 0.7f};
       },
       "is drawn under"},
      {"a singer standing wholly in view",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         t.Stage();
         // Spans x 0.8 to 2.2 units, short of the edge at 2.8125.
         t.Singer("hero", {1.5f, -2});
       },
       nullptr},
      {"a singer slid past the screen's edge",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         t.Stage();
         // Its right side is at 3.3 units, about 47 pixels beyond the edge.
         t.Singer("hero", {2.6f, -2});
       },
       "is cut off by the screen edge"},
      {"a portrait over a singer",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         t.Stage();
         t.Singer("hero", {1.5f, -2});
         // 96 pixels a unit: the singer's middle is at (414, 288).
         t.Box("Portrait", {414, 300}, {150, 150})->AddComponent<engine::ui::Image>();
       },
       "is drawn over character /hero"},
      {"a singer waiting behind a window's backdrop",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         t.Stage();
         // Cut off by the edge and under a panel, both faults in the cases above, but the
         // full-screen backdrop at 0.75 alpha puts the stage out of play.
         t.Singer("hero", {2.6f, -2});
         GameObject* cover = t.Box("Cover", {270, 480}, {540, 960});
         cover->AddComponent<engine::ui::Image>()->color = engine::Color{0, 0, 0, 0.75f};
         t.Box("Panel", {414, 300}, {150, 150})->AddComponent<engine::ui::Image>();
       },
       nullptr},
      {"a judgement showing through the dimming under a question",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         t.Stage();
         // On the screen this is a 192-pixel square round (270, 595), so it lies right behind the
         // question at y 560 to 640.
         t.Judgement({0, 1.2f});
         GameObject* cover = t.Box("Cover", {270, 480}, {540, 960});
         cover->AddComponent<engine::ui::Image>()->color = engine::Color{0, 0, 0, 0.7f};
         t.Caption("Question", {270, 600}, {400, 80}, "H\xe1\xbb\x93i sinh?");
       },
       "shows under text /Screen/Question"},
      {"a judgement hidden under an opaque panel",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         t.Stage();
         t.Judgement({0, 1.2f});
         // Covers x 20 to 520 and y 450 to 750, which takes in the whole judgement; a smaller
         // panel could leave part of it showing.
         t.Box("Panel", {270, 600}, {500, 300})->AddComponent<engine::ui::Image>()->color =
             engine::Color::FromBytes(30, 30, 60);
         t.Caption("Question", {270, 600}, {400, 80}, "H\xe1\xbb\x93i sinh?");
       },
       nullptr},
      {"dark grey on the dark backdrop",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         // The contrast with the backdrop is about 2 to 1, well under the default minimum of 4.5.
         t.Caption("Faint", {270, 500}, {300, 60}, "C\xc3\x94 LAM",
                   engine::Color::FromBytes(70, 70, 90));
       },
       "against what is behind it"},
      {"white at a third of its strength",
       [](ScreenLayoutCheck& t, layoutcheck::Options&) {
         // Pure white would read at about 18 to 1 here. Blended at 0.3 alpha it falls to about
         // 2.7, so the case fails if the caption's alpha is ignored.
         t.Caption("Faint", {270, 500}, {300, 60}, "C\xc3\x94 LAM", engine::Color{1, 1, 1, 0.3f});
       },
       "against what is behind it"},
  };
  for (const Fault& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    layoutcheck::Options options;
    c.build(*this, options);
    const std::vector<std::string> faults = Check(options);
    if (!c.expected) {
      // The streamed message is evaluated only when the expectation fails, so `front()` is not
      // called on an empty list.
      EXPECT_TRUE(faults.empty()) << faults.front();
      continue;
    }
    bool found = false;
    std::string all;
    // One matching line is enough: a faulty layout may give other lines as well, and they do not
    // fail the case. All are gathered so that a miss shows what was reported instead.
    for (const std::string& f : faults) {
      found |= f.find(c.expected) != std::string::npos;
      all += f + "\n";
    }
    EXPECT_TRUE(found) << (faults.empty() ? "no fault found" : all);
  }
}

TEST(ScreenLayoutContrast, RatiosOfKnownPairs) {
  struct Pair {
    engine::Color a, b;
    float ratio;
  } pairs[] = {
      {engine::Color::White(), engine::Color{0, 0, 0}, 21.0f},
      {engine::Color::White(), engine::Color::White(), 1.0f},
      {engine::Color::FromBytes(118, 118, 118), engine::Color::White(), 4.54f},
  };
  for (const Pair& p : pairs) {
    EXPECT_NEAR(layoutcheck::ContrastRatio(p.a, p.b), p.ratio, 0.02f);
    // Swapping the colours must not change the ratio, so callers need not know which is lighter.
    EXPECT_NEAR(layoutcheck::ContrastRatio(p.b, p.a), p.ratio, 0.02f);
  }
}

}  // namespace
