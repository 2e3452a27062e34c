// A content picture is decoded when a frame first needs it: loaded for a panel that is not
// shown, it is not decoded, and the first frame that shows it already has its art.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "../render/RenderFixture.h"
#include "TestWorld.h"
#include "engine/core/Paths.h"
#include "engine/render/Display.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

using engine::Color;
using engine::GameObject;
using vktest::Bytes;
using vktest::Rgba;

// The window is a small square whose centre pixel is tested. The colour below must match the
// picture written in SetUp, and must differ from the black camera background.
constexpr int kSide = 40;
const Rgba kArt{255, 0, 255, 255};

// One picture, held by a UI image or a world sprite under a holder object.
struct Scene {
  GameObject* holder = nullptr;
  GameObject* shown = nullptr;
  engine::ui::Image* image = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  engine::SpriteRef picture;

  // The cast gives both branches of the conditional a common type, as the two renderer pointers
  // are unrelated to each other.
  engine::Component* renderer() const {
    return image ? static_cast<engine::Component*>(image) : sprite;
  }
  // Sets the sprite on whichever renderer the scene has. Passing nullptr takes it off the renderer
  // while the scene's own picture reference keeps the sprite loaded.
  void Give(engine::SpriteRef s) const {
    if (image) image->sprite = s;
    if (sprite) sprite->sprite = s;
  }
};

// The two functions undo each other: hide runs before the first frame and show after the hidden
// frames. The ui flag picks the canvas or the world-sprite branch of Build.
struct Case {
  const char* how;
  bool ui;
  std::function<void(Scene&)> hide, show;
};

class DecodeWhenShownTest : public ::testing::Test {
 protected:
  // Writes the test picture into a temporary content folder and points the engine at it. The old
  // path is kept so that TearDown can put it back for tests that run later in the same process.
  void SetUp() override {
    engine::Log::SetConsole(false);
    saved_ = engine::Paths::ContentPath();
    engine::Paths::SetContentPath(content_.path());
    std::filesystem::create_directories(content_.path() + "/Sprites");
    ASSERT_TRUE(engine::Image(16, 16, Color::FromBytes(255, 0, 255))
                    .SavePng(content_.path() + "/Sprites/panel.png"));
    engine::TextureCache::Trim();
  }
  void TearDown() override {
    // Closes the display here too, for a case that stopped at a failed assertion before its own
    // Close.
    engine::Display::Close();
    engine::TextureCache::Trim();
    engine::Paths::SetContentPath(saved_);
  }

  // Opens a headless display on the given world, adds a camera, and hangs the picture under a
  // holder object so that either the object or its parent can be hidden.
  Scene Build(vktest::TestWorld& tw, bool ui) {
    engine::DisplayOptions options;
    options.headless = true;
    options.window.width = options.window.height = kSide;
    // Centre() reads its pixel from this kept frame.
    options.keepLastFrame = true;
    // EXPECT is used because an ASSERT returns without a value, which a function returning a Scene
    // cannot do.
    EXPECT_TRUE(engine::Display::Open(tw.world(), options));
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->backgroundColor = Color::Black();

    Scene s;
    s.picture = engine::Sprite::LoadContent("Sprites/panel", {0.5f, 0.5f}, 1);  // 16 units
    if (ui) {
      auto* canvas = engine::ui::CreateUiObject("Canvas")->AddComponent<engine::ui::Canvas>();
      canvas->UpdateRoot();
      s.holder = engine::ui::CreateUiObject("Panel", canvas->transform());
      s.shown = engine::ui::CreateUiObject("Art", s.holder->transform());
      // Both rectangles stretch to their parents, so the art covers the centre pixel whatever the
      // canvas size.
      for (GameObject* go : {s.holder, s.shown})
        engine::ui::EnsureRectTransform(go)->SetAnchors({0, 0}, {1, 1});
      s.image = s.shown->AddComponent<engine::ui::Image>();
    } else {
      s.holder = GameObject::Create("Panel");
      s.shown = GameObject::Create("Art");
      s.shown->transform()->SetParent(s.holder->transform());
      s.sprite = s.shown->AddComponent<engine::SpriteRenderer>();
    }
    s.Give(s.picture);
    return s;
  }

  static Rgba Centre() {
    return Bytes(engine::Display::lastFrame().GetPixel(kSide / 2, kSide / 2));
  }

  vktest::TempDir content_;
  std::string saved_;
};

TEST_F(DecodeWhenShownTest, HiddenPictureWaitsForTheFrameThatShowsIt) {
  const auto inactive = [](Scene& s) { s.shown->SetActive(false); };
  const auto active = [](Scene& s) { s.shown->SetActive(true); };
  for (const Case& c : {
           Case{"object inactive", true, inactive, active},
           Case{"parent inactive", true, [](Scene& s) { s.holder->SetActive(false); },
                [](Scene& s) { s.holder->SetActive(true); }},
           Case{"renderer disabled", true, [](Scene& s) { s.renderer()->SetEnabled(false); },
                [](Scene& s) { s.renderer()->SetEnabled(true); }},
           Case{"given to no renderer yet", true, [](Scene& s) { s.Give(nullptr); },
                [](Scene& s) { s.Give(s.picture); }},
           Case{"world sprite inactive", false, inactive, active},
           Case{"world sprite disabled", false, [](Scene& s) { s.renderer()->SetEnabled(false); },
                [](Scene& s) { s.renderer()->SetEnabled(true); }},
       }) {
    // The Scene and the world of the pass before have gone out of scope by now, so they no longer
    // hold on to the picture.
    engine::TextureCache::Trim();  // each case starts with the picture never decoded
    vktest::TestWorld tw;
    // Build creates its objects without naming a world, so this one has to be current first.
    tw->MakeCurrent();
    Scene s = Build(tw, c.ui);
    ASSERT_TRUE(s.picture) << c.how;
    c.hide(s);
    // The picture is loaded but hidden for five whole frames, so a decode started a few frames
    // late would be caught as well.
    tw.Step(5);
    EXPECT_FALSE(s.picture->texture->decodeRequested()) << c.how;
    EXPECT_NE(Centre(), kArt) << c.how;

    c.show(s);
    // Just one step: the same frame has to ask for the decode, finish it and draw the result. A
    // decode that ended a frame later would leave the centre black.
    tw.Step();
    EXPECT_TRUE(s.picture->texture->decodeRequested()) << c.how;
    EXPECT_EQ(Centre(), kArt) << c.how << ": the first frame that shows it has its art";
    // The display was opened on this pass's world, so it is closed while that world still exists.
    engine::Display::Close();
  }
}

}  // namespace
