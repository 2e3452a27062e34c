// 200 picture downloads from our backend on loopback, all in flight at once,
// while frames run. Headlines: the worst frame's logic time and the rate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "TestBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/net/Web.h"
#include "game/catalogue/ImageDownloader.h"

namespace {

// CPU time of this thread: the frame's own work, not the time the (shared) machine
// spends running something else.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Run {
  double worstFrameMs = 0;      // logic time (CPU) of the worst frame
  double worstFrameWallMs = 0;  // the same frame range on the wall clock
  double seconds = 0;
  int stored = 0;
};

Run DownloadAll(vktest::TestBackend& server, int count) {
  vktest::TempDir data;
  engine::Paths::SetPersistentDataPath(data.path());
  engine::World world;
  engine::Web::Start(world, {server.caFile()});
  Run run;
  int answered = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    const char* files[] = {"ca-si-linh_canh-dieu-bay.png", "ban-nhac-gio_song-vo-bo.png",
                           "dj-may_dem-trang-bac.png", "banner-home.png"};
    ImageDownloader::download(server.Url(std::string("/files/") + files[i % 4]),
                              "image/p" + std::to_string(i), "image", [&](bool ok) {
                                ++answered;
                                run.stored += ok ? 1 : 0;
                              });
  }
  while (answered < count && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = ThreadMs();
    world.Step();
    run.worstFrameMs = std::max(run.worstFrameMs, ThreadMs() - cpu0);
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    run.worstFrameWallMs = std::max(run.worstFrameWallMs, wall);
    // The rest of a 60 fps frame: drawing and presenting, not measured here.
    std::this_thread::sleep_for(std::chrono::milliseconds(16) -
                                std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - t0));
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  engine::Web::Stop();
  return run;
}

void BM_Downloads20(benchmark::State& state) {
  vktest::TestBackend server(false);
  for (auto _ : state) DownloadAll(server, 20);
}
BENCHMARK(BM_Downloads20)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  vktest::TestBackend server(false);
  if (!server.running()) {
    std::fprintf(stderr, "downloads: %s\n", server.startError().c_str());
    return 1;
  }
  const Run run = DownloadAll(server, 200);
  if (run.stored != 200) std::fprintf(stderr, "downloads: only %d of 200 stored\n", run.stored);
  std::printf("frame_during_downloads_wall: %.3f ms\n", run.worstFrameWallMs);
  std::printf("frame_during_downloads: %.3f ms\n", run.worstFrameMs);
  std::printf("downloads_per_s: %.1f\n", run.stored / run.seconds);
  return run.stored == 200 ? 0 : 1;
}
