// Loading a 5,000-note chart in compact keys, against a direct loader on the same JSON
// library (nlohmann::ordered_json) that parses the same text and fills the same records.
// The two run interleaved in one process, so both see the same machine state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/gameplay/ChartData.h"

namespace {

// 50 segments of 100 rows, one group per row; every third group has an extra note.
const std::string& CompactChart() {
  // Built once, on the first call, and then kept for the whole run. Callers fetch the text before
  // they start timing, so building it is not counted, and the loaders all read identical bytes.
  static const std::string text = [] {
    using nlohmann::ordered_json;
    ordered_json track = ordered_json::array();
    double t = 0;
    int groups = 0;
    for (int s = 0; s < 50; ++s) {
      ordered_json rows = ordered_json::array();
      // t and groups run on across segments instead of restarting. A step of 0.25 is exact in
      // binary, so 100 rows make exactly 25 and row 0 of segment s lands on its b1: for s = 3,
      // groups is 300 and t is 75.
      for (int r = 0; r < 100; ++r, ++groups, t += 0.25) {
        ordered_json note = {
            {"h1", 60 + groups % 12}, {"b1", t}, {"vol", 0.8}, {"n1", 0.25}, {"i1", 0.0}};
        ordered_json g = {{"p1", groups % 2},
                          {"h1", groups % 4},
                          {"f1", s % 2 == 0},
                          {"n1", groups % 5 == 0 ? 0.75 : 0.0},
                          {"k1", 0.0},
                          {"b1", t},
                          {"o1", ordered_json::array({note})},
                          {"l1", ordered_json::array()}};
        // Groups 0, 3, 6 and so on up to 4998 get the copy, 1,667 of them, so the text holds 6,667
        // notes in all while e1 stays at 5,000, the number of groups.
        if (groups % 3 == 0) {
          ordered_json extra = note;
          extra["offset_time"] = 1;
          g["l1"].push_back(extra);
        }
        // Each row is an array holding a single group, so counting rows also counts groups.
        rows.push_back(ordered_json::array({g}));
      }
      track.push_back({{"b1", s * 25},
                       {"end_time", s * 25 + 25},
                       {"offset_time", 0},
                       {"speed", 1.0},
                       {"segment_name", s % 2 ? "opponent" : "player"},
                       {"o1", rows}});
    }
    ordered_json chart = {{"songName", "Bench"},
                          {"a1", "Bench"},
                          {"bpm", 120},
                          {"speed_offset", 0.0},
                          {"c1", 0},
                          {"d1", 1},
                          {"e1", groups},
                          {"score_star_1", 10},
                          {"score_star_2", 20},
                          {"score_star_3", 30},
                          {"g1", track}};
    return chart.dump();
  }();
  return text;
}

// Uses find, so a missing key or a value that is not a number gives 0 instead of an error.
float Num(const nlohmann::ordered_json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_number() ? it->get<float>() : 0.0f;
}
// Goes through double, so a number written with a fraction is cut towards zero: 25.0 gives 25 and
// 2.9 gives 2.
int Whole(const nlohmann::ordered_json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_number() ? static_cast<int>(it->get<double>()) : 0;
}

// offset_time is read only for the notes of l1; the notes of o1 get 0 without a lookup.
NoteRecord DirectNote(const nlohmann::ordered_json& n, bool extra) {
  return NoteRecord(Whole(n, "h1"), Num(n, "vol"), Num(n, "b1"), Num(n, "n1"),
                    extra ? Whole(n, "offset_time") : 0, Num(n, "i1"));
}

// The same records from the same text, read straight off the library's value tree.
ChartData DirectLoad(const std::string& text) {
  ChartData chart;
  // With exceptions turned off, text that does not parse yields a discarded value. That is not an
  // object, so the next line returns an empty chart, which main then notices by its row count.
  const auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!doc.is_object()) return chart;
  chart.songId = "bench";
  chart.songName = doc.value("songName", std::string());
  chart.singer = doc.value("a1", std::string());
  chart.minLength = Whole(doc, "c1");
  chart.maxLength = Whole(doc, "d1");
  chart.noteCount = Whole(doc, "e1");
  chart.bpm = Whole(doc, "bpm");
  chart.speedOffset = Num(doc, "speed_offset");
  chart.scoreStar1 = Whole(doc, "score_star_1");
  chart.scoreStar2 = Whole(doc, "score_star_2");
  chart.scoreStar3 = Whole(doc, "score_star_3");
  // doc is const, so [] cannot add a missing key: g1 has to be present, as it is in the text
  // CompactChart builds. The same holds for the nested [] lookups below.
  for (const auto& seg : doc["g1"]) {
    ChartSegment segment;
    segment.startTime = Whole(seg, "b1");
    segment.endTime = Whole(seg, "end_time");
    segment.speed = Num(seg, "speed");
    segment.offsetTime = Whole(seg, "offset_time");
    // segmentName is filled from the engine's own Json, so the value is written back to text and
    // parsed again. dump keeps the quotes, which makes "player" a valid document by itself.
    segment.segmentName = engine::Json::Parse(seg["segment_name"].dump());
    for (const auto& rowJson : seg["o1"]) {
      NoteRow row;
      for (const auto& g : rowJson) {
        NoteGroup group;
        group.num = Whole(g, "p1");
        group.noteId = Whole(g, "h1");
        group.mustHitSection = g.value("f1", false);
        group.length = Num(g, "n1");
        group.sizeY = Num(g, "k1");
        group.startTime = Num(g, "b1");
        // Taken from the segment, not from the group's JSON, so segment.speed must be set before
        // the rows are read.
        group.speed = segment.speed;
        for (const auto& n : g["o1"]) group.notes.push_back(DirectNote(n, false));
        for (const auto& n : g["l1"]) group.extraNotes.push_back(DirectNote(n, true));
        row.push_back(std::move(group));
      }
      segment.notes.push_back(std::move(row));
    }
    chart.segments.push_back(std::move(segment));
  }
  return chart;
}

