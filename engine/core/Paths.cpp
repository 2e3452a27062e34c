/*
 * Works out the data and content folders and wraps a few file system queries. Both folders sit in
 * function-local statics that are filled with a default on first read, unless a setter ran before.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {
std::string& DataDir() {
  static std::string dir;
  return dir;
}
std::string& ContentDir() {
  static std::string dir;
  return dir;
}
}  // namespace

std::string Paths::DefaultPersistentDataPath() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return Join(xdg, "vellumkeys");
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return Join(Join(home, ".local/share"), "vellumkeys");
  }
  return "vellumkeys-data";
}

const std::string& Paths::PersistentDataPath() {
  if (DataDir().empty()) DataDir() = DefaultPersistentDataPath();
  return DataDir();
}

// Takes effect at the next read; an empty dir brings the default back.
void Paths::SetPersistentDataPath(const std::string& dir) { DataDir() = dir; }

const std::string& Paths::ContentPath() {
  if (ContentDir().empty()) ContentDir() = "content";
  return ContentDir();
}

void Paths::SetContentPath(const std::string& dir) { ContentDir() = dir; }

bool Paths::EnsureDirectory(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Asks the file system, because create_directories also returns false for a folder that was
  // already there.
  return std::filesystem::is_directory(dir, ec);
}

bool Paths::FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::string Paths::Join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  // Leaves one slash at the seam: "a/" and "/b" give "a/b".
  if (a.back() == '/') return b.front() == '/' ? a + b.substr(1) : a + b;
  return b.front() == '/' ? a + b : a + "/" + b;
}

}  // namespace engine
