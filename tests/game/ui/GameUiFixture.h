/*
 * Gives window and input tests a screen they can drive frame by frame. SetUp clears the static
 * managers, hooks tweens and input into the world and loads an empty scene; a derived test then
 * calls MakeScreen, which builds the objects and links controller and manager to each other. After
 * that PressKey and Tap inject input and step the frames in which it is handled.
 */
#pragma once
// A screen on the manual clock: canvas, event system, scene controller, window manager and
// toast holder, with the shared UI templates registered and the run-wide services fresh.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/SceneControllerBase.h"
#include "game/ui/BackKeyManager.h"
#include "game/ui/PopupWindowManager.h"
#include "game/ui/Toast.h"
#include "game/ui/TouchGuardManager.h"
#include "game/ui/UiTemplates.h"

class GameUiFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 1136;

  void SetUp() override {
    engine::Screen::SetSize(kWidth, kHeight);
    engine::Input::Reset();
    ToastManager::ResetForTests();
    TouchGuardManager::ResetForTests();
    BackKeyManager::ResetForTests();
    // Process-wide state like the managers above; anything left over would leak from one test into
    // the next.
    SceneControllerBase::ClearHistoryForTests();
    tweens_ = engine::TweenManager::AttachToWorld(tw_.world());
    tw_->AddHook(engine::FramePhase::BeginFrame, [] { engine::Input::BeginFrame(); });
    RegisterUiTemplates(tw_.world());
    // The scene builds nothing itself; its objects come from MakeScreen.
    tw_->RegisterScene("Screen", [] {});
    tw_->LoadSceneNow("Screen");
  }
  void TearDown() override {
    // Running tweens go first, while the hook that drives them is still in place.
    engine::TweenManager::KillAll();
    tw_->RemoveHook(tweens_);
    engine::Input::Reset();
  }

  // Builds the screen; extra window templates go into the manager's list.
  void MakeScreen(std::vector<PopupWindowTemplate> templates = {}) {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine::GameObject* root = engine::ui::CreateUiObject("Canvas");
    canvas = root->AddComponent<engine::ui::Canvas>();
    root->AddComponent<engine::ui::CanvasScaler>();
    controller = engine::GameObject::Create("Controller")->AddComponent<SceneControllerBase>();
    engine::GameObject* windows = engine::ui::CreateUiObject("Windows", root->transform());
    dynamic_cast<engine::RectTransform*>(windows->transform())->StretchToParent();
    manager = root->AddComponent<PopupWindowManager>();
    // The links between manager and controller run both ways and must be complete before the step
    // below starts the controller.
    manager->sceneController = controller;
    manager->popupWindownParentTransform = windows->transform();
    manager->popupWindowTemplateList = std::move(templates);
    controller->SetPopupWindowManager(manager);
    engine::GameObject* holder = engine::ui::CreateUiObject("ToastHolder", root->transform());
    dynamic_cast<engine::RectTransform*>(holder->transform())->StretchToParent();
    holder->AddComponent<ToastHolder>();
    tw_.Step();  // the controller starts and initializes the manager
  }

  // Down and up get a frame each, so the press and the release are both seen.
  void PressKey(engine::KeyCode key) {
    engine::Input::InjectKey(key, true);
    tw_.Step();
    engine::Input::InjectKey(key, false);
    tw_.Step();
  }
  // Tap at a point in screen pixels from the bottom-left.
  void Tap(engine::Vec2 pos) {
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, pos);
    tw_.Step();
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, pos);
    tw_.Step();
    tw_.Step();
  }
  // Screen centre of a UI element.
  static engine::Vec2 CentreOf(engine::Component* c) {
    // Brings the layout up to date first, so the centre is right even for an element created in
    // this frame.
    engine::ui::Canvas::ForceUpdateCanvases();
    return engine::ui::WorldRectOf(dynamic_cast<engine::RectTransform*>(c->transform())).center();
  }

  vktest::TestWorld tw_;
  int tweens_ = 0;
  // These three stay null until MakeScreen has run.
  engine::ui::Canvas* canvas = nullptr;
  SceneControllerBase* controller = nullptr;
  PopupWindowManager* manager = nullptr;
};
