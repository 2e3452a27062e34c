#pragma once
// Templates by resource path, and text resources from the content folder.
#include <optional>
#include <string>

#include "engine/core/World.h"

namespace engine {

class Resources {
 public:
  static void RegisterTemplate(const std::string& path, Template builder);
  static bool HasTemplate(const std::string& path);
  // Builds the template under `parent`; nullptr (logged) when none is registered.
  static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);

  // Text of "<content>/<path>" — the extension may be left out (.json, .txt, .bytes are tried).
  // Empty (logged at most as a warning by the caller) when missing or when the path
  // tries to leave the content folder.
  static std::optional<std::string> LoadText(const std::string& path);
  // Full file path of a content resource, or empty when it does not exist.
  static std::string ResolvePath(const std::string& path,
                                 std::initializer_list<const char*> extensions = {"", ".json", ".txt", ".bytes"});
  // False for absolute paths, empty parts and ".." parts.
  static bool IsSafeResourcePath(const std::string& path);
};

}  // namespace engine
