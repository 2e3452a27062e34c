// One frame of a dialogue typewriter on a 100 KB line: it must cost what the
// newly shown characters cost, not a pass over the whole line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

std::string Line(std::size_t bytes) {
  std::string line;
  while (line.size() < bytes) line += "Chào <color=#33AAFF>em</color>! ";
  return line;
}

// Median time of one 1/60 s tween update while the line is typed over 60 s.
double FrameMicros(const std::string& line, int frames) {
  engine::World world;
  world.MakeCurrent();
  std::size_t last = 0;
  engine::Tweens::Typewriter(
      engine::GameObject::Create("label"), [&](const std::string& s) { last = s.size(); }, line,
      60);
  std::vector<double> us;
  for (int i = 0; i < frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    engine::TweenManager::Update(1.0f / 60, 1.0f / 60);
    us.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  benchmark::DoNotOptimize(last);
  engine::TweenManager::KillAll();
  std::sort(us.begin(), us.end());
  return us[us.size() / 2];
}

void BM_TypewriterFrame(benchmark::State& state) {
  const std::string line = Line(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FrameMicros(line, 30));
}
BENCHMARK(BM_TypewriterFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("typewriter_frame_1kb_line: %.2f us\n", FrameMicros(Line(1000), 600));
  std::printf("typewriter_frame_100kb_line: %.2f us\n", FrameMicros(Line(100000), 600));
  return 0;
}
