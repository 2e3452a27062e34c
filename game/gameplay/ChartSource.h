#pragma once
// Where a chart's text comes from: a downloaded copy in the data folder first,
// then the one shipped under "Level/" in the content folder.
#include <optional>
#include <string>

struct ChartSource {
  // "<data folder>/<name>.json".
  static std::string CachePath(const std::string& chartName);
  // The text, or nullopt (logged) when the name is refused or no copy exists.
  static std::optional<std::string> ReadText(const std::string& chartName);
};
