/*
 * Gives motion tests a fixed random seed and a tween manager that starts empty, is driven by the
 * world's frames and is unhooked before the world goes.
 */
#pragma once
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"

namespace vktest {

// A test world whose frames also run the tweens.
class UiMotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    engine::Random::InitState(1234);
    engine::TweenManager::KillAll();
    hook_ = engine::TweenManager::AttachToWorld(tw_.world());
  }
  void TearDown() override {
    tw_->RemoveHook(hook_);
    engine::TweenManager::KillAll();
    engine::TweenManager::Update(0, 0);
  }
  // Adding a half rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20.
  void Run(float seconds) { tw_.Step(static_cast<int>(seconds * 60 + 0.5f)); }

  TestWorld tw_;
  int hook_ = 0;
};

}  // namespace vktest
