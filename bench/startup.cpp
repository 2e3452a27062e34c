// Time from launch to the title screen's first drawn frame, headless: the data folder and the
// preference store, the display and sound devices, the game's registration, the loading
// screen, the run-wide services and the title screen's first frame. The yardstick is a
// program that opens the same font, decodes the pictures that frame shows, draws them and
// writes the frame, as the game's run does with --screenshot.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/QuietProcess.h"
#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/render/Display.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/HomeController.h"

namespace {

std::string gContent;
int gHomeFrames = 0;                     // frames from the start-up scene to Home's first
std::vector<std::string> gHomePictures;  // the files Home's first frame draws

// Wall milliseconds of a whole process run to its end; negative when it fails.
double ProcessMs(const std::vector<std::string>& argv) {
  std::fflush(stdout);
  const auto t0 = std::chrono::steady_clock::now();
  if (!benchproc::RunQuiet(argv)) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// One launch with an empty data folder; returns milliseconds until the title screen has
// started (its play button listens), or a negative value when it never does.
double LaunchToHome() {
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("vk-startup-" + std::to_string(getpid()));
  fs::remove_all(data);
  const auto t0 = std::chrono::steady_clock::now();
  double ms = -1;
  {
    engine::Paths::SetPersistentDataPath(data.string());
    engine::Paths::EnsureDirectory(data.string());
    engine::Paths::SetContentPath(gContent);
    engine::World world(std::make_unique<engine::ManualClock>(1.0 / 60.0));
    engine::PlayerPrefs::Open(data.string());
    engine::Audio::UseNullDevice();
    engine::Audio::AttachToWorld();
    engine::DisplayOptions display;
    display.headless = true;
    engine::Display::Open(world, display);
    RegisterGameScenes(world, engine::AppOptions{});
    world.LoadSceneNow(kStartScene);
    for (int frame = 0; frame < 600; ++frame) {
      world.Step();
      auto* home = world.FindObjectOfType<HomeController>();
      if (home && home->started()) {
        gHomeFrames = frame + 1;
        engine::Display::DrawFrame(world);
        gHomePictures = engine::TextureCache::drawnFiles();
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                 .count();
        break;
      }
    }
    world.ApplicationQuit();
    engine::Display::Close();
    engine::Audio::CloseDevice();
    engine::PlayerPrefs::Close();
  }
  engine::TextureCache::Trim();  // the next launch starts with none decoded
  fs::remove_all(data);
  return ms;
}

void BM_StartupToHome(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LaunchToHome());
}
BENCHMARK(BM_StartupToHome)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  gContent = engine::App::FindContentFolder(argv[0]);
  engine::Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Headline: the median of a few launches.
  std::vector<double> runs;
  for (int i = 0; i < 7; ++i) runs.push_back(LaunchToHome());
  std::sort(runs.begin(), runs.end());
  if (runs.front() < 0) {
    std::printf("startup_to_home: never reached\n");
    return 1;
  }
  std::printf("startup_to_home: %.1f ms\n", runs[runs.size() / 2]);

  // As whole processes, interleaved: the game headless up to Home's first frame, drawn and
  // written, and the minimal program drawing the same pictures and a line of text.
  namespace fs = std::filesystem;
  const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
  const std::string font = engine::FontLibrary::FindDefaultFontPath();
  const fs::path shots =
      fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const std::string gameShot = (shots / ("vk-home-" + std::to_string(getpid()) + ".png")).string();
  const std::string floorShot =
      (shots / ("vk-floor-" + std::to_string(getpid()) + ".png")).string();
  std::vector<std::string> floor{(bin / "bench_minimal_home").string(), font, floorShot};
  floor.insert(floor.end(), gHomePictures.begin(), gHomePictures.end());
  std::vector<double> game, minimal;
  for (int i = 0; i < 9; ++i) {
    const fs::path data = fs::temp_directory_path() / ("vk-startup-p" + std::to_string(getpid()));
    fs::remove_all(data);
    game.push_back(ProcessMs({(bin.parent_path() / "vellumkeys").string(), "--headless", "--frames",
                              std::to_string(gHomeFrames), "--content-dir", gContent, "--data-dir",
                              data.string(), "--screenshot", gameShot}));
    fs::remove_all(data);
    minimal.push_back(ProcessMs(floor));
  }
  fs::remove(gameShot);
  fs::remove(floorShot);
  std::sort(game.begin(), game.end());
  std::sort(minimal.begin(), minimal.end());
  if (game.front() < 0 || minimal.front() < 0) {
    std::printf("startup_to_home_ratio: a process failed\n");
    return 1;
  }
  std::printf("startup_process_to_home: %.1f ms (%d frames)\n", game[game.size() / 2], gHomeFrames);
  std::printf("startup_home_pictures: %zu\n", gHomePictures.size());
  std::printf("startup_minimal_home_frame: %.1f ms\n", minimal[minimal.size() / 2]);
  std::printf("startup_to_home_ratio: %.2f\n", game[game.size() / 2] / minimal[minimal.size() / 2]);
  return 0;
}
