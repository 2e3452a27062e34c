#pragma once
// Debug log with the game's fixed tag after the message. As a component it does nothing.
#include <string>

#include "engine/core/Component.h"

class CustomDebug : public engine::Component {
 public:
  static void Log(const std::string& message);
};
