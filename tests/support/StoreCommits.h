#pragma once
// How many transactions a preference store file has seen.
#include <cstdint>
#include <fstream>
#include <string>

namespace vktest {

// SQLite's file change counter: one more for every committed transaction.
inline std::uint32_t StoreCommits(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char b[28] = {};
  in.read(reinterpret_cast<char*>(b), sizeof b);
  return (std::uint32_t{b[24]} << 24) | (std::uint32_t{b[25]} << 16) | (std::uint32_t{b[26]} << 8) |
         b[27];
}

}  // namespace vktest