void BM_ChartLoadCompact(benchmark::State& state) {
  const std::string& text = CompactChart();
  for (auto _ : state) {
    // The chart lives inside the loop, so freeing its records is part of each iteration's time, as
    // it is in BM_DirectLoad.
    ChartData chart = ChartData::FromText("bench", text);
    benchmark::DoNotOptimize(chart.segments.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ChartLoadCompact)->Unit(benchmark::kMillisecond);

void BM_PlainJsonParse(benchmark::State& state) {
  const std::string& text = CompactChart();
  for (auto _ : state) {
    // Uses the library's default json, which keeps object keys sorted, not the ordered_json of
    // DirectLoad. It is a reference point for parsing, not an exact share of the direct loader's
    // time.
    nlohmann::json doc = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(doc.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainJsonParse)->Unit(benchmark::kMillisecond);

void BM_DirectLoad(benchmark::State& state) {
  const std::string& text = CompactChart();
  for (auto _ : state) {
    ChartData chart = DirectLoad(text);
    benchmark::DoNotOptimize(chart.segments.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DirectLoad)->Unit(benchmark::kMillisecond);

// Whatever fn creates locally is destroyed before the second clock reading, so teardown is
// included.
template <class Fn>
double Ms(Fn&& fn) {
  auto t0 = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Takes a copy, so sorting leaves the caller's samples in round order. v must not be empty. With
// 41 samples the result is index 20, with 20 values on either side; an even count would give the
// upper of the two middle values.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const std::string& text = CompactChart();
  // Interleaved: each round times the game's loader, the direct loader and a bare parse.
  std::vector<double> load, direct, plain;
  // These add up over all 41 rounds, so the direct loader should reach 41 * 5,000 = 205,000 rows.
  size_t groups = 0, directGroups = 0;
  for (int round = 0; round < 41; ++round) {
    load.push_back(Ms([&] {
      ChartData chart = ChartData::FromText("bench", text);
      for (auto& s : chart.segments) groups += s.notes.size();
    }));
    direct.push_back(Ms([&] {
      ChartData chart = DirectLoad(text);
      for (auto& s : chart.segments) directGroups += s.notes.size();
    }));
    plain.push_back(Ms([&] {
      nlohmann::json doc = nlohmann::json::parse(text);
      benchmark::DoNotOptimize(doc.size());
    }));
  }
  // A ratio means little if one loader did less work, so no figures are printed when the totals
  // differ. The zero test covers the case where both loaded nothing and would agree. Only row
  // counts are compared, not the contents of the records.
  if (groups != directGroups || groups == 0) {
    std::printf("chart_load_ratio: the two loaders disagree (%zu vs %zu rows)\n", groups,
                directGroups);
    return 1;
  }
  std::printf("chart_bytes: %zu bytes\n", text.size());
  std::printf("chart_load_5000_notes: %.3f ms\n", Median(load));
  std::printf("direct_load_5000_notes: %.3f ms\n", Median(direct));
  std::printf("plain_json_parse: %.3f ms\n", Median(plain));
  // A ratio of medians, so a few slow rounds barely move it. Below 1 the game's loader is the
  // faster one.
  std::printf("chart_load_ratio: %.3f\n", Median(load) / Median(direct));
  return 0;
}
