#pragma once
// Walks the live UI of the current screen the way a player meets it and lists what is wrong:
// buttons over buttons or on their panel's edge, controls off the screen or under the network
// banner, captions that do not fit their boxes, text over text and text too faint against what
// is drawn behind it; on a play screen also a singer cut off by the screen edge or hidden under
// a picture of the UI.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace layoutcheck {

// A control drawn outside the UI tree (the full-screen ad's buttons), in screen pixels from
// the bottom-left.
struct DrawnControl {
  std::string name;
  engine::Rect rect;
};

struct Options {
  // Screen pixels (from the bottom-left) the network banner covers; empty when none shows.
  engine::Rect banner;
  // A full-screen picture drawn above the whole UI (an ad): nothing of the UI is seen or
  // reached under it, and its own controls are checked instead.
  bool screenCovered = false;
  std::vector<DrawnControl> coverControls;
  // Lowest contrast ratio a caption may have against its background.
  float minContrast = 4.5f;
};

// One line per fault, naming the objects by their paths; empty when the screen is clean.
std::vector<std::string> CheckScreen(engine::World& world, const Options& options = {});

// WCAG contrast ratio of two opaque colours (1 to 21).
float ContrastRatio(engine::Color a, engine::Color b);

}  // namespace layoutcheck
