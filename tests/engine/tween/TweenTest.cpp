/*
 * Drives the tween manager by hand, with fixed steps and no frame loop, and checks values and
 * callbacks at known times. Most tests tween a plain float through FloatTween, advance time with
 * Run and compare. Later tests cover sequences, kills, targets that are destroyed, rotation and
 * typed text. The manager is shared by all tests, so the fixture empties it before and after each
 * one. Time comes in two clocks, a scaled and an unscaled one, and Run feeds both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

class TweenTest : public ::testing::Test {
 protected:
  // The manager outlives a single test, so tweens left by an earlier one are killed, and an update
  // with zero time lets the manager run once before the test begins.
  void SetUp() override {
    Log::SetConsole(false);
    world_ = std::make_unique<World>();
    world_->MakeCurrent();
    TweenManager::KillAll();
    TweenManager::Update(0, 0);
  }
  void TearDown() override {
    // Tweens go first, while the world and its objects still exist.
    TweenManager::KillAll();
    TweenManager::Update(0, 0);
    world_.reset();
  }
  // Frames of 1/60 s, both clocks alike unless `scaled` is 0.
  static void Run(float seconds, float scale = 1) {
    // The added half rounds to the nearest frame. 0.45 s must be 27 frames even if the product
    // lands just below 27.
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) TweenManager::Update(scale / 60.0f, 1 / 60.0f);
  }
  // The tween keeps a reference to v, so v must live until the tween has ended or been killed.
  std::shared_ptr<Tweener<float>> FloatTween(float& v, float end, float duration) {
    return Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, end, duration);
  }
  std::unique_ptr<World> world_;
};

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsOnTheEndValue) {
  // Walks the enum by number, so an ease is covered only if its value lies between these two.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const Ease ease = static_cast<Ease>(e);
    EXPECT_FLOAT_EQ(EaseValue(ease, 0), 0) << e;
    EXPECT_FLOAT_EQ(EaseValue(ease, 1), 1) << e;
    // A start other than zero shows that the ease is applied between start and end, not to the end
    // value alone.
    float v = 2;
    FloatTween(v, 7, 0.5f)->SetEase(ease);
    Run(0.5f);
    EXPECT_FLOAT_EQ(v, 7) << "ease " << e;
  }
  struct Mid {
    Ease ease;
    float half;
  } mids[] = {{Ease::Linear, 0.5f},
              {Ease::InQuad, 0.25f},
              {Ease::OutQuad, 0.75f},
              {Ease::InOutQuad, 0.5f},
              {Ease::InCubic, 0.125f}};
  for (const Mid& m : mids) EXPECT_NEAR(EaseValue(m.ease, 0.5f), m.half, 1e-5);
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);  // overshoots backwards first
}

TEST_F(TweenTest, DelayHoldsTheStartThenPlays) {
  float v = 0;
  int starts = 0, completes = 0;
  auto t = FloatTween(v, 10, 1)->SetEase(Ease::Linear)->SetDelay(0.5f);
  t->OnStart([&] { ++starts; })->OnComplete([&] { ++completes; });
  Run(0.45f);
  EXPECT_FLOAT_EQ(v, 0);
  EXPECT_EQ(starts, 0);
  // One second has now passed: half of it was delay and half was play, so the value is halfway.
  Run(0.55f);
  EXPECT_NEAR(v, 5, 1e-3);
  EXPECT_EQ(starts, 1);
  Run(0.5f);
  EXPECT_FLOAT_EQ(v, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t->IsActive());
  // A finished tween must not report completion again.
  Run(1);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStarts) {
  float v = 0;
  FloatTween(v, 10, 1)->SetEase(Ease::Linear)->SetDelay(0.5f);
  v = 6;  // changed before the tween began
  Run(1.0f);
  // Half a second of play from 6 towards 10 gives 8. A start read at creation would give 5.
  EXPECT_NEAR(v, 8, 1e-3);
}

TEST_F(TweenTest, LoopKinds) {
  struct Case {
    LoopType type;
    float at;
    float expected;
  } cases[] = {
      {LoopType::Restart, 1.25f, 0.25f},
      {LoopType::Yoyo, 1.25f, 0.75f},
      {LoopType::Incremental, 1.5f, 1.5f},
      {LoopType::Restart, 3.0f, 1.0f},  // three loops end on the end value
      {LoopType::Yoyo, 2.0f, 0.0f},     // after going back
      {LoopType::Incremental, 3.0f, 3.0f},
  };
  for (const Case& c : cases) {
    // The previous case may still have a running tween that refers to its own v.
    TweenManager::KillAll();
    float v = 0;
    int steps = 0;
    FloatTween(v, 1, 1)->SetEase(Ease::Linear)->SetLoops(3, c.type)->OnStepComplete([&] {
      ++steps;
    });
    Run(c.at);
    EXPECT_NEAR(v, c.expected, 1e-3) << static_cast<int>(c.type) << " at " << c.at;
    // The small addition keeps a whole number of loops from being cut down by one in the cast.
    EXPECT_EQ(steps, static_cast<int>(c.at + 1e-3f));
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  float v = 0;
  bool completed = false;
  auto t = FloatTween(v, 1, 0.25f)->SetLoops(-1)->OnComplete([&] { completed = true; });
  Run(10);
  EXPECT_TRUE(t->IsPlaying());
  EXPECT_FALSE(completed);
  // 10 s at 0.25 s per loop.
  EXPECT_EQ(t->CompletedLoops(), 40);
}

TEST_F(TweenTest, SequencePlaysAppendsInOrderAndJoinsTogether) {
  float a = 0, b = 0, c = 0;
  std::vector<std::string> log;
  auto seq = Tweens::NewSequence();
  // a and b start together, and the shorter b adds no length. The interval runs from 1 to 1.5,
  // where the callback fires and c begins, ending at 2.5.
  seq->Append(FloatTween(a, 1, 1)->SetEase(Ease::Linear)->OnComplete([&] { log.push_back("a"); }))
      .Join(FloatTween(b, 1, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] { log.push_back("b"); }))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("call"); })
      .Append(FloatTween(c, 1, 1)->SetEase(Ease::Linear)->OnComplete([&] { log.push_back("c"); }));
  seq->OnComplete([&] { log.push_back("seq"); });
  EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);
  Run(0.5f);
  EXPECT_NEAR(a, 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(b, 1);
  Run(1.0f);  // t = 1.5: interval just over
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_NEAR(c, 0, 1e-3);
  Run(0.5f);
  EXPECT_NEAR(c, 0.5f, 1e-3);
  Run(0.5f);
  EXPECT_FLOAT_EQ(c, 1);
  // b finishes at 0.5, ahead of a at 1, and the sequence reports after its last child.
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "call", "c", "seq"}));
  EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, LoopingSequenceRestartsChildrenFromTheirStart) {
  float v = 1;
  int calls = 0;
  auto seq = Tweens::NewSequence();
  // One cycle lasts 3 s: up to 2, back to 1, then a pause with the callback at its end.
  seq->Append(FloatTween(v, 2, 1)->SetEase(Ease::Linear))
      .Append(FloatTween(v, 1, 1)->SetEase(Ease::Linear))
      .AppendInterval(1)
      .AppendCallback([&] { ++calls; });
  seq->SetLoops(-1);
  Run(0.5f);
  EXPECT_NEAR(v, 1.5f, 1e-3);
  Run(1.0f);
  EXPECT_NEAR(v, 1.5f, 1e-3);  // on its way back
  Run(1.5f);                   // t = 3: second cycle begins
  EXPECT_EQ(calls, 1);
  Run(0.5f);
  // At t = 3.5 the first child is halfway up again, from 1 and not from where the last cycle left
  // it.
  EXPECT_NEAR(v, 1.5f, 1e-3);
  Run(2.5f);
  // t = 6 is the end of the second cycle.
  EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  struct Case {
    bool complete;
    float value;
    int completes;
  } cases[] = {{false, 5, 0}, {true, 10, 1}};
  for (const Case& c : cases) {
    float v = 0;
    int completes = 0, kills = 0;
    auto t = FloatTween(v, 10, 1)->SetEase(Ease::Linear)->SetId("fade");
    t->OnComplete([&] { ++completes; })->OnKill([&] { ++kills; });
    Run(0.5f);
    EXPECT_EQ(TweenManager::Kill("fade", c.complete), 1);
    EXPECT_NEAR(v, c.value, 1e-3);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(kills, 1);
    Run(1);
    EXPECT_NEAR(v, c.value, 1e-3);
    EXPECT_FALSE(TweenManager::IsTweening("fade"));
  }
}

TEST_F(TweenTest, KillingASequenceStopsItsChildren) {
  float v = 0;
  auto child = FloatTween(v, 10, 1);
  auto seq = Tweens::NewSequence();
  seq->Append(child);
  Run(0.25f);
  seq->Kill();
  // The child is driven by the sequence, so this value must hold once the parent is killed.
  const float at = v;
  Run(1);
  EXPECT_FLOAT_EQ(v, at);
  EXPECT_FALSE(child->IsActive());
}

TEST_F(TweenTest, TweenDiesWithItsTarget) {
  auto* go = GameObject::Create("mover");
  bool completed = false;
  auto t = Tweens::Move(go->transform(), {10, 0, 0}, 1)->OnComplete([&] { completed = true; });
  auto* holder = GameObject::Create("holder");
  auto* sr = holder->AddComponent<SpriteRenderer>();
  auto fade = Tweens::Fade(sr, 0, 1);
  Run(0.5f);
  EXPECT_GT(go->transform()->position().x, 0);
  EXPECT_TRUE(TweenManager::IsTweening(go->transform()));
  // Both targets go in the middle of their tweens. The next updates must drop the tweens without
  // writing to the dead objects and without calling OnComplete.
  Object::DestroyImmediate(go);
  Object::DestroyImmediate(holder);
  Run(1);
  EXPECT_FALSE(t->IsActive());
  EXPECT_FALSE(fade->IsActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, KillTargetWithCompleteLeavesTheEndState) {
  auto* go = GameObject::Create("scaler");
  Tweens::Scale(go->transform(), 3, 1);
  Tweens::LocalMoveY(go->transform(), 4, 1);
  Run(0.1f);
  // The result counts the tweens ended, here the scale and the move. Both jump to their end values
  // though only a tenth of the time has passed.
  EXPECT_EQ(TweenManager::KillTarget(go->transform(), true), 2);
  EXPECT_EQ(go->transform()->localScale(), Vec3(3, 3, 3));
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 4);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTimeScale) {
  float scaled = 0, unscaled = 0;
  FloatTween(scaled, 1, 1)->SetEase(Ease::Linear);
  // Puts this tween on the unscaled clock.
  FloatTween(unscaled, 1, 1)->SetEase(Ease::Linear)->SetUpdate(true);
  int called = 0, calledUnscaled = 0;
  Tweens::DelayedCall(0.5f, [&] { ++called; });
  Tweens::DelayedCall(
      0.5f, [&] { ++calledUnscaled; }, true);
  Run(1, /*scale=*/0);  // game paused
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(unscaled, 1);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(calledUnscaled, 1);
  // The scaled call kept its full wait during the pause and fires after half a second of running
  // time.
  Run(0.5f);
  EXPECT_EQ(called, 1);
}

