#pragma once
// A bar whose width shows a fraction, never narrower than minWidth; optionally remembered in
// the stored preferences under saveName (the object's name when empty).
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

class ProgressBar : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> progressBar;
  float progressWidth = 1080;
  float minWidth = 60;
  float animateTime = 2;
  bool isSaveLastValue = false;
  std::string saveName;
  float currentValue = 0;

  void Start() override;
  void UpdateProgressStar(float value, bool animate);
  void SaveProgress();
  // The width shown for a value.
  float WidthFor(float value) const;
};
