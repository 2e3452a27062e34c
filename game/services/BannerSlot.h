#pragma once
// Builds a banner slot on a screen: a 4:1 picture with its caption underneath, hidden until the
// backend's banner list has an entry for the slot.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/services/BannerAds.h"

namespace banner_slot {

BannerAds* Build(engine::Transform* parent, const std::string& id, engine::Vec2 pos, float width);

}  // namespace banner_slot