TEST_F(TweenTest, ZeroLengthTweenAppliesOnTheNextUpdate) {
  float v = 0;
  FloatTween(v, 3, 0);
  // Creating a tween writes nothing, even when its length is zero.
  EXPECT_FLOAT_EQ(v, 0);
  TweenManager::Update(0.016f, 0.016f);
  EXPECT_FLOAT_EQ(v, 3);
}

TEST_F(TweenTest, RotationModes) {
  auto* go = GameObject::Create("spinner");
  Transform* tf = go->transform();
  struct Case {
    float from;
    // An amount to add for LocalAxisAdd, and a target angle for the two Fast modes.
    Vec3 by;
    RotateMode mode;
    // Angles are read back without wrapping at 360: 30 plus a full turn ends at 390, and Fast from
    // 350 to 10 goes forward 20 degrees to 370.
    float mid, end;
  } cases[] = {
      {30, {0, 0, 360}, RotateMode::LocalAxisAdd, 210, 390},
      {350, {0, 0, 10}, RotateMode::Fast, 360, 370},  // the short way, through 0
      {0, {0, 0, 720}, RotateMode::FastBeyond360, 360, 720},
  };
  for (const Case& c : cases) {
    tf->SetLocalEulerAngles({0, 0, c.from});
    Tweens::LocalRotate(tf, c.by, 1, c.mode)->SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(tf->localEulerAngles().z, c.mid, 0.05f);
    Run(0.5f);
    EXPECT_NEAR(tf->localEulerAngles().z, c.end, 0.05f);
  }
}

