#pragma once
// The screen strip kept clear for the network banner at the bottom. The ad
// manager writes the banner's shape here; screens lay themselves out from it.
#include "engine/core/Component.h"

class BannerArea : public engine::Component {
 public:
  // The banner's height divided by its width in pixels; 0 while no banner shows.
  static inline float heightDevideWidth = 0;
};
