// Cost of one frame with many active components that have an Update.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {
struct Spinner : engine::Component {
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

void Populate(int count) {
  for (int i = 0; i < count; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
}

void BM_Frame10kComponents(benchmark::State& state) {
  engine::World world;
  Populate(10000);
  world.Step();  // Start calls
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_Frame10kComponents)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Headline: mean of a fixed run, printed in the project's "name: value unit" form.
  engine::World world;
  Populate(10000);
  world.Step();
  const int frames = 500;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) world.Step();
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("frame_10k_components: %.3f ms\n", ms / frames);
  return 0;
}
