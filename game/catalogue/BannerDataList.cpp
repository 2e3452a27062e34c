/*
 * Copies each object of the list into a record, keeping the order and cutting captions; an empty
 * array still yields a value, unlike a document without one.
 */
#include "game/catalogue/BannerDataList.h"

#include "engine/text/Utf8.h"

std::optional<BannerDataList> BannerDataList::FromJson(engine::JsonView doc) {
  if (!doc.IsObject() || !doc["list"].IsArray()) return std::nullopt;
  BannerDataList out;
  for (auto entry : doc["list"].Items()) {
    if (!entry.IsObject()) continue;
    out.list.push_back({entry["gameId"].String(), entry["adsId"].String(), entry["url"].String(),
                        entry["imageUrl"].String(),
                        engine::utf8::Clip(entry["text"].String(), BannerData::kMaxTextChars)});
  }
  return out;
}
