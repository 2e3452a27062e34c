/*
 * Finds a chart's text by name: a downloaded copy in the data folder wins over the shipped one,
 * which also steps in when that copy exists but cannot be read. The cached flag on the result
 * tells ChartData whether a failed load may be answered with SetAside and then ReadShipped.
 */
#include "game/gameplay/ChartSource.h"

#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/OwnFiles.h"
#include "engine/storage/SafeName.h"

std::string ChartSource::CachePath(const std::string& chartName) {
  return engine::Paths::PersistentDataPath() + "/" + chartName + ".json";
}

// The name is checked before it becomes part of a path, as CachePath itself joins whatever it
// gets.
bool ChartSource::HasCachedCopy(const std::string& chartName) {
  return engine::IsSafeName(chartName) && !engine::IsOwnFileName(chartName + ".json") &&
         engine::Paths::FileExists(CachePath(chartName));
}

std::optional<ChartSource::Text> ChartSource::Read(const std::string& chartName) {
  if (!engine::IsSafeName(chartName)) {
    engine::Log::Error("Refused chart name '" + chartName + "'");
    return std::nullopt;
  }
  if (HasCachedCopy(chartName)) {
    if (auto text = engine::ReadFile(CachePath(chartName))) return Text{std::move(*text), true};
    engine::Log::Warning("Cached chart " + CachePath(chartName) +
                         " cannot be read; using the shipped one");
  }
  if (auto text = ReadShipped(chartName)) return Text{std::move(*text), false};
  engine::Log::Error("Chart not found: " + chartName);
  return std::nullopt;
}

std::optional<std::string> ChartSource::ReadShipped(const std::string& chartName) {
  if (!engine::IsSafeName(chartName)) return std::nullopt;
  return engine::Resources::LoadText("Level/" + chartName + ".json");
}

void ChartSource::SetAside(const std::string& chartName) {
  if (!HasCachedCopy(chartName)) return;
  const std::string from = CachePath(chartName);
  const std::string to = from + ".bad-" + std::to_string(std::time(nullptr));
  std::error_code ec;
  // With an error code passed in, a failed rename is logged rather than thrown. The copy then
  // stays in place, so a later Read finds it again.
  std::filesystem::rename(from, to, ec);
  if (ec) {
    engine::Log::Error("Cached chart " + from +
                       " does not load and cannot be set aside: " + ec.message());
    return;
  }
  engine::Log::Warning("Cached chart " + from + " does not load; set aside as " + to +
                       ", playing the shipped copy");
}
