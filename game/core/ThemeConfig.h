#pragma once
// A named colour list kept as data; nothing in the game reads it yet.
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct ColorTheme {
  std::string name;
  engine::Color color;
};

struct ThemeConfig {
  std::vector<ColorTheme> listColor;
};
