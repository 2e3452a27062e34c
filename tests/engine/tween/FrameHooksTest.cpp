/*
 * Runs whole frames through World::Step and checks that tweens, drawing, overlays and input are
 * carried along by it. The first test opens a headless display, attaches the tweens and reads the
 * result from the kept last frame. The second shows that tweens run without being attached by
 * hand, and that attaching again doesn't run them twice. Display, TweenManager and Input are
 * reached through static calls, so the tests clean them up before the next one starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

// The world's own frame drives tweens, drawing, overlays and the kept last frame.
TEST(FrameHooksTest, WorldStepsTweenDrawAndKeepTheLastFrame) {
  Log::SetConsole(false);
  World world;
  world.MakeCurrent();
  DisplayOptions opts;
  opts.headless = true;
  opts.window.width = 100;
  opts.window.height = 100;
  opts.keepLastFrame = true;
  ASSERT_TRUE(Display::Open(world, opts));
  const int hook = TweenManager::AttachToWorld(world);

  auto* cam = GameObject::Create("cam");
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->backgroundColor = Color::Black();
  auto* go = GameObject::Create("box");
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(Texture::Create(1, 1, Color::White()), {}, {0.5f, 0.5f}, 0.5f);
  sr->color = Color::FromBytes(255, 0, 0);
  go->transform()->SetPosition({-3, 0, 0});
  // From x = -3 to 3 in half a second, which is 30 frames.
  Tweens::Move(go->transform(), {3, 0, 0}, 0.5f)->SetEase(Ease::Linear);
  int overlays = 0;
  const int overlay = Display::AddOverlay(0, [&](Renderer& r) {
    if (!r.tracing()) ++overlays;  // drawn, not only looked ahead at
    r.FillRect(Rect(0, 0, 5, 5), Color::FromBytes(0, 0, 255));
  });

  world.Step(40);  // well past the tween's end
  EXPECT_FLOAT_EQ(go->transform()->position().x, 3);
  const Image& frame = Display::lastFrame();
  ASSERT_EQ(frame.width, 100);
  EXPECT_EQ(Color::Byte(frame.GetPixel(80, 50).r), 255);  // world x = 3 is pixel 80
  // World x = 3 at pixel 80 means 10 pixels per unit around the centre at 50, so the box started
  // at pixel 20. No red may be left there.
  EXPECT_EQ(Color::Byte(frame.GetPixel(20, 50).r), 0);
  EXPECT_EQ(Color::Byte(frame.GetPixel(2, 2).b), 255);  // overlay on top
  // One real draw per step, 40 in all.
  EXPECT_EQ(overlays, 40);

  const auto path = (std::filesystem::temp_directory_path() / "vk_frame_hooks.png").string();
  EXPECT_TRUE(Display::SaveScreenshot(path));
  EXPECT_TRUE(std::filesystem::exists(path));
  std::filesystem::remove(path);

  // Scripted keys reach the next frame's Update through the display's input hook.
  struct KeyWatcher : Component {
    int seen = 0;
    void Update() override { seen += Input::GetBackKeyDown() ? 1 : 0; }
  };
  auto* watcher = GameObject::Create("watcher")->AddComponent<KeyWatcher>();
  Input::InjectKey(KeyCode::Escape, true);
  world.Step();
  EXPECT_EQ(watcher->seen, 1);
  world.Step();
  // The key counts as pressed down for one frame only, so the second step adds nothing.
  EXPECT_EQ(watcher->seen, 1);

  // The overlay refers to a local counter, so it goes before the test returns, and the display is
  // closed while its world still exists.
  Display::RemoveOverlay(overlay);
  world.RemoveHook(hook);
  Display::Close();
  EXPECT_FALSE(Display::isOpen());
  TweenManager::KillAll();
  Input::Reset();
}

TEST(FrameHooksTest, TweensRunInTheWorldTheyWereMadeInWithoutWiring) {
  Log::SetConsole(false);
  for (int round = 0; round < 2; ++round) {  // a second world gets its own hook
    World world;
    world.MakeCurrent();
    float v = 0;
    // Made before any AttachToWorld call in this round. 30 frames cover its half second.
    Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1, 0.5f);
    world.Step(30);
    EXPECT_FLOAT_EQ(v, 1) << round;
    const int hook = TweenManager::AttachToWorld(world);
    EXPECT_EQ(TweenManager::AttachToWorld(world), hook);  // once per world: no double speed
    float w = 0;
    Tweens::To<float>([&w] { return w; }, [&w](const float& x) { w = x; }, 1, 1)
        ->SetEase(Ease::Linear);
    world.Step(30);
    // Half of a one second tween after 30 frames. Two hooks would have brought it to 1.
    EXPECT_NEAR(w, 0.5f, 1e-3) << round;
    // The tweens hold references to v and w, which end with this round.
    TweenManager::KillAll();
  }
}

}  // namespace