TEST_F(TweenTest, RotationShakeStaysWithinStrengthAndComesBack) {
  auto* go = GameObject::Create("shaker");
  go->transform()->SetLocalEulerAngles({0, 0, 15});
  auto t = Tweens::ShakeRotation(go->transform(), 1, {0, 0, 70}, 10, 90, true);
  float maxOffset = 0;
  bool moved = false;
  // 60 steps of 1/60 s cover the whole second, so the shake is over after the loop.
  for (int i = 0; i < 60; ++i) {
    TweenManager::Update(1 / 60.0f, 1 / 60.0f);
    const float off = go->transform()->localEulerAngles().z - 15;
    maxOffset = std::max(maxOffset, std::fabs(off));
    moved = moved || std::fabs(off) > 1;
  }
  EXPECT_TRUE(moved);
  // The small margin allows for float rounding.
  EXPECT_LE(maxOffset, 70.001f);
  EXPECT_FALSE(t->IsActive());
  EXPECT_FLOAT_EQ(go->transform()->localEulerAngles().z, 15);
}

TEST_F(TweenTest, TypewriterKeepsTagsAndCharactersWhole) {
  const std::string text = "a<color=#FF0000>bể</color>c";
  // Counts a, b, ể and c. Tags count for nothing, and the three bytes of ể count as one.
  EXPECT_EQ(VisibleCharCount(text), 4);
  struct Case {
    int n;
    const char* shown;
  } cases[] = {
      {0, ""},
      {1, "a<color=#FF0000>"},
      {2, "a<color=#FF0000>b"},
      {3, "a<color=#FF0000>bể</color>"},
      {4, "a<color=#FF0000>bể</color>c"},
      {9, "a<color=#FF0000>bể</color>c"},
  };
  // A tag right behind the last shown character comes with it, so one character already includes
  // the opening tag. A count past the end gives the whole text.
  for (const Case& c : cases) EXPECT_EQ(TypewriterPrefix(text, c.n), c.shown) << c.n;

  auto* go = GameObject::Create("label");
  std::vector<std::string> seen;
  Tweens::Typewriter(
      go, [&](const std::string& s) { seen.push_back(s); }, text, 1);
  Run(0.3f);
  // 0.3 s of four characters per second is 1.2, so one character is shown after the clearing call.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "");  // the label is cleared when typing starts
  EXPECT_EQ(seen[1], "a<color=#FF0000>");
  Run(0.7f);
  EXPECT_EQ(seen.back(), text);
  EXPECT_EQ(seen.size(), 5u);  // one call per newly shown character
  // The first two bytes of "ể" may appear only where the whole letter does. Before it is typed,
  // both searches find nothing.
  for (const std::string& s : seen) EXPECT_EQ(s.find("\xE1\xBB"), s.find("ể"));  // never half
}

