#include "tools/content/Charts.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace vkc {
namespace {

const std::pair<const char*, const char*> kKeyTable[] = {
    {"a1", "singer"},     {"b1", "start_time"},  {"c1", "min_length"},
    {"d1", "max_length"}, {"e1", "num_note"},    {"f1", "mustHitSection"},
    {"g1", "track_1"},    {"h1", "note_id"},     {"i1", "sub_size_y"},
    {"k1", "size_y"},     {"l1", "extra_notes"}, {"n1", "length"},
    {"o1", "notes"},      {"p1", "num"}};

double Round4(double v) {
  return std::round(v * 10000.0) / 10000.0;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
  }
}

struct Pick {
  const LeadNote* note;
  bool isLong;
  int lane;
};

int LaneOf(int degree) {
  return ((degree % 4) + 4) % 4;
}

}  // namespace

std::string ExpandCompactKeys(std::string text) {
  for (const auto& [compact, full] : kKeyTable) ReplaceAll(text, compact, full);
  return text;
}

std::string ChartText(const nlohmann::ordered_json& chart, bool compact) {
  std::string text = chart.dump();
  if (!compact) return text;
  for (const auto& [c, full] : kKeyTable)
    ReplaceAll(text, std::string("\"") + full + "\":", std::string("\"") + c + "\":");
  return text;
}

