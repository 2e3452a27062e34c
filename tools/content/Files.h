#pragma once
// Small file and text helpers shared by the content generator steps.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vkc {

std::optional<std::string> ReadFile(const std::string& path);
// Writes through a temporary file and a rename; creates parent folders. False on failure.
bool WriteFile(const std::string& path, std::string_view bytes);
std::string JoinPath(const std::string& a, const std::string& b);

std::string Trim(std::string_view s);
std::vector<std::string> SplitWords(std::string_view s);
std::vector<std::string> Split(std::string_view s, char sep);

// A name that becomes part of a file path: [A-Za-z0-9._-], 1..128 bytes, no leading dot.
bool IsSafeName(std::string_view name);

// 64-bit FNV-1a, used for cache keys and the determinism checks.
uint64_t Fnv1a(std::string_view bytes, uint64_t seed = 1469598103934665603ull);
std::string Hex64(uint64_t v);

}  // namespace vkc
