/*
 * Passes template calls on to the current World and finds files in the content folder by relative
 * path. Without a current World, registering does nothing and the other two template calls give
 * false or nullptr.
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {

void Resources::RegisterTemplate(const std::string& path, Template builder) {
  if (World* w = World::Current()) w->RegisterTemplate(path, std::move(builder));
}

bool Resources::HasTemplate(const std::string& path) {
  World* w = World::Current();
  return w && w->HasTemplate(path);
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
  World* w = World::Current();
  return w ? w->Instantiate(path, parent) : nullptr;
}

bool Resources::IsSafeResourcePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos)
    return false;
  std::stringstream ss(path);
  std::string part;
  // Each part between slashes is checked, so "UI//panel" fails on its empty middle part.
  while (std::getline(ss, part, '/')) {
    if (part.empty() || part == "." || part == "..") return false;
  }
  // getline yields no empty part after a final slash ("UI/" gives just "UI"), so that case is
  // tested here.
  return path.back() != '/';
}

std::string Resources::ResolvePath(const std::string& path,
                                   std::initializer_list<const char*> extensions) {
  if (!IsSafeResourcePath(path)) return {};
  std::string base = Paths::Join(Paths::ContentPath(), path);
  // The first match wins: with the default list a file named exactly like the path comes before
  // the same name with ".json".
  for (const char* ext : extensions) {
    std::string candidate = base + ext;
    if (Paths::FileExists(candidate)) return candidate;
  }
  return {};
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  if (!IsSafeResourcePath(path)) {
    Log::Warning("Refused resource path: " + path);
    return std::nullopt;
  }
  std::string file = ResolvePath(path);
  // A missing file is not logged here, unlike a refused path. An existing empty file gives an
  // empty string, not nullopt.
  if (file.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

}  // namespace engine