nlohmann::ordered_json BuildChart(const SongEntry& song, const Arrangement& a, Difficulty d) {
  using json = nlohmann::ordered_json;
  // Held notes of the sung line are two eighths or more.
  const int longFrom = 2;
  // Groups at least minGap apart; of those, an even share `keep` (1: all).
  auto select = [&](double minGap, double keep) {
    std::vector<std::vector<Pick>> picks(a.sections.size());
    double lastEnd = -1000;
    int lastSection = -1;
    long candidate = 0;
    for (const auto& n : a.lead) {
      if (n.section != lastSection) lastEnd = -1000;
      lastSection = n.section;
      const bool isLong = n.eighths >= longFrom && n.duration * 0.85 >= 0.4;
      // Holds are what the sung line leans on: they come at half the gap.
      if (n.time - lastEnd < (isLong ? std::min(minGap * 0.5, 0.12) : minGap) - 1e-6) continue;
      const long c = candidate++;
      if (!n.phraseStart && !isLong && std::floor((c + 1) * keep) == std::floor(c * keep)) continue;
      // A held note keeps the next group off until it is let go.
      lastEnd = isLong ? n.time + n.duration * 0.85 : n.time;
      picks[n.section].push_back({&n, isLong, LaneOf(n.degree)});
    }
    return picks;
  };
  // Notes a second while the player sings, from the first note of a phrase to a beat after
  // its last.
  auto playerDensity = [&](const std::vector<std::vector<Pick>>& picks) {
    double seconds = 0;
    int notes = 0;
    for (size_t si = 0; si < picks.size(); ++si) {
      if (a.sections[si].side != Side::Player || picks[si].empty()) continue;
      seconds += picks[si].back().note->time - picks[si].front().note->time + 60.0 / a.bpm;
      notes += static_cast<int>(picks[si].size());
    }
    return seconds > 0 ? notes / seconds : 0.0;
  };
  // The least time between groups that comes nearest the difficulty's density: easy about
  // 1.5 notes a second, normal 2.7, hard 4.4 (the bands are 1-2, 2-3.5 and 3.5-6).
  const double target = d == Difficulty::Easy ? 1.5 : d == Difficulty::Normal ? 2.7 : 4.4;
  // Easy and normal widen the gap; hard takes the quick notes and thins them evenly, since
  // at some tempos the next wider gap would halve them.
  const bool hard = d == Difficulty::Hard;
  auto densityAt = [&](double x) {
    return hard ? playerDensity(select(0.1, x)) : playerDensity(select(x, 1));
  };
  double lo = hard ? 0.2 : 0.05, hi = hard ? 1.0 : 2.0;
  for (int i = 0; i < 40; ++i) {
    const double mid = (lo + hi) / 2;
    // Density falls as the gap widens and rises as more is kept.
    if ((densityAt(mid) > target) != hard)
      lo = mid;
    else
      hi = mid;
  }
  const double pickedAt =
      std::fabs(densityAt(lo) - target) < std::fabs(densityAt(hi) - target) ? lo : hi;
  std::vector<std::vector<Pick>> perSection = hard ? select(0.1, pickedAt) : select(pickedAt, 1);

  int count[3] = {0, 0, 0};
  double maxHold = 0;
  json track = json::array();
  int segIndex = 0;
  for (size_t si = 0; si < a.sections.size(); ++si) {
    const Section& sec = a.sections[si];
    if (sec.side == Side::None || perSection[si].empty()) continue;
    const bool mustHit = (sec.side == Side::Player) != song.isDataSwap;
    json rows = json::array();
    for (const Pick& p : perSection[si]) {
      const LeadNote& n = *p.note;
      double hold = p.isLong ? Round4(n.duration * 0.85) : 0.0;
      maxHold = std::max(maxHold, hold);
      auto group = [&](int lane) {
        json note = json::object();
        note["note_id"] = n.pitch;
        note["start_time"] = Round4(n.time);
        note["vol"] = 0.8;
        note["length"] = Round4(n.duration);
        note["sub_size_y"] = 0.0;
        json g = json::object();
        g["num"] = p.isLong ? 1 : 0;
        g["note_id"] = lane;
        g["mustHitSection"] = mustHit;
        g["length"] = hold;
        g["size_y"] = 0.0;
        g["start_time"] = Round4(n.time);
        g["notes"] = json::array({note});
        g["extra_notes"] = json::array();
        ++count[static_cast<int>(sec.side)];
        return g;
      };
      json row = json::array({group(p.lane)});
      // Hard doubles the first note of every phrase on the opposite lane.
      if (d == Difficulty::Hard && n.phraseStart && !p.isLong)
        row.push_back(group((p.lane + 2) % 4));
      rows.push_back(row);
    }
    json seg = json::object();
    seg["start_time"] = static_cast<int>(std::floor(sec.startTime));
    seg["end_time"] = static_cast<int>(std::ceil(sec.endTime));
    seg["offset_time"] = 0;
    seg["speed"] = 1.0;
    seg["segment_name"] = std::string(sec.side == Side::Player ? "player " : "opponent ") +
                          std::string(1, static_cast<char>('A' + segIndex % 26));
    seg["notes"] = rows;
    track.push_back(seg);
    ++segIndex;
  }

  // Three stars for a run that hits every box of either side at least as a GOOD: a short box
  // then scores 2 + 1 and a long one at least 1 + 2, plus the difficulty value each.
  const int diff = static_cast<int>(d);
  const int sideBoxes =
      std::min(count[static_cast<int>(Side::Player)], count[static_cast<int>(Side::Opponent)]);
  const int star3 = std::max(3, sideBoxes * (3 + diff));
  json chart = json::object();
  chart["songName"] = song.songName;
  chart["singer"] = song.singer;
  chart["bpm"] = a.bpm;
  chart["speed_offset"] = d == Difficulty::Hard ? 1.0 : 0.0;
  chart["min_length"] = 0;
  chart["max_length"] = static_cast<int>(std::ceil(maxHold));
  chart["num_note"] = count[1] + count[2];
  chart["score_star_1"] = std::max(1, star3 * 3 / 10);
  chart["score_star_2"] = std::max(2, star3 * 6 / 10);
  chart["score_star_3"] = star3;
  chart["track_1"] = track;
  return chart;
}

nlohmann::ordered_json ScoreSummary(const SongEntry& song, const Arrangement& a) {
  using json = nlohmann::ordered_json;
  json lead = json::array();
  for (const auto& n : a.lead)
    lead.push_back({{"time", n.time},
                    {"duration", n.duration},
                    {"pitch", n.pitch},
                    {"side", n.side == Side::Player ? "player" : "opponent"}});
  json drums = json::array();
  for (const auto& d : a.drums) drums.push_back(d.time);
  json sections = json::array();
  for (const auto& s : a.sections)
    sections.push_back({{"kind", s.kind}, {"start", s.startTime}, {"end", s.endTime}});
  return {
      {"id", song.id},        {"bpm", a.bpm}, {"length", a.length}, {"isDataSwap", song.isDataSwap},
      {"sections", sections}, {"lead", lead}, {"drums", drums}};
}

}  // namespace vkc
