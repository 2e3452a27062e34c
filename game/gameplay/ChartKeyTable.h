#pragma once
// Short key spellings a chart file may use, expanded before parsing.
#include <array>
#include <string>
#include <string_view>

struct ChartKeyTable {
  struct Entry {
    const char* compact;
    const char* longKey;
  };
  static const std::array<Entry, 14>& Entries();

  // The text with every compact key replaced by its long key, step by step in
  // table order, over the whole text (string values included).
  static std::string Expand(std::string_view text);
};
