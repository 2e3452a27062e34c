// Loading a 5,000-note chart in compact keys, against parsing the same text
// with plain nlohmann::json.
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
  static const std::string text = [] {
    using nlohmann::ordered_json;
    ordered_json track = ordered_json::array();
    double t = 0;
    int groups = 0;
    for (int s = 0; s < 50; ++s) {
      ordered_json rows = ordered_json::array();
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
        if (groups % 3 == 0) {
          ordered_json extra = note;
          extra["offset_time"] = 1;
          g["l1"].push_back(extra);
        }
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

void BM_ChartLoadCompact(benchmark::State& state) {
  const std::string& text = CompactChart();
  for (auto _ : state) {
    ChartData chart = ChartData::FromText("bench", text);
    benchmark::DoNotOptimize(chart.segments.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ChartLoadCompact)->Unit(benchmark::kMillisecond);

void BM_PlainJsonParse(benchmark::State& state) {
  const std::string& text = CompactChart();
  for (auto _ : state) {
    nlohmann::json doc = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(doc.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainJsonParse)->Unit(benchmark::kMillisecond);

template <class Fn>
double MedianMs(Fn&& fn, int runs) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    fn();
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const std::string& text = CompactChart();
  double load = MedianMs(
      [&] {
        ChartData chart = ChartData::FromText("bench", text);
        benchmark::DoNotOptimize(chart.segments.data());
      },
      41);
  double plain = MedianMs(
      [&] {
        nlohmann::json doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(doc.size());
      },
      41);
  std::printf("chart_bytes: %zu bytes\n", text.size());
  std::printf("chart_load_5000_notes: %.3f ms\n", load);
  std::printf("plain_json_parse: %.3f ms\n", plain);
  std::printf("chart_load_ratio: %.3f\n", load / plain);
  return 0;
}
