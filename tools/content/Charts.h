#pragma once
// Charts for the three difficulties, cut from the score's sung line: every group starts on a
// note of the lead, held notes become long groups, the two singers' sections alternate.
#include <nlohmann/json.hpp>
#include <string>

#include "tools/content/Score.h"
#include "tools/content/SongList.h"

namespace vkc {

enum class Difficulty { Easy = 0, Normal = 1, Hard = 2 };

nlohmann::ordered_json BuildChart(const SongEntry& song, const Arrangement& a, Difficulty d);

// The chart text in long keys, or in the compact keys the loader expands before parsing.
std::string ChartText(const nlohmann::ordered_json& chart, bool compact);

// The loader's key expansion: plain substring replacement over the whole text, in table order.
std::string ExpandCompactKeys(std::string text);

// The timed notes of the score, for the content checks.
nlohmann::ordered_json ScoreSummary(const SongEntry& song, const Arrangement& a);

}  // namespace vkc
