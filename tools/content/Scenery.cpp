#include "tools/content/Scenery.h"

namespace vkc {

const std::vector<SceneryLook>& Sceneries() {
  static const std::vector<SceneryLook> list = {
      {"classroom",
       {0.96, 0.9, 0.78},
       {0.9, 0.8, 0.62},
       {0.55, 0.38, 0.24},
       {{"speaker_left", -5.2, -1.6, "bounce"},
        {"speaker_right", 5.2, -1.6, "bounce"},
        {"clock", 0, 2.6, "pulse"}}},
      {"rooftop",
       {0.12, 0.1, 0.3},
       {0.55, 0.25, 0.4},
       {0.25, 0.25, 0.28},
       {{"amp_left", -5.0, -1.5, "bounce"},
        {"amp_right", 5.0, -1.5, "bounce"},
        {"moon", 3.8, 2.6, "pulse"}}},
      {"club",
       {0.05, 0.02, 0.12},
       {0.2, 0.05, 0.3},
       {0.1, 0.08, 0.15},
       {{"light_left", -4.5, 2.4, "pulse"},
        {"light_right", 4.5, 2.4, "pulse"},
        {"speaker_left", -5.4, -1.6, "bounce"},
        {"speaker_right", 5.4, -1.6, "bounce"}}},
      {"river",
       {0.05, 0.08, 0.22},
       {0.15, 0.25, 0.45},
       {0.1, 0.3, 0.25},
       {{"moon", -3.5, 2.5, "pulse"},
        {"lantern_left", -5.0, 0.4, "bounce"},
        {"lantern_right", 5.0, 0.4, "bounce"}}},
      {"station",
       {0.2, 0.2, 0.35},
       {0.45, 0.4, 0.5},
       {0.3, 0.28, 0.3},
       {{"lamp_left", -5.2, 0.2, "pulse"},
        {"lamp_right", 5.2, 0.2, "pulse"},
        {"sign", 0, 2.5, "bounce"}}},
      {"fair",
       {0.5, 0.75, 0.98},
       {0.85, 0.9, 1.0},
       {0.4, 0.7, 0.3},
       {{"balloon_left", -5.0, 1.5, "bounce"},
        {"balloon_right", 5.0, 1.8, "bounce"},
        {"flag", 0, 2.7, "pulse"}}},
      {"peak",
       {0.15, 0.15, 0.2},
       {0.4, 0.42, 0.5},
       {0.35, 0.33, 0.35},
       {{"cloud_left", -4.5, 2.3, "pulse"},
        {"cloud_right", 4.5, 2.5, "pulse"},
        {"speaker_left", -5.4, -1.6, "bounce"},
        {"speaker_right", 5.4, -1.6, "bounce"}}},
  };
  return list;
}

const SceneryLook* FindScenery(const std::string& name) {
  for (const auto& s : Sceneries())
    if (s.name == name) return &s;
  return nullptr;
}

const std::vector<CharacterLook>& Characters() {
  // clang-format off
  static const std::vector<CharacterLook> list = {
      // name     skin                hair                shirt               trousers            accent           hair        glasses phones beard  height facesLeft
      {"hero",  {0.98, 0.84, 0.7},  {0.2, 0.45, 0.95},  {0.95, 0.3, 0.3},   {0.2, 0.2, 0.35},   {1, 1, 1},       Hair::Spiky,  false, false, false, 0.92, true},
      {"mai",   {0.99, 0.86, 0.76}, {0.55, 0.2, 0.15},  {0.98, 0.55, 0.75}, {0.9, 0.9, 0.95},   {1, 0.9, 0.3},   Hair::Twin,   false, false, false, 0.88, false},
      {"lam",   {0.95, 0.8, 0.66},  {0.1, 0.1, 0.12},   {0.3, 0.6, 0.5},    {0.25, 0.3, 0.45},  {0.9, 0.9, 0.9}, Hair::Bun,    true,  false, false, 1.0,  false},
      {"tung",  {0.9, 0.72, 0.58},  {0.85, 0.1, 0.15},  {0.12, 0.12, 0.12}, {0.2, 0.25, 0.5},   {0.8, 0.8, 0.85}, Hair::Mohawk, false, false, false, 1.05, false},
      {"khoa",  {0.75, 0.8, 0.85},  {0.3, 0.9, 0.95},   {0.25, 0.25, 0.35}, {0.15, 0.15, 0.2},  {0.3, 1, 0.95},  Hair::Bald,   true,  true,  false, 1.0,  false},
      {"huong", {0.98, 0.85, 0.74}, {0.08, 0.05, 0.1},  {0.85, 0.2, 0.35},  {0.85, 0.2, 0.35},  {1, 0.85, 0.4},  Hair::Long,   false, false, false, 0.98, false},
      {"phong", {0.88, 0.7, 0.55},  {0.35, 0.22, 0.1},  {0.55, 0.4, 0.25},  {0.25, 0.3, 0.4},   {0.7, 0.5, 0.3}, Hair::Cap,    false, false, true,  1.02, false},
      {"ngan",  {1.0, 0.88, 0.8},   {0.95, 0.6, 0.2},   {0.6, 0.85, 0.35},  {0.95, 0.75, 0.3},  {1, 0.4, 0.6},   Hair::Twin,   false, true,  false, 0.78, false},
      {"bao",   {0.85, 0.75, 0.65}, {0.9, 0.9, 0.92},   {0.35, 0.2, 0.45},  {0.2, 0.15, 0.25},  {0.95, 0.8, 0.2}, Hair::Long,   false, false, true,  1.1,  false},
  };
  // clang-format on
  return list;
}

const CharacterLook* FindCharacter(const std::string& name) {
  for (const auto& c : Characters())
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace vkc