TEST_F(TweenTest, TypewriterShowsThePrefixEveryFrameForwardsBackwardsAndOnALongLine) {
  // A 100 KB line of rich text: every frame shows exactly the prefix of its count.
  std::string longLine;
  while (longLine.size() < 100000) longLine += "Chào <color=#33AAFF>em</color>! ";
  for (LoopType loops : {LoopType::Restart, LoopType::Yoyo}) {
    auto* go = GameObject::Create("label");
    std::string shown;
    int calls = 0;
    Tweens::Typewriter(
        go,
        [&](const std::string& s) {
          shown = s;
          ++calls;
        },
        longLine, 2)
        ->SetLoops(2, loops);
    // Two loops of 2 s take 240 frames, so the last 20 run after the end.
    for (int frame = 0; frame < 260; ++frame) {
      Run(1.0f / 60);
      if (frame % 37 != 0) continue;
      // The count is taken from the shown text itself, so the check holds at any speed and in both
      // directions.
      int count = VisibleCharCount(shown);
      ASSERT_EQ(shown, TypewriterPrefix(longLine, count)) << frame;
    }
    EXPECT_GT(calls, 200);
    // Yoyo spends its second loop deleting what it typed and ends empty.
    EXPECT_EQ(shown, loops == LoopType::Restart ? longLine : "");
  }
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensSafely) {
  float v = 0, w = 0;
  auto seq = Tweens::NewSequence();
  // Fires at time zero, while the manager is in the middle of updating this sequence. seq is
  // captured by reference, as a copy would let the sequence keep itself alive through its own
  // callback.
  seq->AppendCallback([&] {
    seq->Kill();
    FloatTween(w, 1, 0.1f);
  });
  seq->Append(FloatTween(v, 1, 1));
  Run(0.5f);
  // The child came after the callback that killed the sequence, so it never got to run.
  EXPECT_FLOAT_EQ(v, 0);
  EXPECT_FLOAT_EQ(w, 1);
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, SequenceRefusesBadChildren) {
  float v = 0;
  auto seq = Tweens::NewSequence();
  auto child = FloatTween(v, 1, 1);
  seq->Append(child).Append(child).Append(nullptr);
  // The repeated child and the null add no length.
  EXPECT_FLOAT_EQ(seq->Duration(), 1);
  auto endless = FloatTween(v, 1, 0.5f)->SetLoops(-1);
  seq->Append(endless);
  // The endless tween adds just one 0.5 s cycle, which keeps the sequence's length finite.
  EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);
}

}  // namespace
