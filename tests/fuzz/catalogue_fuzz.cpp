// Any bytes as the backend's catalogue answer: what is kept to be stored only ever names songs
// by safe ids, and nothing read is lost or made up on the way.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzLog.h"
#include "engine/json/Json.h"
#include "engine/storage/SafeName.h"
#include "game/catalogue/CatalogueAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vkfuzz::QuietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const CatalogueAnswer answer = CatalogueAnswer::Read(text);
  if (!answer.problem.empty() && (!answer.songs.empty() || answer.allIds || answer.newIds))
    __builtin_trap();
  if (answer.songs.size() > answer.songCount) __builtin_trap();
  for (const auto& [id, record] : answer.songs) {
    if (!engine::IsSafeName(id)) __builtin_trap();
    // Each record is the song's own object, whole: it reads back with the same id.
    const engine::Json back = engine::Json::Parse(record);
    if (!back.IsObject() || back["song_id"].String() != id) __builtin_trap();
  }
  for (const auto* ids : {&answer.allIds, &answer.newIds})
    if (*ids)
      for (const std::string& id : **ids)
        if (!engine::IsSafeName(id)) __builtin_trap();
  (void)CatalogueAnswer::Describe(text);
  return 0;
}
