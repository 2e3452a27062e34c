#pragma once
// The loading overlay shown over scene changes, advertisements and song starts. Made on
// demand from the "AlphaLoadingCanvas" template and kept across scenes; its background fades
// in over 0.5 s and blocks touches, and it removes itself 0.5 s after it is ended.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class AlphaLoading : public engine::Component {
 public:
  static constexpr const char* kTemplate = "AlphaLoadingCanvas";
  static constexpr float kFadeTime = 0.5f;

  int maxTimeDestroy = 999999;
  engine::Ref<engine::ui::Text> loadingText;
  engine::Ref<engine::ui::Image> bg;
  int progress = 0;
  std::string percentSuffix = "%";
  float elapsed = 0;

  // The live overlay, created from the template when there is none (null when it is missing).
  static AlphaLoading* Instance();
  static bool HasInstance() { return static_cast<bool>(instance_); }

  void StartLoading();
  void EndLoading();
  bool isEnding() const { return ending_; }

  void Awake() override;
  // A StartLoading made before the first frame (right after Instance) is not undone.
  void Start() override {
    if (!loadingStarted_) Reset();
  }
  void Update() override;

 private:
  void Reset();
  void End();
  void FadeTo(float alpha, float duration);
  engine::Routine RemoveLater();

  static inline engine::Ref<AlphaLoading> instance_;
  engine::RoutineHandle removal_;
  engine::TweenPtr fade_;
  bool ending_ = false;
  bool loadingStarted_ = false;
};
