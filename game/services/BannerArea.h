#pragma once
// The screen strip kept clear for the network banner at the bottom. The ad manager writes the
// banner's shape here; the area grows to the banner's height and lifts the panels above it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class BannerArea : public engine::Component {
 public:
  // The banner's height divided by its width in pixels; 0 while no banner shows.
  static inline float heightDevideWidth = 0;
  static inline engine::Ref<BannerArea> ins;

  // Panels that sit just above the banner.
  std::vector<engine::Ref<engine::RectTransform>> listReposition;
  float appliedRatio = -1;

  void Awake() override;
  void Update() override;
  void Show();
  void Hide();

  // The banner's height in the enclosing canvas's units for the current ratio.
  float BannerHeight() const;

 private:
  void Relayout();
};
