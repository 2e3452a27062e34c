#pragma once
// The song list screen's way back to the mode selection, behind the loading overlay.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/World.h"

class LevelSelectBack : public engine::Component {
 public:
  static constexpr const char* kBackScene = "ModeSelect";

  void Start() override;
  void OnBackButtonClick();

 private:
  std::shared_ptr<engine::AsyncOperation> loading_;
};
