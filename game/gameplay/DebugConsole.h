#pragma once
// Runs debug console lines ("kc 0", "cw 2") through the command table: the
// lines given on the command line, once the scene has started.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class DebugConsole : public engine::Component {
 public:
  std::vector<std::string> pending;

  void Awake() override;
  void Update() override;
  // One line; false (logged) when it was refused.
  static bool Run(const std::string& line);
};
