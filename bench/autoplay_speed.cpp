// How much faster than real time the headless driver plays a 2-minute song.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "bench/PlayBench.h"
#include "engine/core/Log.h"
#include "game/gameplay/AutoplayDriver.h"

namespace {

struct Outcome {
  double speed = 0;
  // Stays -1 when the step limit is reached before the session ends.
  int misses = -1;
};

Outcome PlaySong(bool draw) {
  playbench::Folder folder;
  const double seconds = 120;
  // Notes fall every 0.25 s from 1 s up to, but not including, 117 s: 464 in all.
  Song song = playbench::WriteSong(folder, seconds, 0.25);
  Outcome out;
  {
    engine::World world;
    // Started before BuildSession, so loading the music counts towards the wall time.
    auto t0 = std::chrono::steady_clock::now();
    GameController* c = playbench::BuildSession(world, song, draw, true);
    if (auto* d = engine::FindObjectOfType<AutoplayDriver>()) d->quitWhenDone = false;
    // Bounds a session that never ends: (120 + 20) * 60 = 8400 steps.
    const long long limit = static_cast<long long>((seconds + 20) * 60);
    for (long long i = 0; i < limit && !c->sessionEnded; ++i) world.Step();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Game seconds per wall second: 120 s of game time in 4 s gives 30.
    out.speed = world.time().time / wall;
    out.misses = c->sessionEnded ? c->missCount : -1;
    world.ApplicationQuit();
  }
  // The world is already destroyed here, at the end of the block above, before the display, audio
  // and prefs it used are closed.
  engine::Display::Close();
  engine::Audio::Shutdown();
  engine::PlayerPrefs::Close();
  return out;
}

void BM_AutoplayTwoMinutes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PlaySong(state.range(0) != 0));
}
BENCHMARK(BM_AutoplayTwoMinutes)
    ->Arg(0)
    ->ArgName("draw")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The benchmark discards its outcomes, so the printed figures come from runs of their own.
  const Outcome drawn = PlaySong(true);
  std::printf("autoplay_misses: %d\n", drawn.misses);
  std::printf("autoplay_speed_drawn: %.1f x\n", drawn.speed);
  const Outcome logic = PlaySong(false);
  std::printf("autoplay_speed: %.1f x\n", logic.speed);
  return 0;
}
