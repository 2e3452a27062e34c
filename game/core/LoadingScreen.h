#pragma once
// The start-up scene's loader: loads "Main" in the background, shows the progress on a fill
// bar and a percentage, and after a while asks the player to turn the network on.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LoadingScreen : public engine::Component {
 public:
  static constexpr const char* kNextScene = "Main";

  engine::Ref<engine::ui::Image> fill;
  engine::Ref<engine::ui::Text> percentText;
  float minFillWidth = 76.86f;
  float maxFillWidth = 634.32f;
  float elapsed = 0;

  void Start() override;
  void Update() override;
  // What the label shows for a load progress p (0..1) after `seconds`.
  static std::string LabelFor(float p, float seconds);
  // The background load of the next scene (empty before the first frame).
  const std::shared_ptr<engine::AsyncOperation>& operation() const { return operation_; }

 private:
  std::shared_ptr<engine::AsyncOperation> operation_;
};
