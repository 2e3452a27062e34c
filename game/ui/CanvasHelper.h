#pragma once
// On each screen's UI root: keeps the child panel "SafeArea" inside the device's safe area
// and reports resolution changes. The first live instance does the watching for all.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class CanvasHelper : public engine::Component {
 public:
  static inline engine::Event<> onOrientationChange;
  static inline engine::Event<> onResolutionChange;

  static bool isLandscape() { return isLandscape_; }
  static engine::Vec2 GetCanvasSize();
  static engine::Vec2 GetSafeAreaSize();
  static const std::vector<engine::Ref<CanvasHelper>>& instances() { return instances_; }
  // Forgets the shared state (a fresh run).
  static void ResetForTests();

  void Awake() override;
  void Start() override { ApplySafeArea(); }
  void Update() override;
  void OnDestroy() override;
  void ApplySafeArea();

  engine::ui::Canvas* canvas() const { return canvas_.get(); }
  engine::RectTransform* safeAreaTransform() const { return safeAreaTransform_.get(); }

 private:
  static void ResolutionChanged(engine::Vec2 resolution);
  static void SafeAreaChanged(engine::Rect area);

  engine::Ref<engine::ui::Canvas> canvas_;
  engine::Ref<engine::RectTransform> rectTransform_;
  engine::Ref<engine::RectTransform> safeAreaTransform_;

  static inline std::vector<engine::Ref<CanvasHelper>> instances_;
  static inline bool isLandscape_ = false;
  static inline bool screenChangeVarsInitialized_ = false;
  static inline engine::Vec2 lastResolution_;
  static inline engine::Rect lastSafeArea_;
};

// Chooses once whether the UI fits the screen's width (0) or height (1), so the portrait
// design always fits.
class CanvasScaleMatchModifier : public engine::Component {
 public:
  engine::Vec2 designSize{640, 1137.7778f};
  float lastScreenWidth = 0;

  void Awake() override { UpdateMatch(); }
  void UpdateMatch();
  // The match for a screen of this size.
  static float MatchFor(engine::Vec2 screen, engine::Vec2 design);
  static engine::Vec2 GetScreenSize();

 private:
  engine::Ref<engine::ui::CanvasScaler> scaler_;
};

// Move a header down / a footer up on notched phones; on this platform there are none.
class IphoneXTop : public engine::Component {
 public:
  static constexpr const char* kHeaderTemplate = "CanvasHeaderIphoneX";
  engine::Ref<engine::RectTransform> canvas;
  bool isCreateHeader = true;
  void Start() override;
};

class IphoneXBottom : public engine::Component {
 public:
  static constexpr float kFooterLift = 30;
  void Start() override;
};
