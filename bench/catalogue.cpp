// Start-ups against our backend serving a catalogue of 10,000 songs, of 17,000 (3.8 MB) and
// of 100,000, headless, frames paced like a window's: the worst frame from the loading screen
// until the catalogue is stored (or refused) and the title screen runs. Once on a fresh data
// folder (everything is stored), once again on the same folder (the catalogue is unchanged:
// nothing is), and once offline for comparison.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "OnlineWorld.h"
#include "TestBackend.h"
#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/json/Json.h"
#include "engine/net/Web.h"
#include "engine/platform/config/DeploymentConfig.h"
#include "engine/render/Display.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/catalogue/GSHelper.h"
#include "game/catalogue/OnlineServices.h"
#include "game/core/GameStatic.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/HomeController.h"

namespace fs = std::filesystem;

namespace {

std::string gContent;

// The generated test catalogue with its song list grown to `songs` records.
void WriteCatalogue(const std::string& folder, int songs) {
  vktest::OnlineWorld::CopyTestCatalogue(folder);
  engine::Json list = engine::Json::Array();
  engine::Json ids = engine::Json::Array();
  for (int i = 0; i < songs; ++i) {
    const std::string id = "ca-si-" + std::to_string(i) + "_bai-hat-" + std::to_string(i);
    engine::Json song = engine::Json::Object();
    song.Set("song_id", id);
    song.Set("song_name", "Bài Hát Số " + std::to_string(i));
    song.Set("singer_name", "Ca Sĩ " + std::to_string(i % 97));
    song.Set("is_online_song", true);
    song.Set("has_song_data", false);
    song.Set("image", id + ".png");
    song.Set("version", 1);
    list.Append(song);
    ids.Append(id);
  }
  engine::Json doc = engine::Json::Object();
  doc.Set("version", 1);
  doc.Set("list_songs", list);
  doc.Set("list_all_song_ids", ids);
  doc.Set("list_new_song_ids", engine::Json::Array());
  std::ofstream(folder + "/catalogue.json", std::ios::trunc) << doc.Dump();
}

struct StartUp {
  double worstFrameMs = -1;
  int worstFrame = 0;  // which frame it was (1: the loading screen's first)
  // From the frame the catalogue's answer arrived in, to the end: the cost of storing it.
  double worstStoreFrameMs = -1;
  int frames = 0;
  bool settled = false;
  bool fetched = false;  // the catalogue came and was stored
};

// One start-up of the game on `data`, online when `server` is given, until the title screen
// runs and the catalogue fetch has ended (or 60 s have passed).
StartUp Launch(const fs::path& data, vktest::TestBackend* server) {
  StartUp run;
  engine::Paths::SetPersistentDataPath(data.string());
  engine::Paths::EnsureDirectory(data.string());
  engine::Paths::SetContentPath(gContent);
  const std::string config = (data / "config.json").string();
  if (server) server->WriteConfig(config);
  engine::DeploymentConfig::UseFile(server ? config : "");
  OnlineServices::Reset();
  GSHelper::ResetForTests();  // the last launch ended its run
  {
    engine::World world(std::make_unique<engine::ManualClock>(1.0 / 60.0));
    engine::PlayerPrefs::Open(data.string());
    engine::Audio::UseNullDevice();
    engine::Audio::AttachToWorld();
    engine::DisplayOptions display;
    display.headless = true;
    engine::Display::Open(world, display);
    engine::HttpSettings web;
    if (server) web.caFile = server->caFile();
    engine::Web::Start(world, web);
    RegisterGameScenes(world, engine::AppOptions{});
    world.LoadSceneNow(kStartScene);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The completion of the catalogue request says so in the log, in the frame it arrives in.
    std::atomic<bool> answered{false};
    const int listener =
        engine::Log::AddListener([&answered](engine::LogLevel, const std::string& line) {
          if (line.find("ALL SONG DATA DOWNLOAD respons") != std::string::npos) answered = true;
        });
    while (std::chrono::steady_clock::now() < end) {
      const auto t0 = std::chrono::steady_clock::now();
      world.Step();
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      ++run.frames;
      if (ms > run.worstFrameMs) {
        run.worstFrameMs = ms;
        run.worstFrame = run.frames;
      }
      auto* home = world.FindObjectOfType<HomeController>();
      const auto state = OnlineServices::catalogueState();
      if (answered) run.worstStoreFrameMs = std::max(run.worstStoreFrameMs, ms);
      const bool fetched = server ? state == OnlineServices::CatalogueState::Fetched ||
                                        state == OnlineServices::CatalogueState::Failed
                                  : state == OnlineServices::CatalogueState::Off;
      if (home && home->started() && fetched) {
        run.settled = true;
        run.fetched = state == OnlineServices::CatalogueState::Fetched;
        break;
      }
      // The rest of a 60 fps frame: a window would wait for the display here.
      std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
    }
    engine::Log::RemoveListener(listener);
    world.ApplicationQuit();
    engine::Web::Stop();
    engine::Display::Close();
    engine::Audio::CloseDevice();
    engine::PlayerPrefs::Close();
  }
  engine::DeploymentConfig::UseFile("");
  OnlineServices::Reset();
  return run;
}

fs::path FreshFolder(const char* what) {
  const fs::path dir =
      fs::temp_directory_path() / ("vk-catalogue-" + std::string(what) + std::to_string(getpid()));
  fs::remove_all(dir);
  return dir;
}

void BM_StartUpOffline(benchmark::State& state) {
  for (auto _ : state) {
    const fs::path data = FreshFolder("offline");
    benchmark::DoNotOptimize(Launch(data, nullptr).worstFrameMs);
    fs::remove_all(data);
  }
}
BENCHMARK(BM_StartUpOffline)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  gContent = engine::App::FindContentFolder(argv[0]);
  engine::Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  // Every frame of a start-up counts, the loading screen's first among them; each line says
  // which frame was the worst, and the store lines count the frames from the one the
  // catalogue's answer arrived in.
  auto line = [](const std::string& name, const StartUp& run) {
    std::printf("%s: %.1f ms (worst of %d frames: frame %d)\n", name.c_str(), run.worstFrameMs,
                run.frames, run.worstFrame);
  };
  for (const int songs : {10000, 17000, 100000}) {
    const std::string tag = "catalogue_" + std::to_string(songs / 1000) + "k";
    const fs::path served = FreshFolder("served");
    WriteCatalogue(served.string(), songs);
    const auto bytes = fs::file_size(served / "catalogue.json");
    vktest::TestBackend server(false, served.string());
    if (!server.running()) {
      std::fprintf(stderr, "catalogue: %s\n", server.startError().c_str());
      return 1;
    }
    const fs::path data = FreshFolder("data");
    const StartUp first = Launch(data, &server);
    const int stored = [&] {
      engine::PlayerPrefs::Open(data.string());
      int n = 0;
      for (int i = 0; i < songs; i += songs / 10)
        n += GameStatic::getSongInfo("ca-si-" + std::to_string(i) + "_bai-hat-" + std::to_string(i))
                 ? 1
                 : 0;
      engine::PlayerPrefs::Close();
      return n;
    }();
    const StartUp again = Launch(data, &server);
    fs::remove_all(data);
    fs::remove_all(served);
    if (!first.settled || !again.settled) {
      std::fprintf(stderr, "catalogue: the %s start-up did not settle\n", tag.c_str());
      return 1;
    }
    // Up to the client's answer cap the catalogue is stored; past it, refused as too large.
    std::printf("%s: %.1f MB answer, %s, %d of 10 samples stored\n", tag.c_str(),
                static_cast<double>(bytes) / 1e6, first.fetched ? "stored" : "refused", stored);
    line(tag + "_worst_frame", first);
    std::printf("%s_store_worst_frame: %.1f ms (frames from the answer on)\n", tag.c_str(),
                first.worstStoreFrameMs);
    line(tag + "_unchanged_worst_frame", again);
    if (songs == 10000 && (!first.fetched || !again.fetched || stored != 10)) {
      std::fprintf(stderr, "catalogue: stored %d of 10 samples\n", stored);
      return 1;
    }
  }
  const fs::path offlineData = FreshFolder("offline");
  const StartUp offline = Launch(offlineData, nullptr);
  fs::remove_all(offlineData);
  line("startup_offline_worst_frame", offline);
  return 0;
}
