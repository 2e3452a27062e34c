// Any bytes as the house-ad list: only entries the panel can show safely are kept for the pick.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzLog.h"
#include "engine/json/Json.h"
#include "engine/storage/OwnFiles.h"
#include "engine/storage/SafeName.h"
#include "game/services/HouseAdList.h"
#include "game/services/NetworkLinks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vkfuzz::QuietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::Json list = engine::Json::Parse(text);
  const engine::Json usable = HouseAdList::Usable(list.View());
  for (engine::JsonView ad : usable.View().Items()) {
    const std::string imageId = ad["image_id"].String();
    // An entry kept for the pick has to pass all these checks together, so one failed check is
    // enough to trap. The own-file check takes the image id with .png added, since it is the file
    // name that could collide: an id of "a" is tested as "a.png".
    if (!ad["id"].IsInteger() || !engine::IsSafeName(imageId) ||
        engine::IsOwnFileName(imageId + ".png") || ad["img_url"].String().empty() ||
        !NetworkLinks::IsAllowed(ad["url"].String()))
      __builtin_trap();
  }
  return 0;
}
