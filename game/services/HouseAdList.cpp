/*
 * Copies the entries that pass each test into a new array, in their original order, so one bad
 * entry does not cost the whole list.
 */
#include "game/services/HouseAdList.h"

#include <string>

#include "engine/storage/OwnFiles.h"
#include "engine/storage/SafeName.h"
#include "game/services/NetworkLinks.h"

engine::Json HouseAdList::Usable(engine::JsonView list) {
  engine::Json usable = engine::Json::Array();
  for (engine::JsonView ad : list.Items()) {
    if (!ad.IsObject() || !ad["id"].IsInteger()) continue;
    const std::string image = ad["img_url"].String(), imageId = ad["image_id"].String();
    // The image_id becomes a file name in the cache, so its safety is checked here.
    if (image.empty() || !engine::IsSafeName(imageId)) continue;
    // "VellumKeys" would name the player's share picture, not a cached ad.
    if (engine::IsOwnFileName(imageId + ".png")) continue;
    if (!NetworkLinks::IsAllowed(ad["url"].String())) continue;
    usable.Append(engine::Json(ad));
  }
  return usable;
}
