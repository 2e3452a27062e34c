/*
 * Shows a simulated percentage while scenes change. StartLoading resets and shows the overlay,
 * Update advances the number each frame, and EndLoading hides it through a delayed routine whose
 * handle lets either call cancel an earlier hide.
 */
#include "game/core/SceneLoading.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/core/FakeProgress.h"

SceneLoading* SceneLoading::Instance() {
  if (!instance_) {
    engine::GameObject* go = engine::Resources::Instantiate(kTemplate);
    if (!go) return nullptr;
    engine::Object::DontDestroyOnLoad(go);
    // Awake may already have set the instance during Instantiate; the search covers the case where
    // it has not.
    if (!instance_) instance_ = go->GetComponentInChildren<SceneLoading>(true);
    if (instance_) instance_->EndLoading();
  }
  return instance_.get();
}

void SceneLoading::Awake() {
  if (!instance_) instance_ = this;
}

void SceneLoading::Start() {
  if (loadingText) loadingText->SetText(FakeProgress::Label(progress, percentSuffix));
}

void SceneLoading::StartLoading() {
  // A pending hide from the last end must not hide this new load.
  if (hide_.valid()) StopRoutine(hide_);
  hide_ = {};
  progress = 0;
  if (loadingText) loadingText->SetText("0" + percentSuffix);
  SetShown(true);
}

void SceneLoading::EndLoading() {
  progress = 100;
  // Restarting the routine makes the delay count from the latest end.
  if (hide_.valid()) StopRoutine(hide_);
  hide_ = StartRoutine(HideLater());
}

engine::Routine SceneLoading::HideLater() {
  co_await engine::WaitForSeconds(kHideDelay);
  SetShown(false);
}

void SceneLoading::SetShown(bool on) {
  if (bg) bg->SetActive(on);
  if (content) content->SetActive(on);
}

void SceneLoading::Update() {
  progress = FakeProgress::Step(progress);
  if (loadingText) loadingText->SetText(FakeProgress::Label(progress, percentSuffix));
}
