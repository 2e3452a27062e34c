#pragma once
// Reads a chart text straight into its records while the JSON is parsed, with no tree in
// between. It takes only the plain shape the game's own charts have (known keys in either
// spelling, each once; values of the right kind; no text holding a compact key; nothing
// that would be dropped with a log line) and says so; for anything else it gives up and
// the chart is read the long way, which knows every rule and every message.
#include <string_view>

class ChartData;

namespace chart_stream {

// True when the whole text was read into `out` (songId untouched); `out` is left as it was
// otherwise.
bool Read(std::string_view text, ChartData& out);

}  // namespace chart_stream
