/*
 * Runs the motion components on the test clock and compares scale, position, angle or picture at
 * chosen moments. A typical test sets an object up, sometimes while inactive so that fields are in
 * place before the first enabling, then advances by seconds or single frames and reads the
 * transform. Random motions are checked against their limits, or by seeding the shared generator
 * so that the draws are known in advance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiMotionFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "game/ui/ImageMotion.h"
#include "game/ui/MotionLoops.h"
#include "game/ui/ShowAnimation.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class MotionTest : public vktest::UiMotionTest {};

// The layout scale of 2 has to be remembered from before the first hiding. Disabling puts the
// scale at zero, so reading it again on the second enabling would make the panel grow back to
// nothing.
TEST_F(MotionTest, ZoomOutIsHiddenAtZeroAndGrowsBackOnEachEnabling) {
  auto* go = engine::ui::CreateUiObject("panel");
  go->transform()->SetLocalScale({2, 2, 1});
  go->AddComponent<ShowAnimation>();  // created active: hidden, then shown
  EXPECT_EQ(go->transform()->localScale(), Vec3(0, 0, 0));
  Run(0.25f);
  EXPECT_GT(go->transform()->localScale().x, 0.5f);
  Run(0.25f);
  EXPECT_EQ(go->transform()->localScale(), Vec3(2, 2, 1));
  go->SetActive(false);
  EXPECT_EQ(go->transform()->localScale(), Vec3(0, 0, 0));
  go->SetActive(true);
  Run(0.5f);
  EXPECT_EQ(go->transform()->localScale(), Vec3(2, 2, 1));
}

TEST_F(MotionTest, ZoomInStartsLargeAndShrinksToTheLayoutScale) {
  auto* go = GameObject::Create("title");
  // Keeps the component asleep until its type is chosen, since the hidden scale of 5 is applied as
  // soon as it is enabled.
  go->SetActive(false);
  go->AddComponent<ShowAnimationTranform>()->showAnimType = ShowAnimType::ZOOM_IN;
  go->SetActive(true);  // created now: hidden, then the show starts
  EXPECT_EQ(go->transform()->localScale(), Vec3(5, 5, 5));
  Run(0.5f);
  EXPECT_EQ(go->transform()->localScale(), Vec3(1, 1, 1));
}

// Each move starts 3000 units away on one axis and is back at the layout position (10, 20) after
// half a second.
TEST_F(MotionTest, MovesComeBackToTheLayoutPositionOnOneAxis) {
  struct Case {
    ShowAnimType type;
    bool ui;
    Vec2 hidden;
  } cases[] = {
      {ShowAnimType::MOVE_FROM_BOTTOM, true, {10, 20 - 3000}},
      {ShowAnimType::MOVE_FROM_BOTTOM, false, {10, 20 - 3000}},
      {ShowAnimType::MOVE_FROM_TOP, true, {10, 20 + 3000}},
      {ShowAnimType::MOVE_FROM_LEFT, false, {10 - 3000, 20}},
      {ShowAnimType::MOVE_FROM_RIGHT, true, {10 + 3000, 20}},
  };
  for (const Case& c : cases) {
    GameObject* go = c.ui ? engine::ui::CreateUiObject("ui") : GameObject::Create("obj");
    go->SetActive(false);
    // UI objects are placed by anchored position and plain ones by local position, so the check
    // reads whichever applies.
    auto pos = [&]() -> Vec2 {
      if (c.ui) return dynamic_cast<engine::RectTransform*>(go->transform())->anchoredPosition();
      return go->transform()->localPosition().xy();
    };
    if (c.ui)
      dynamic_cast<engine::RectTransform*>(go->transform())->SetAnchoredPosition({10, 20});
    else
      go->transform()->SetLocalPosition({10, 20, 0});
    ShowAnimationBase* show =
        c.ui ? static_cast<ShowAnimationBase*>(go->AddComponent<ShowAnimation>())
             : go->AddComponent<ShowAnimationTranform>();
    show->showAnimType = c.type;
    go->SetActive(true);
    EXPECT_EQ(pos(), c.hidden) << static_cast<int>(c.type) << (c.ui ? " ui" : "");
    Run(0.25f);
    const Vec2 mid = pos();
    // Halfway through, the axis that doesn't move must still hold its layout value.
    EXPECT_TRUE(mid.x == 10 || mid.y == 20);  // one axis only
    Run(0.25f);
    EXPECT_EQ(pos(), Vec2(10, 20)) << static_cast<int>(c.type) << (c.ui ? " ui" : "");
  }
}

TEST_F(MotionTest, ShakeLeavesTheRotationWhereItWas) {
  auto* go = GameObject::Create("badge");
  go->transform()->SetLocalEulerAngles({0, 0, 5});
  go->AddComponent<ShowAnimationTranform>()->showAnimType = ShowAnimType::SHAKE;
  Run(0.5f);
  // The shake must end at the 5 degrees it began with, not at zero.
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 5, 1e-4);
}

TEST_F(MotionTest, ScaleInOutPulsesForever) {
  auto* go = GameObject::Create("pulse");
  auto* p = go->AddComponent<ScaleInOut>();
  p->time = 0.5f;
  p->delayTime = 0.5f;
  p->scale = 2;
  // One cycle is 0.5 s up, 0.5 s back and 0.5 s of rest. The reads fall at 0.5 s (scale 2), 1.0 s
  // (scale 1) and 2.0 s, where the second cycle peaks.
  Run(0.5f);
  EXPECT_NEAR(go->transform()->localScale().x, 2, 1e-3);
  Run(0.5f);
  EXPECT_NEAR(go->transform()->localScale().x, 1, 1e-3);
  Run(1.0f);  // rest, then the next cycle begins
  EXPECT_NEAR(go->transform()->localScale().x, 2, 1e-2);
}

TEST_F(MotionTest, RotationLoopTurnsLinearlyFromTheCurrentAngle) {
  auto* go = GameObject::Create("disc");
  go->transform()->SetLocalEulerAngles({0, 0, 30});
  go->AddComponent<RotationLoop>()->timePerLoop = 2;
  Run(1);
  // A turn in 2 s is 180 degrees per second, so one second takes 30 to 210.
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 210, 0.1f);
}

TEST_F(MotionTest, ShakeRandomWaitsItsDrawnDelayAndDiesWithTheComponent) {
  auto* go = GameObject::Create("bell");
  auto* s = go->AddComponent<ShakeRandom>();
  s->minTime = 1;
  s->maxTime = 2;
  // The delay is drawn by the time this first frame is over, after the limits above were set.
  tw_.Step();
  EXPECT_GE(s->shakeDelay(), 1);
  EXPECT_LE(s->shakeDelay(), 2);
  EXPECT_TRUE(engine::TweenManager::IsTweening(s));
  // Stops just short of the drawn delay, where the angle must still be zero; the next 0.3 s carry
  // it past the start of the shake.
  Run(s->shakeDelay() - 0.1f);
  EXPECT_FLOAT_EQ(go->transform()->localEulerAngles().z, 0);
  Run(0.3f);
  EXPECT_NE(go->transform()->localEulerAngles().z, 0);
  engine::Object::DestroyImmediate(s);
  // The shake is registered under the component, so destroying that component must leave no tween
  // running.
  EXPECT_EQ(engine::TweenManager::ActiveCount(), 0);
}

TEST_F(MotionTest, MovingLoopDrawsANewPhaseOnEachEnablingAndStaysInRange) {
  auto* go = GameObject::Create("cloud");
  auto* m = go->AddComponent<MovingLoop>();
  go->transform()->SetPosition({0, 4, 1});
  const float firstPhase = m->phase();
  // Enabling may flip the sign of the speed at random, so its size alone is compared.
  const float firstSpeed = std::fabs(m->speed);
  tw_.Step(30);
  const float x = go->transform()->position().x;
  EXPECT_LE(std::fabs(x), 3.0001f);
  // The position can be recomputed from the current time through XAt, so it doesn't depend on how
  // many frames led there.
  EXPECT_NEAR(x, m->XAt(engine::Time::time()), 1e-4);
  EXPECT_FLOAT_EQ(go->transform()->position().y, 4);
  EXPECT_FLOAT_EQ(go->transform()->position().z, 1);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_NE(m->phase(), firstPhase);
  EXPECT_FLOAT_EQ(std::fabs(m->speed), firstSpeed);

  auto* ui = engine::ui::CreateUiObject("ui-cloud");
  auto* mu = ui->AddComponent<MovingLopUI>();
  mu->speed = 0;  // a still element must not turn into NaN
  tw_.Step();
  EXPECT_FALSE(
      std::isnan(dynamic_cast<engine::RectTransform*>(ui->transform())->anchoredPosition().x));
}

TEST_F(MotionTest, MovingLoopTurnsItsDirectionByTheSecondDraw) {
  // Each enabling draws r1 (the phase) then r2: above one half keeps the direction, else
  // reverses it. The seeds give both outcomes.
  bool kept = false, reversed = false;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    // Seeded twice: here to read the two draws in advance, and again just before the enabling so
    // that the component gets the same two.
    engine::Random::InitState(seed);
    const float r1 = engine::Random::value();
    const float r2 = engine::Random::value();
    auto* go = GameObject::Create("cloud");
    // Inactive while speed is set to 2, so the enabling below works with that value.
    go->SetActive(false);
    auto* m = go->AddComponent<MovingLoop>();
    m->speed = 2;
    engine::Random::InitState(seed);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(m->speed, r2 > 0.5f ? 2.0f : -2.0f) << "seed " << seed;
    // The phase is the first draw divided by the speed before any reversal: r1 / 2 even when the
    // speed ends at -2.
    EXPECT_FLOAT_EQ(m->phase(), r1 / 2.0f) << "seed " << seed;
    (r2 > 0.5f ? kept : reversed) = true;
    engine::Object::DestroyImmediate(go);
  }
  // Guards the test itself: seeds that all fell on one side would leave the other branch untried.
  EXPECT_TRUE(kept && reversed);
}

TEST_F(MotionTest, ImageAnimateShowsEachPictureAfterItsTimeAndKeepsTheLast) {
  auto* go = engine::ui::CreateUiObject("anim");
  auto* image = go->AddComponent<engine::ui::Image>();
  auto* anim = go->AddComponent<ImageAnimate>();
  auto tex = engine::Texture::Create(1, 1);
  // The four sprites share one texture, so they are told apart by the sprite itself.
  for (int i = 0; i < 4; ++i) anim->spriteList.push_back(engine::Sprite::Create(tex));
  anim->timeChange = 0.1f;
  anim->isLoop = false;
  // Gives the index of the picture on show, or -1 while it is none of the list.
  auto shown = [&] {
    for (int i = 0; i < 4; ++i)
      if (image->sprite == anim->spriteList[static_cast<size_t>(i)]) return i;
    return -1;
  };
  tw_.Step(6);  // 0.1 s: not yet (strictly more than timeChange)
  EXPECT_EQ(shown(), -1);
  tw_.Step(1);
  EXPECT_EQ(shown(), 0);
  // Six frames are enough this time because the surplus over 0.1 s is carried on; counting from
  // zero would need seven again. The changes fall on frames 7, 13, 19 and 25.
  tw_.Step(6);
  EXPECT_EQ(shown(), 1);
  tw_.Step(12);
  EXPECT_EQ(shown(), 3);
  EXPECT_FALSE(anim->isPlaying());
  tw_.Step(30);
  EXPECT_EQ(shown(), 3);
  anim->Play();
  tw_.Step(7);
  EXPECT_EQ(shown(), 0);
  anim->Stop();
  // Stopping early jumps straight to the last picture.
  EXPECT_EQ(shown(), 3);

  auto* empty = engine::ui::CreateUiObject("empty")->AddComponent<ImageAnimate>();
  empty->Stop();  // no pictures: nothing to show, nothing breaks
  tw_.Step();
}

TEST_F(MotionTest, ImageScaleTickPulsesOnEachBeat) {
  auto* go = GameObject::Create("speaker");
  go->transform()->SetLocalScale({1, 1, 1});
  auto* tick = go->AddComponent<ImageScaleTick>();
  tick->scale = {1.5f, 1.2f};
  tick->time = 0.25f;
  tw_.Step();
  tick->Tick(120);
  // The tick writes the scale anew from x and y at 1, and z drops from 1 to 0.
  EXPECT_EQ(go->transform()->localScale(), Vec3(1, 1, 0));
  Run(0.25f);
  EXPECT_NEAR(go->transform()->localScale().x, 1.5f, 1e-3);
  EXPECT_NEAR(go->transform()->localScale().y, 1.2f, 1e-3);
  Run(0.3f);
  EXPECT_NEAR(go->transform()->localScale().x, 1, 1e-3);
}

TEST_F(MotionTest, ParallaxFollowsTheBackgroundByTheMultiplier) {
  auto* bg = GameObject::Create("background");
  auto* layer = GameObject::Create("far");
  auto* p = layer->AddComponent<ParallaxBackground>();
  p->parallaxEffectMultiplier = 0.5f;
  p->followTarget = bg->transform();
  // Lets the layer take the background's starting point before it moves; the later shift of 4
  // times 0.5 then gives 2.
  tw_.Step();
  bg->transform()->SetPosition({4, 0, 0});
  tw_.Step(3);
  EXPECT_NEAR(layer->transform()->position().x, 2, 1e-3);

  vktest::LogCapture log;
  // With no target set, the component reports the problem in the log and the frame still
  // completes.
  GameObject::Create("lonely")->AddComponent<ParallaxBackground>();
  tw_.Step();
  EXPECT_TRUE(log.Contains("no background to follow"));
}

}  // namespace
