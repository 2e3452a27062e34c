// Any bytes as the backend's banner list: every caption is cut to what a banner shows.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzLog.h"
#include "engine/json/Json.h"
#include "engine/text/Utf8.h"
#include "game/catalogue/BannerDataList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vkfuzz::QuietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto list = BannerDataList::FromJson(engine::Json::Parse(text).View());
  if (!list) return 0;
  for (const BannerData& entry : list->list)
    if (engine::utf8::Length(entry.text) > BannerData::kMaxTextChars) __builtin_trap();
  return 0;
}
