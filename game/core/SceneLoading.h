#pragma once
// The scene controller's overlay: made once from "SceneLoadingCanvas", kept for the run,
// shown when a scene change starts and hidden 0.2 s after the next scene's controller starts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

class SceneLoading : public engine::Component {
 public:
  static constexpr const char* kTemplate = "SceneLoadingCanvas";
  static constexpr float kHideDelay = 0.2f;

  engine::Ref<engine::ui::Text> loadingText;
  engine::Ref<engine::GameObject> bg;
  engine::Ref<engine::GameObject> content;
  int progress = 0;
  std::string percentSuffix = "%";

  // Created (and ended at once, so it starts hidden) on first use; null when the template is
  // missing.
  static SceneLoading* Instance();
  static bool HasInstance() { return static_cast<bool>(instance_); }

  void StartLoading();
  void EndLoading();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetShown(bool on);
  engine::Routine HideLater();

  static inline engine::Ref<SceneLoading> instance_;
  engine::RoutineHandle hide_;
};
