// Any bytes as a chart text, in compact or long keys.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzLog.h"
#include "game/core/GameConstants.h"
#include "game/gameplay/ChartData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vkfuzz::QuietLog();
  ChartData chart = ChartData::FromText(
      "fuzz", std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  // The cap is on the whole chart, not on one segment: rows of 3 and 2 notes add 5, and the sum
  // over all segments may equal chartMaxNotes but not pass it.
  std::size_t groups = 0;
  for (const ChartSegment& s : chart.segments)
    for (const NoteRow& row : s.notes) groups += row.size();
  if (groups > static_cast<std::size_t>(GameConstants::chartMaxNotes)) __builtin_trap();
  return 0;
}
