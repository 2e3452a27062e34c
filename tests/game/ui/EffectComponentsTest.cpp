/*
 * Checks the small effect components and the hovering label from the outside: sounds through the
 * log, particles through the particle system's own state, and positions through transforms and a
 * camera. Switching an object off and on stands for a new enabling, so setup that must be in place
 * beforehand is done while the object is inactive. The label tests share a scene with a tagged
 * main camera, a label parked away from the origin and a note to follow, and they step the world
 * before reading positions.
 */
#include <gtest/gtest.h>

#include "UiMotionFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "game/core/AudioManager2.h"
#include "game/ui/EffectComponents.h"
#include "game/ui/HoveringText.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

class EffectsTest : public vktest::UiMotionTest {};

TEST_F(EffectsTest, PlayOnEnableWithNothingToPlayDoesNothing) {
  AudioManager2::ResetForTests();
  auto* go = GameObject::Create("quiet");
  go->AddComponent<PlayOnEnable>();
  go->SetActive(false);
  go->SetActive(true);
  // Enabling with nothing to play must not even create the sound service, which the reset above
  // removed.
  EXPECT_FALSE(AudioManager2::HasInstance());
}

TEST_F(EffectsTest, PlayOnEnablePlaysItsOwnSoundEachTime) {
  // With no clips in the content folder the sound service logs the clip it was asked for.
  vktest::TempDir empty;
  // The content path is process-wide, so it is put back at the end. The checks in between are
  // EXPECT ones, which don't return, so a failure still reaches the restore.
  const std::string saved = engine::Paths::ContentPath();
  engine::Paths::SetContentPath(empty.path());
  AudioManager2::ResetForTests();
  auto* go = GameObject::Create("chime");
  // Inactive before the component is added, so soundFx is set by the first enabling. Two enablings
  // follow, hence the two log entries.
  go->SetActive(false);
  go->AddComponent<PlayOnEnable>()->soundFx = "se_bt_ok";
  vktest::LogCapture log;
  go->SetActive(true);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(log.Count("Audio/se_bt_ok"), 2);
  EXPECT_EQ(log.Count("clip resource not found"), 2) << "no other sound";
  engine::Paths::SetContentPath(saved);
}

TEST_F(EffectsTest, PlayOnEnableBurstsItsParticlesEachTime) {
  auto* go = GameObject::Create("sparkle");
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  // Nothing but PlayOnEnable may start the system here, otherwise isPlaying would prove nothing.
  ps->playOnAwake = false;
  ps->Stop(true);
  go->AddComponent<PlayOnEnable>();
  EXPECT_TRUE(ps->isPlaying());
  go->SetActive(false);
  // Stopped again before re-enabling, so a count equal to burstCount has to come from one new
  // burst.
  ps->Stop(true);
  go->SetActive(true);
  EXPECT_EQ(ps->particleCount(), ps->burstCount);
}

TEST_F(EffectsTest, TouchEffectColoursOnlyKnownLanes) {
  auto* go = GameObject::Create("touch");
  auto* fx = go->AddComponent<TouchEffect>();
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  fx->particle = ps;
  fx->colorLane = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
  struct Case {
    int lane;
    Color expected;
  } cases[] = {
      {1, Color(0, 1, 0, 1)},  {3, Color(0, 1, 0, 1)},  // equal to the count: unchanged
      {-1, Color(0, 1, 0, 1)}, {99, Color(0, 1, 0, 1)}, {2, Color(0, 0, 1, 1)},
  };
  // The row order matters: lane 1 sets green, and 3, -1 and 99 must leave that green alone before
  // lane 2 turns it blue.
  for (const Case& c : cases) {
    fx->SetColorId(c.lane);
    EXPECT_EQ(ps->startColor.min, c.expected) << c.lane;
    EXPECT_FALSE(ps->startColor.twoColors);
  }
  fx->particle.reset();
  fx->SetColorId(0);  // no particle system: nothing to colour
}

