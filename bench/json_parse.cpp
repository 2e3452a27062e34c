// Parsing an object of 100,000 members and a 5 MB array of small objects:
// both must stay linear in the text's size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace {

// Every key is different, so no member replaces another: 2 keys give {"k0":0,"k1":1}, and 0 keys
// give {}.
std::string WideObject(int keys) {
  std::string text = "{";
  for (int i = 0; i < keys; ++i)
    text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  return text + "}";
}

std::string LongArray(int items) {
  std::string text = "[";
  // One operand has to be a std::string here, because two character pointers cannot be added.
  for (int i = 0; i < items; ++i)
    text += (i ? "," : "") + std::string("{\"id\":") + std::to_string(i) + ",\"v\":0.5}";
  return text + "]";
}

void BM_WideObject(benchmark::State& state) {
  const std::string text = WideObject(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine::Json::Parse(text).Size());
  // Gives Complexity() the size to fit the times against; without it growth could not be
  // estimated.
  state.SetComplexityN(state.range(0));
}
// Range steps by powers of 8 between its ends, so the sizes are 1000, 4096, 32768 and 100000.
BENCHMARK(BM_WideObject)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// runs must be at least 1; with 9 the result is the fifth smallest time. The parsed value is a
// temporary that dies before the clock is read again, so freeing it is counted.
double MedianMs(const std::string& text, int runs) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(engine::Json::Parse(text).Size());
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
  std::printf("json_parse_wide_object_100000_keys: %.3f ms\n", MedianMs(WideObject(100000), 9));
  const std::string array = LongArray(200000);
  std::printf("json_parse_long_array_200000_items: %.3f ms\n", MedianMs(array, 9));
  // The same nine runs and median as MedianMs, written out because that function is tied to
  // engine::Json::Parse. Both parse the same array, so the two figures compare directly.
  std::vector<double> plain;
  for (int i = 0; i < 9; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(engine::RawJson::parse(array).size());
    plain.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(plain.begin(), plain.end());
  std::printf("plain_nlohmann_long_array_200000_items: %.3f ms\n", plain[plain.size() / 2]);
  return 0;
}
