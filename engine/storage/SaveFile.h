#pragma once
// Our own file format for a saved list of texts:
//   "VKSAVE\0\1"  magic (8 bytes)
//   u32 version, u32 item count, then per item u32 length + bytes,
//   u32 checksum (FNV-1a over everything before it).
// All integers little-endian. Counts and lengths are bounded, so a foreign or
// damaged file is recognised before anything large is allocated. Writes are
// atomic: a reader sees the old list or the new one, never a mix.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SaveFile {
 public:
  static constexpr std::uint32_t kVersion = 1;
  static constexpr std::size_t kMaxItems = 1u << 16;
  static constexpr std::size_t kMaxItemBytes = 1u << 20;
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  // Empty when the list is over the bounds (logged).
  static std::optional<std::string> Encode(const std::vector<std::string>& items);
  // nullopt for anything that is not a complete, intact file of this format.
  static std::optional<std::vector<std::string>> Decode(std::string_view bytes);

  // False (logged) when the list is over the bounds or the file cannot be written;
  // the previous file is then left as it was.
  static bool Write(const std::string& path, const std::vector<std::string>& items);
  // nullopt when the file is missing, unreadable, damaged or of another format.
  static std::optional<std::vector<std::string>> Read(const std::string& path);
};

}  // namespace engine
