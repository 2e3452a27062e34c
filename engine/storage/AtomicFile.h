#pragma once
// Whole-file writes that either land completely or not at all: the bytes go to
// a temporary file in the same folder, are flushed to disk and then renamed
// over the target.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // False (logged) when any step fails; the old file is then left untouched.
  static bool Write(const std::string& path, std::string_view bytes);
};

// Whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace engine
