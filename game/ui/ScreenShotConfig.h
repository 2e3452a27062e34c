#pragma once
// Captions for promotional screenshots; nothing in the running game reads them.
#include <array>
#include <string>

#include "engine/core/Component.h"

class ScreenShotConfig : public engine::Component {
 public:
  std::string MAIN_SCENE = "Loading";
  std::array<std::string, 5> headerTextList = {
      "Play piano game", "Your favorite songs", "Easy to play",
      "Tap and hold to play\n with song Melody", "Brand-new level\n of sound quality"};
  std::array<std::string, 5> secondTextList = {"Easy for everyone", "500+ songs", "Hard to Master",
                                               "", ""};
};
