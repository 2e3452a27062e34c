#pragma once
// The backend's banner list: {"list": [{"gameId", "adsId", "url", "imageUrl", "text"}]}.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

struct BannerData {
  // A caption is one line under the picture: more than that is cut off as the list is read.
  static constexpr std::size_t kMaxTextChars = 40;

  std::string gameId;
  std::string adsId;
  std::string url;
  std::string imageUrl;  // empty: no picture
  std::string text;
};

struct BannerDataList {
  std::vector<BannerData> list;

  // By field names; entries that are not objects are skipped. Nothing when the
  // document has no "list" array.
  static std::optional<BannerDataList> FromJson(engine::JsonView doc);
};
