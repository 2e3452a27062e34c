#pragma once
// Where a chart's text comes from: a downloaded copy in the data folder first,
// then the one shipped under "Level/" in the content folder.
#include <optional>
#include <string>

struct ChartSource {
  struct Text {
    std::string text;
    bool cached = false;  // read from the data folder, not the shipped copy
  };

  // "<data folder>/<name>.json".
  static std::string CachePath(const std::string& chartName);
  // True when a downloaded copy may be read: the name is safe and its file is
  // not one of the game's own (a song called "config" is not config.json).
  static bool HasCachedCopy(const std::string& chartName);
  // The text, or nullopt (logged) when the name is refused or no copy exists.
  static std::optional<Text> Read(const std::string& chartName);
  static std::optional<std::string> ReadShipped(const std::string& chartName);
  // Renames a cached copy that failed to load to "<name>.json.bad-<time>" (logged).
  static void SetAside(const std::string& chartName);
};
