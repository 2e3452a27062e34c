// The game's own scenes, headless and drawn every frame as in a window:
// - stage_build_ratio: the frame that builds the longest song's stage (and draws it), against
//   decoding the pictures it loaded once, one after another on this thread;
// - song_worst_frame: the worst logic + draw frame of that song after its first note, the
//   driver playing it (box pools grow on the way);
// (those two drawn every frame, as in a window; the next undrawn, as the headless binary runs)
// - song_start_to_music: from the start of a driver run of that song (world, devices, the
//   game registered) to the end of the first frame that mixes its music;
// - list_first_scroll_frame: the first frame of scrolling the free-play list, new cells
//   coming into view with their pictures.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/LongestSong.h"
#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/render/Display.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RecyclingListView.h"
#include "game/catalogue/ListSongController.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/MusicController.h"
#include "game/gameplay/MusicPlayer.h"
#include "game/scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string gContent;

double Ms(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

// A fresh data folder, world and headless display drawing every frame, the game registered
// as the binary registers it.
class GameRun {
 public:
  explicit GameRun(engine::AppOptions options, bool drawn = true) {
    data_ = fs::temp_directory_path() /
            ("vk-scene-frames-" + std::to_string(getpid()) + "-" + std::to_string(next_++));
    fs::remove_all(data_);
    engine::Paths::SetPersistentDataPath(data_.string());
    engine::Paths::EnsureDirectory(data_.string());
    engine::Paths::SetContentPath(gContent);
    world_ = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>(1.0 / 60.0));
    engine::PlayerPrefs::Open(data_.string());
    engine::Audio::UseNullDevice();
    engine::Audio::AttachToWorld();
    engine::DisplayOptions display;
    display.headless = true;
    display.drawEveryFrame = drawn;
    engine::Display::Open(*world_, display);
    options.headless = true;
    RegisterGameScenes(*world_, options);
  }
  ~GameRun() {
    world_->ApplicationQuit();
    engine::Display::Close();
    engine::Audio::CloseDevice();
    engine::PlayerPrefs::Close();
    world_.reset();
    engine::TextureCache::Trim();
    fs::remove_all(data_);
  }
  engine::World& world() { return *world_; }
  // One frame as the headless binary runs it; milliseconds of the frame itself (the wait for
  // a pending decode on the manual clock is the test clock's, not the frame's).
  double Step() {
    engine::Audio::WaitForDecodes();
    const auto t0 = Clock::now();
    world_->Step();
    return Ms(t0);
  }

 private:
  static inline int next_ = 0;
  fs::path data_;
  std::unique_ptr<engine::World> world_;
};

struct SongRun {
  double buildMs = -1;       // the frame the stage was built (and first drawn) in
  double decodeOnceMs = -1;  // its pictures decoded once, one by one, on this thread
  std::size_t pictures = 0;
  double toMusicMs = -1;
  double worstMs = -1;  // after the first note
  int frames = 0;
};

SongRun PlaySong(const std::string& song, bool whole, bool drawn = true) {
  SongRun out;
  engine::AppOptions o;
  o.song = song;
  o.autoplay = true;
  const auto start = Clock::now();
  GameRun run(o, drawn);
  if (!run.world().LoadSceneNow(kStartScene)) return out;
  GameController* session = nullptr;
  double building = 0;
  for (int i = 0; i < 1200 && !session; ++i) {
    building = run.Step();
    session = run.world().FindObjectOfType<GameController>();
  }
  if (!session) return out;
  // Built once its music is loaded and the count-down can begin.
  engine::Ref<GameController> ready(session);
  for (int i = 0; i < 600 && ready && !ready->musicController->canStartGame; ++i) {
    building += run.Step();
  }
  if (!ready) return out;
  out.buildMs = building;
  const auto files = engine::TextureCache::files();
  out.pictures = files.size();
  const auto t0 = Clock::now();
  for (const auto& f : files) benchmark::DoNotOptimize(engine::Image::LoadFile(f));
  out.decodeOnceMs = Ms(t0);
  engine::Ref<GameController> playing(session);
  auto musicPlaying = [&] {
    auto* music = playing ? playing->musicController.get() : nullptr;
    auto* player = music ? music->musicPlayer.get() : nullptr;
    return player && player->instSource && player->instSource->isPlaying();
  };
  for (int i = 0; i < 60 * 30 && playing && !musicPlaying(); ++i) run.Step();
  if (musicPlaying()) out.toMusicMs = Ms(start);
  if (!whole) return out;
  double worst = 0;
  for (int i = 0; i < 60 * 60 * 10 && playing; ++i) {
    const bool noted = playing->notesSpawned > 0 && playing->isPlaying();
    const double ms = run.Step();
    if (noted) {
      worst = std::max(worst, ms);
      ++out.frames;
    }
    if (noted && playing && !playing->isPlaying() && !playing->isPreparing()) break;
  }
  out.worstMs = worst;
  return out;
}

// The free-play list, settled, then scrolled by a few rows in one frame.
double FirstScrollFrame() {
  engine::AppOptions o;
  GameRun run(o);
  GameStatic::setTutorial(1);  // the first-visit tutorial would cover the list
  if (!run.world().LoadSceneNow("LevelSelect")) return -1;
  for (int i = 0; i < 120; ++i) run.Step();
  auto* list = run.world().FindObjectOfType<ListSongController>();
  if (!list || !list->scroller) return -1;
  list->scroller->SetScrollPosition(list->scroller->ScrollPosition() + 600);
  return run.Step();
}

void BM_StageBuild(benchmark::State& state) {
  const std::string song = benchsong::LongestSong(gContent);
  for (auto _ : state) benchmark::DoNotOptimize(PlaySong(song, false).buildMs);
}
BENCHMARK(BM_StageBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  gContent = engine::App::FindContentFolder(argv[0]);
  engine::Log::SetConsole(false);
  engine::MainThread::MarkCurrentThreadAsMain();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const std::string song = benchsong::LongestSong(gContent);
  if (song.empty()) {
    std::printf("stage_build_ratio: no built-in song under %s\n", gContent.c_str());
    return 1;
  }
  std::vector<double> build, once, toMusic;
  std::size_t pictures = 0;
  for (int i = 0; i < 5; ++i) {
    SongRun r = PlaySong(song, false);
    toMusic.push_back(PlaySong(song, false, false).toMusicMs);
    if (r.buildMs < 0) {
      std::printf("stage_build_ratio: the stage of %s was never built\n", song.c_str());
      return 1;
    }
    build.push_back(r.buildMs);
    once.push_back(r.decodeOnceMs);
    pictures = r.pictures;
  }
  std::printf("stage_build_longest_song: %.1f ms (%s, %zu pictures)\n", Median(build), song.c_str(),
              pictures);
  std::printf("stage_pictures_decoded_once: %.1f ms\n", Median(once));
  std::printf("stage_build_ratio: %.3f\n", Median(build) / Median(once));

  std::printf("song_start_to_music: %.1f ms\n", Median(toMusic));

  SongRun whole = PlaySong(song, true);
  std::printf("song_worst_frame: %.3f ms (%d frames after the first note)\n", whole.worstMs,
              whole.frames);

  std::vector<double> scroll;
  for (int i = 0; i < 5; ++i) scroll.push_back(FirstScrollFrame());
  std::printf("list_first_scroll_frame: %.3f ms\n", Median(scroll));
  return 0;
}
