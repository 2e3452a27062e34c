// The free-play list with 10,000 songs: a typed query filtering the whole list, and one
// frame of the list scrolling (cells recycled and filled for the rows coming into view).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/catalogue/ListSongController.h"
#include "game/catalogue/SongUI.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/SongData.h"
#include "game/scenes/SongCellLayout.h"

namespace {

std::string gContent;
const char* const kWords[] = {"Mưa",  "Gió", "Trăng", "Sông", "Phố", "Đêm", "Hoa", "Biển",
                              "Nắng", "Mùa", "Thu",   "Xuân", "Tàu", "Núi", "Lửa", "Tim"};
const char* const kSingers[] = {"Cô Lam", "Anh Tùng", "Chị Hương", "Bé Ngân", "Ông Bão"};

// The three words of a name are the base-16 digits of i, lowest first, and the number at the end
// keeps names distinct once the words repeat after 4096 songs. Song 275 has digits 3, 1, 1 and
// becomes "Sông Gió Gió 275", sung by kSingers[0]. The divisors 16 and 5 must match the lengths of
// kWords and kSingers, or the lookup runs past an array or leaves entries unused.
std::shared_ptr<SongData> TenThousandSongs() {
  auto data = std::make_shared<SongData>();
  for (int i = 0; i < 10000; ++i) {
    const std::string name = std::string(kWords[i % 16]) + " " + kWords[(i / 16) % 16] + " " +
                             kWords[(i / 256) % 16] + " " + std::to_string(i);
    Song s("song-" + std::to_string(i), "", name, kSingers[i % 5], i < 5000, false, true, true);
    s.myCharacterIcon = "Sprites/Characters/hero/icon";
    s.opCharacterIcon = "Sprites/Characters/lam/icon";
    data->listSong.push_back(std::move(s));
  }
  return data;
}

// A world with the list on a phone-sized canvas, its rows filled by the real song cells.
struct ListWorld {
  // Declared as a member, so it outlives the destructor's body and is freed only after the
  // catalogue has been reset.
  std::unique_ptr<engine::World> world =
      std::make_unique<engine::World>(std::make_unique<engine::ManualClock>(1.0 / 60.0));
  ListSongController* list = nullptr;

  ListWorld() {
    engine::Screen::SetSize(540, 960);
    engine::Paths::SetContentPath(gContent);
    engine::GameObject* statics = engine::GameObject::Create("GameStatic");
    // Kept inactive until songData and catalogue are filled in, so the activation below comes with
    // both in place. This object is set up before the list is created.
    statics->SetActive(false);
    auto* gs = statics->AddComponent<GameStatic>();
    gs->songData = TenThousandSongs();
    gs->catalogue = ListSongController::Catalogue();
    statics->SetActive(true);
    engine::GameObject* root = engine::ui::CreateUiObject("Canvas");
    root->AddComponent<engine::ui::Canvas>();
    engine::GameObject* view = engine::ui::CreateUiObject("List", root->transform());
    dynamic_cast<engine::RectTransform*>(view->transform())->SetSizeDelta({580, 600});
    // The list is inactive too while its scroller, search field, tab and cell callbacks are wired;
    // it goes active only when complete.
    view->SetActive(false);
    list = view->AddComponent<ListSongController>();
    list->scroller = view->AddComponent<engine::ui::RecyclingListView>();
    list->searchInputField = engine::ui::CreateUiObject("Search", root->transform())
                                 ->AddComponent<engine::ui::InputField>();
    list->currentTab = ListSongController::ALL_SONGS;
    list->songCellTemplate = [](engine::Transform* parent) {
      return song_cells::BuildSongCell(parent, {}, {}, nullptr)->gameObject();
    };
    list->noticeCellTemplate = [](engine::Transform* parent) {
      return song_cells::BuildNoticeCell(parent);
    };
    list->fillSongCell = [](engine::ui::RecyclingListCell& cell, const std::string& number,
                            const Song& song, int stars, int remaining, bool favourite,
                            bool unlocked, int needed) {
      // A cell that is not a SongUI is left as it is.
      if (auto* c = dynamic_cast<SongUI*>(&cell))
        c->SetInfo(number, song, stars, remaining, favourite, unlocked, needed);
    };
    view->SetActive(true);
    // Runs the list's first frame here, so its cost stays out of the loops that time searches and
    // scrolling.
    world->Step();
  }
  // The catalogue is reached through static calls and not owned by this world, so it is reset here
  // before another ListWorld is built in the same process.
  ~ListWorld() { ListSongController::ResetCatalogue(); }
};

void BM_Search10kSongs(benchmark::State& state) {
  ListWorld w;
  for (auto _ : state) {
    w.list->lastSearchText.clear();  // each query over the whole list
    benchmark::DoNotOptimize(w.list->Search("mưa gió"));
  }
}
BENCHMARK(BM_Search10kSongs)->Unit(benchmark::kMillisecond);

// Scrolls by a little less than a row each frame, so rows keep coming into view.
double ScrollFrame(ListWorld& w, int& step) {
  auto* scroller = w.list->scroller.get();
  // The caller's step carries the position from frame to frame: 0, 350, 700 and so on up to
  // 6,999,650 at step 19,999, then back to 0. These whole numbers are small enough for a float to
  // hold exactly.
  const float y = static_cast<float>(step++ % 20000) * 350.0f;
  // The time covers both the move and the world's step after it.
  auto t0 = std::chrono::steady_clock::now();
  scroller->SetScrollPosition(y);
  w.world->Step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The list is built before the loop and so is not timed; the library does the timing here, and the
// milliseconds ScrollFrame returns go unused.
void BM_ListScrollFrame(benchmark::State& state) {
  ListWorld w;
  int step = 0;
  for (auto _ : state) ScrollFrame(w, step);
}
BENCHMARK(BM_ListScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must be set before any ListWorld, whose constructor passes it on as the content path.
  gContent = engine::App::FindContentFolder(argv[0]);
  // A writable array, because mkdtemp replaces the X's in place; dir then names the new folder.
  char dir[] = "/tmp/vk-bench-songlist-XXXXXX";
  if (!mkdtemp(dir) || !engine::PlayerPrefs::Open(dir)) {
    std::fprintf(stderr, "bench_song_list: no preference store\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  ListWorld w;
  const int queries = 50;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < queries; ++i) {
    w.list->lastSearchText.clear();
    // Odd rounds search "mua" and even ones "anh tung", 25 of each, so the printed figure is a
    // mean over both queries.
    benchmark::DoNotOptimize(w.list->Search(i % 2 ? "mua" : "anh tung"));
  }
  const double search =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  int step = 0;
  double scroll = 0;
  const int frames = 200;
  // Steps 0 to 199 reach position 69,650, so no frame here includes the jump back to the top.
  for (int i = 0; i < frames; ++i) scroll += ScrollFrame(w, step);
  std::printf("search_10k_songs: %.3f ms\n", search / queries);
  std::printf("list_scroll_frame: %.3f ms\n", scroll / frames);
  return 0;
}
