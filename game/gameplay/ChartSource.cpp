#include "game/gameplay/ChartSource.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SafeName.h"

std::string ChartSource::CachePath(const std::string& chartName) {
  return engine::Paths::PersistentDataPath() + "/" + chartName + ".json";
}

std::optional<std::string> ChartSource::ReadText(const std::string& chartName) {
  if (!engine::IsSafeName(chartName)) {
    engine::Log::Error("Refused chart name '" + chartName + "'");
    return std::nullopt;
  }
  std::string cached = CachePath(chartName);
  if (engine::Paths::FileExists(cached)) {
    if (auto text = engine::ReadFile(cached)) return text;
    engine::Log::Warning("Cached chart " + cached + " cannot be read; using the shipped one");
  }
  if (auto text = engine::Resources::LoadText("Level/" + chartName + ".json")) return text;
  engine::Log::Error("Chart not found: " + chartName);
  return std::nullopt;
}