class HoveringTextTest : public vktest::UiMotionTest {
 protected:
  void SetUp() override {
    UiMotionTest::SetUp();
    engine::Screen::SetSize(100, 200);
    auto* cam = GameObject::Create("Main Camera");
    // The label is never handed this camera, yet the first test expects to find it in viewCamera.
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera_ = cam->AddComponent<engine::Camera>();  // sees x -2.5..2.5, y -5..5
    label_ = GameObject::Create("label");
    label_->transform()->SetPosition({7, 7, 0});
    hover_ = label_->AddComponent<HoveringText>();
    note_ = GameObject::Create("note");
  }
  engine::Camera* camera_ = nullptr;
  GameObject* label_ = nullptr;
  GameObject* note_ = nullptr;
  HoveringText* hover_ = nullptr;
};

TEST_F(HoveringTextTest, WithoutATargetItStaysPut) {
  tw_.Step(3);
  EXPECT_EQ(label_->transform()->position(), Vec3(7, 7, 0));
  EXPECT_EQ(hover_->viewCamera.get(), camera_);
}

TEST_F(HoveringTextTest, FollowsTheNoteAboveItsHeight) {
  note_->transform()->SetPosition({1, 2, 0});
  hover_->setTarget(note_->transform(), 1.5f);
  tw_.Step();
  // With a height of 1.5 the label ends 2 units above the note, at 4 for a note at 2 and at 2 for
  // a note at 0.
  EXPECT_EQ(label_->transform()->position(), Vec3(1, 4, 0));
  note_->transform()->SetPosition({-1, 0, 0});
  tw_.Step();
  EXPECT_EQ(label_->transform()->position(), Vec3(-1, 2, 0));
}

TEST_F(HoveringTextTest, KeptOnScreenItLandsAtTheClampedWorldPoint) {
  hover_->keepOnScreen = true;
  hover_->screenMargin = 0.1f;
  struct Case {
    Vec3 note;
    float vx, vy;  // expected viewport position of the label
  } cases[] = {
      {{0, 0, 0}, 0.5f, 0.6f},      // on screen: just the offset (1 unit = 0.1 of the height)
      {{50, 0, 0}, 0.9f, 0.6f},     // far right: held at the margin
      {{-50, -50, 0}, 0.1f, 0.1f},  // far bottom-left
      {{0, 4.9f, 0}, 0.5f, 0.9f},   // offset would push it off the top
  };
  // A viewport value maps back through the 5 x 10 view: 0.9 across is (0.9 - 0.5) * 5 = 2 in world
  // x. The note at y 4.9 sits at 0.99, the offset makes it 1.09, and the margin holds it at 0.9,
  // which is world y 4.
  for (const Case& c : cases) {
    note_->transform()->SetPosition(c.note);
    hover_->target = note_->transform();
    tw_.Step();
    const Vec3 world = label_->transform()->position();
    const Vec3 vp = camera_->WorldToViewportPoint(world);
    EXPECT_NEAR(vp.x, c.vx, 1e-4) << c.note.x << "," << c.note.y;
    EXPECT_NEAR(vp.y, c.vy, 1e-4) << c.note.x << "," << c.note.y;
    EXPECT_LE(std::fabs(world.x), 2.5f);  // a world position, not viewport units
  }
}

TEST_F(HoveringTextTest, UsesTheGivenCameraWhenTheMainOneIsNotWanted) {
  auto* other = GameObject::Create("ui cam")->AddComponent<engine::Camera>();
  auto* go = GameObject::Create("label2");
  auto* h = go->AddComponent<HoveringText>();
  // Both camera fields are set before the first step, after which the chosen camera is read.
  h->useMainCamera = false;
  h->cameraToUse = other;
  tw_.Step();
  EXPECT_EQ(h->viewCamera.get(), other);
  EXPECT_EQ(h->cameraTransform.get(), other->transform());
}

}  // namespace
