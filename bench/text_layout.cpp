// Texts that come from a server, laid out and drawn: one word of 100,000 and of 300,000
// characters, and the title screen's frame while its banner has a 1 MB caption against a
// short one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/json/Json.h"
#include "engine/render/Display.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/catalogue/BannerDataList.h"
#include "game/scenes/GameScenes.h"
#include "game/services/BannerAds.h"
#include "game/ui/HomeController.h"

namespace {

std::string gContent;

double Ms(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// A wrapped caption's layout of one word `chars` long; the best of a few.
double LayoutWordMs(std::size_t chars) {
  engine::TextStyle style;
  style.pixelSize = 28;
  style.maxWidth = 480;
  const std::string word(chars, 'W');
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    auto layout = engine::LayoutText(engine::FontLibrary::Shared(), word, style);
    best = std::min(best, Ms(t0));
    benchmark::DoNotOptimize(layout.width);
  }
  return best;
}

void BM_LayoutWord(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LayoutWordMs(state.range(0)));
}
BENCHMARK(BM_LayoutWord)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The banner list as the backend would send it, with one caption of `bytes` bytes of
// spaced words for the title screen's slot.
std::vector<BannerData> BannerList(std::size_t bytes) {
  std::string caption;
  while (caption.size() < bytes) caption += "Bài hát mới mỗi tuần ";
  engine::Json entry = engine::Json::Object();
  entry.Set("gameId", ".Android");
  entry.Set("adsId", "home");
  entry.Set("url", "https://vk.example/news");
  entry.Set("imageUrl", "");
  entry.Set("text", caption);
  engine::Json list = engine::Json::Array();
  list.Append(entry);
  engine::Json doc = engine::Json::Object();
  doc.Set("list", list);
  // Through the text a server would send, as the game reads it.
  auto parsed = BannerDataList::FromJson(engine::Json::Parse(doc.Dump()).View());
  return parsed ? parsed->list : std::vector<BannerData>{};
}

// Median frame (logic and drawing) of the title screen at 540x960 with the given banner list.
double HomeFrameMs(const std::vector<BannerData>& banners) {
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("vk-banner-" + std::to_string(getpid()));
  fs::remove_all(data);
  std::vector<double> frames;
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
    display.window.width = 540;
    display.window.height = 960;
    engine::Display::Open(world, display);
    RegisterGameScenes(world, engine::AppOptions{});
    BannerAds::ResetRun();
    BannerAds::requested = true;  // the list below stands for the backend's answer
    BannerAds::bannerList = banners;
    world.LoadSceneNow(kStartScene);
    for (int frame = 0; frame < 600; ++frame) {
      world.Step();
      auto* home = world.FindObjectOfType<HomeController>();
      if (home && home->started()) break;
    }
    world.Step(30);  // the slot fills and the screen settles
    // The caption must be on screen, or there is nothing to measure.
    bool shown = false;
    for (BannerAds* slot : world.FindObjectsOfType<BannerAds>())
      shown = shown || (slot->applied && slot->text && slot->text->isActiveAndEnabled() &&
                        !slot->text->text().empty());
    if (!shown) std::fprintf(stderr, "text_layout: the title screen shows no banner caption\n");
    for (int i = 0; i < 120; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      world.Step();
      frames.push_back(Ms(t0));
    }
    world.ApplicationQuit();
    engine::Display::Close();
    engine::Audio::CloseDevice();
    engine::PlayerPrefs::Close();
    BannerAds::ResetRun();
  }
  fs::remove_all(data);
  std::sort(frames.begin(), frames.end());
  return frames[frames.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  gContent = engine::App::FindContentFolder(argv[0]);
  engine::Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Linear: three times the word, three times the time.
  std::printf("text_layout_100k_word: %.2f ms\n", LayoutWordMs(100000));
  std::printf("text_layout_300k_word: %.2f ms\n", LayoutWordMs(300000));
  // Interleaved, the better of three each, so a busy moment of the machine hits both.
  double plain = 1e9, big = 1e9;
  for (int i = 0; i < 3; ++i) {
    plain = std::min(plain, HomeFrameMs(BannerList(40)));
    big = std::min(big, HomeFrameMs(BannerList(1u << 20)));
  }
  std::printf("frame_with_short_banner_text: %.2f ms\n", plain);
  std::printf("frame_with_1mb_banner_text: %.2f ms\n", big);
  std::printf("frame_with_1mb_banner_text_extra: %.2f ms\n", big - plain);
  return 0;
}
