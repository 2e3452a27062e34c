#pragma once
// A manual-clock world with a screen of a known size, an event system and scripted touches.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

class UiFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 400, kHeight = 800;

  void SetUp() override {
    engine::Screen::SetSize(kWidth, kHeight);
    engine::Input::Reset();
    tweenHook_ = engine::TweenManager::AttachToWorld(tw_.world());
    // Scripted input reaches the game at the start of the next frame, as polled events do.
    inputHook_ = tw_->AddHook(engine::FramePhase::BeginFrame, [] { engine::Input::BeginFrame(); });
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  }
  void TearDown() override {
    engine::TweenManager::KillAll();
    tw_->RemoveHook(tweenHook_);
    tw_->RemoveHook(inputHook_);
    engine::Input::Reset();
  }

  engine::ui::Canvas* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
    auto* c = engine::ui::CreateUiObject(name)->AddComponent<engine::ui::Canvas>();
    c->sortingOrder = sortingOrder;
    c->UpdateRoot();
    return c;
  }
  // A child element with a point anchor at the parent's centre.
  static engine::GameObject* MakeBox(const std::string& name, engine::Transform* parent,
                                     engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject* go = engine::ui::CreateUiObject(name, parent);
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
  }
  // One frame with a touch in the given phase.
  void Frame(engine::TouchPhase phase, engine::Vec2 pos, int finger = 0) {
    engine::Input::InjectTouch(finger, phase, pos);
    tw_.Step();
  }
  void Idle(int frames = 1) { tw_.Step(frames); }
  void Tap(engine::Vec2 pos) {
    Frame(engine::TouchPhase::Began, pos);
    Frame(engine::TouchPhase::Ended, pos);
    Idle();
  }
  // Presses at `from`, moves in even steps to `to`, releases there.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
    Frame(engine::TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i)
      Frame(engine::TouchPhase::Moved, engine::Vec2::Lerp(from, to, static_cast<float>(i) / steps));
    Frame(engine::TouchPhase::Ended, to);
  }

  vktest::TestWorld tw_;
  int tweenHook_ = 0;
  int inputHook_ = 0;
};
