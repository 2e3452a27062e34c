/*
 * Maps names to files in the persistent data folder and reads or writes text lists there. Save and
 * Load both go through PathFor, whose empty result means a refused name and stops them before any
 * file access.
 */
#include "game/core/SaveDataStore.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/SafeName.h"
#include "engine/storage/SaveFile.h"

SaveDataStore& SaveDataStore::Instance() {
  static SaveDataStore instance;
  return instance;
}

std::string SaveDataStore::PathFor(std::optional<std::string_view> name) {
  std::string file = std::string(name ? *name : kDefaultName) + ".dat";
  // The check covers the complete file name, extension included, before it is joined to the
  // folder.
  if (!engine::IsSafeName(file)) {
    engine::Log::Error("Save name refused: \"" + std::string(name ? *name : "") + "\"");
    return {};
  }
  return engine::Paths::Join(engine::Paths::PersistentDataPath(), file);
}

bool SaveDataStore::Save(const std::vector<std::string>& value,
                         std::optional<std::string_view> name) {
  std::string path = PathFor(name);
  if (path.empty()) return false;
  engine::Paths::EnsureDirectory(engine::Paths::PersistentDataPath());
  return engine::SaveFile::Write(path, value);
}

std::optional<std::vector<std::string>> SaveDataStore::Load(
    std::optional<std::string_view> name) const {
  std::string path = PathFor(name);
  if (path.empty()) return std::nullopt;
  return engine::SaveFile::Read(path);
}
