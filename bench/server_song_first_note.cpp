// A tap on the play button of a song only our backend lists (on loopback), none of whose music
// ships, through the download of its chart and music, the loading overlay and the count-in, to
// the first note drawn on the board; frames paced at 60 fps, so the figure is what a player
// waits. One run per process (the run's services live for the process); headlines: tap to the
// song's files cached, tap to the song playing, tap to its first note.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "TestBackend.h"
#include "TestWorld.h"
#include "engine/app/AppOptions.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/net/Web.h"
#include "engine/platform/config/DeploymentConfig.h"
#include "engine/render/Display.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/catalogue/ListSongController.h"
#include "game/catalogue/OnlineServices.h"
#include "game/catalogue/SongUI.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/BoxBase.h"
#include "game/gameplay/GameController.h"
#include "game/scenes/GameScenes.h"

namespace {

constexpr const char* kSong = "ban-nhac-gio_song-vo-bo";
using Clock = std::chrono::steady_clock;

// One frame, then the rest of a 60 fps frame on the wall clock.
void Frame(vktest::TestWorld& tw) {
  const auto start = Clock::now();
  tw.Step();
  std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
}

bool FrameUntil(vktest::TestWorld& tw, const std::function<bool()>& done, double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (!done() && Clock::now() < end) Frame(tw);
  return done();
}

bool NoteDrawn() {
  GameController* session = GameController::THIS.get();
  if (!session) return false;
  for (const auto* list : {&session->shortBoxes(), &session->longBoxes()})
    for (const auto& box : *list)
      if (box && box->activeInHierarchy())
        if (BoxBase* b = box->GetComponent<BoxBase>(); b && !b->inPool()) return true;
  return false;
}

SongUI* CellOf(const std::string& id) {
  ListSongController* list = engine::FindObjectOfType<ListSongController>();
  if (!list) return nullptr;
  for (std::size_t i = 0; i < list->listSongs.size(); ++i)
    if (list->listSongs[i].id == id) list->scroller->JumpToDataIndex(static_cast<int>(i));
  for (SongUI* cell : engine::FindObjectsOfType<SongUI>())
    if (cell->songID == id && cell->gameObject()->name() == "SongCell") return cell;
  return nullptr;
}

struct Waits {
  double fetched = -1;    // tap to the chart and the music cached
  double playing = -1;    // tap to the session playing (chart fetched, scene and music loaded)
  double firstNote = -1;  // tap to the first note drawn (the song's own intro included)
};

Waits TapToFirstNote(vktest::TestBackend& server) {
  vktest::TestWorld tw;
  engine::Paths::SetContentPath(std::string(VK_BINARY_DIR) + "/content");
  engine::PlayerPrefs::Open(tw.dataDir());
  engine::Audio::UseNullDevice();
  engine::Audio::AttachToWorld();
  engine::DisplayOptions display;
  display.headless = true;
  display.window.width = 540;
  display.window.height = 960;
  engine::Display::Open(tw.world(), display);
  const std::string config = tw.dataDir() + "/config.json";
  server.WriteConfig(config);
  engine::DeploymentConfig::UseFile(config);
  engine::HttpSettings settings;
  settings.caFile = server.caFile();
  engine::Web::Start(tw.world(), settings);
  RegisterGameScenes(tw.world(), engine::AppOptions{});
  GameStatic::setTutorial(1);
  GameConstants::minGamesBeforeMenuAds = 1000;

  Waits waits;
  if (tw->LoadSceneNow("LevelSelect") && FrameUntil(
                                             tw,
                                             [] {
                                               return OnlineServices::catalogueState() !=
                                                      OnlineServices::CatalogueState::Fetching;
                                             },
                                             10)) {
    Frame(tw);
    Frame(tw);
    if (SongUI* cell = CellOf(kSong)) {
      const auto tap = Clock::now();
      auto since = [tap] { return std::chrono::duration<double>(Clock::now() - tap).count(); };
      cell->Play();
      if (FrameUntil(
              tw, [] { return !ListSongController::IsFetchingSong(kSong); }, 30))
        waits.fetched = since();
      if (FrameUntil(
              tw,
              [] {
                GameController* s = GameController::THIS.get();
                return s && s->isPlaying();
              },
              30))
        waits.playing = since();
      if (FrameUntil(tw, NoteDrawn, 30)) waits.firstNote = since();
    }
  }
  tw->ApplicationQuit();
  engine::Web::Stop();
  engine::DeploymentConfig::UseFile("");
  engine::Display::Close();
  engine::Audio::CloseDevice();
  engine::PlayerPrefs::Close();
  return waits;
}

Waits gWaits;

void BM_ServerSongFirstNote(benchmark::State& state) {
  vktest::TestBackend server(false);
  for (auto _ : state) {
    gWaits = TapToFirstNote(server);
    if (gWaits.firstNote < 0) {
      state.SkipWithError("the server song showed no note");
      break;
    }
    state.SetIterationTime(gWaits.firstNote);
  }
}
BENCHMARK(BM_ServerSongFirstNote)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (gWaits.firstNote < 0) {
    std::fprintf(stderr, "server_song_first_note: the song reached no note\n");
    return 1;
  }
  std::printf("server_song_fetch: %.0f ms\n", gWaits.fetched * 1000);
  std::printf("server_song_playing: %.0f ms\n", gWaits.playing * 1000);
  std::printf("server_song_first_note: %.0f ms\n", gWaits.firstNote * 1000);
  return 0;
}
