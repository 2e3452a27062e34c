#pragma once
// The number and boolean texts used across the game.
#include <string>

namespace engine::text {

// Whole number with "," between groups of three ("1,234,567", "-1,234", "0"),
// rounded half away from zero.
std::string FormatThousands(double value);
// "True" / "False".
std::string FormatBool(bool value);
// Shortest text that reads back as the same value: 66.66, 100, 1.5, 1E+20.
std::string FormatFloat(float value);
std::string FormatDouble(double value);

}  // namespace engine::text
