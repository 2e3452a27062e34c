/*
 * Keeps one loading overlay alive across scenes and drives its fade, percentage and removal.
 * Instance creates it on demand, StartLoading resets the count and fades it in, and Update
 * advances the count until EndLoading or the time-out calls End. End fades it out while a routine
 * waits equally long before destroying the object. Until then the same overlay can be started
 * again.
 */
#include "game/core/AlphaLoading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/FakeProgress.h"

AlphaLoading* AlphaLoading::Instance() {
  if (!instance_) {
    engine::GameObject* go = engine::Resources::Instantiate(kTemplate);
    if (!go) return nullptr;
    engine::Object::DontDestroyOnLoad(go);
    // Awake may already have claimed the instance during Instantiate; the lookup covers a template
    // whose component has not woken, inactive children included.
    if (!instance_) instance_ = go->GetComponentInChildren<AlphaLoading>(true);
  }
  return instance_.get();
}

void AlphaLoading::Awake() {
  if (instance_ && instance_.get() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  instance_ = this;
}

void AlphaLoading::Reset() {
  progress = 0;
  if (loadingText) loadingText->SetText(FakeProgress::Label(progress, percentSuffix));
  elapsed = 0;
  FadeTo(0, 0);
}

void AlphaLoading::StartLoading() {
  // A start while an end is pending keeps this overlay up for the next load.
  if (removal_.valid()) StopRoutine(removal_);
  removal_ = {};
  ending_ = false;
  loadingStarted_ = true;
  // Reset puts the alpha at 0 at once, so the fade in begins from transparent even when a fade out
  // was halfway.
  Reset();
  FadeTo(1, kFadeTime);
}

void AlphaLoading::EndLoading() {
  End();
}

void AlphaLoading::End() {
  FadeTo(0, kFadeTime);
  progress = 100;
  ending_ = true;
  // Ending twice restarts the 0.5 s wait instead of leaving two removals running.
  if (removal_.valid()) StopRoutine(removal_);
  removal_ = StartRoutine(RemoveLater());
}

engine::Routine AlphaLoading::RemoveLater() {
  co_await engine::WaitForSeconds(kFadeTime);
  engine::Object::Destroy(gameObject());
}

void AlphaLoading::FadeTo(float alpha, float duration) {
  // The old tween must go first, or two of them would write the alpha in the same frames.
  if (fade_) fade_->Kill();
  fade_ = nullptr;
  engine::ui::Image* image = bg.get();
  if (!image) return;
  // The count fades with its backdrop, or it would stand alone over the screen under it.
  engine::Ref<engine::ui::Text> label = loadingText;
  if (duration <= 0) {
    image->SetAlpha(alpha);
    if (label) label->color.a = alpha;
    return;
  }
  engine::Ref<engine::ui::Image> ref(image);
  fade_ = engine::Tweens::To<float>([ref] { return ref ? ref->alpha() : 0.0f; },
                                    [ref, label](const float& a) {
                                      if (ref) ref->SetAlpha(a);
                                      if (label) label->color.a = a;
                                    },
                                    alpha, duration);
  fade_->SetTarget(ref);
}

void AlphaLoading::Update() {
  progress = FakeProgress::Step(progress);
  if (loadingText) loadingText->SetText(FakeProgress::Label(progress, percentSuffix));
  elapsed += engine::Time::deltaTime();
  // Only the first time-out ends it; ending again every frame would keep restarting the removal.
  if (elapsed > static_cast<float>(maxTimeDestroy) && !ending_) End();
}
