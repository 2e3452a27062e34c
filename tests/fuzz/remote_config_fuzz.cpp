// Any bytes as the remote configuration document, and every value it holds through the
// readers the game's tuning goes through.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzLog.h"
#include "engine/platform/RemoteConfigSource.h"
#include "game/catalogue/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vkfuzz::QuietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::RemoteConfigSource source;
  if (!source.LoadText(text, "fuzz")) return 0;
  for (const char* key : {"maColor", "NATUSONG", "MAXHEL", "DBSPEED", "LINEPOSY", "OBOXT", "x"}) {
    const std::string value = source.GetString(key, "");
    (void)RemoteConfig::ParseInt(value);
    if (auto d = RemoteConfig::ParseDecimal(value); d && !std::isfinite(*d)) __builtin_trap();
    if (auto c = RemoteConfig::ParseColour(value)) {
      for (float channel : {c->r, c->g, c->b, c->a})
        if (!(channel >= 0 && channel <= 1)) __builtin_trap();
    }
  }
  return 0;
}
