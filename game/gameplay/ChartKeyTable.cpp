#include "game/gameplay/ChartKeyTable.h"

#include <cstring>

namespace {

constexpr std::array<ChartKeyTable::Entry, 14> kEntries = {{
    {"a1", "singer"},
    {"b1", "start_time"},
    {"c1", "min_length"},
    {"d1", "max_length"},
    {"e1", "num_note"},
    {"f1", "mustHitSection"},
    {"g1", "track_1"},
    {"h1", "note_id"},
    {"i1", "sub_size_y"},
    {"k1", "size_y"},
    {"l1", "extra_notes"},
    {"n1", "length"},
    {"o1", "notes"},
    {"p1", "num"},
}};

// Step of the compact key that starts with `c`, or -1. Every compact key is a
// letter followed by '1'.
struct StepIndex {
  int step[256];
  constexpr StepIndex() : step() {
    for (int& s : step) s = -1;
    for (int i = 0; i < static_cast<int>(kEntries.size()); ++i)
      step[static_cast<unsigned char>(kEntries[i].compact[0])] = i;
  }
  int operator()(char c) const { return step[static_cast<unsigned char>(c)]; }
};
constexpr StepIndex kStep;

}  // namespace

const std::array<ChartKeyTable::Entry, 14>& ChartKeyTable::Entries() {
  return kEntries;
}

std::string ChartKeyTable::Expand(std::string_view text) {
  // One pass instead of fourteen. Original matches never overlap; the only way
  // steps interact is a replacement that ends in a letter followed by a '1' in
  // the text ("b11" -> "start_time1" -> ... "e1" of a later step), so such a
  // chain is followed here while the next step comes later in the table.
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  const char* s = text.data();
  std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const void* hit = std::memchr(s + i, '1', n - i);
    if (!hit) {
      out.append(s + i, n - i);
      break;
    }
    std::size_t j = static_cast<std::size_t>(static_cast<const char*>(hit) - s);
    int step = j > i ? kStep(s[j - 1]) : -1;
    if (step < 0) {
      out.append(s + i, j + 1 - i);
      i = j + 1;
      continue;
    }
    out.append(s + i, j - 1 - i);
    out += kEntries[step].longKey;
    std::size_t k = j + 1;
    while (k < n && s[k] == '1') {
      int next = kStep(out.back());
      if (next <= step) break;
      out.pop_back();
      out += kEntries[next].longKey;
      step = next;
      ++k;
    }
    i = k;
  }
  return out;
}
