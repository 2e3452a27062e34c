// Cost of one frame of the play session with 300 boxes on the board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/PlayBench.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "game/core/GameConstants.h"
#include "game/gameplay/BoxBase.h"
#include "game/gameplay/StageBuilder.h"

namespace {

// Fills the board with `count` boxes spread over the lanes and the screen height, holds four
// fingers on the tap line, and stops the board so the boxes stay.
void Fill(GameController* c, int count) {
  for (int i = 0; i < 600 && !c->isPlaying(); ++i) engine::World::Current()->Step();
  c->boxSpeed = 0;
  for (int i = 0; i < count; ++i) {
    const float size = i % 10 == 0 ? 4.0f : 1.6f;
    std::vector<NoteRecord> notes{NoteRecord(60, 1, 0, 0)};
    BoxBase* b = c->SpawnBox(notes, {}, 1, 0, 1, size, i % 5 != 0, i % 4, 0, true);
    if (!b) continue;
    b->transform()->SetLocalPosition(
        {play_scene::kLaneXs[i % 4], -3.0f + 9.0f * (i / 4) / (count / 4.0f), 1});
  }
  for (int lane = 0; lane < 4; ++lane) {
    engine::Vec3 s =
        c->mainCamera->WorldToScreenPoint({play_scene::kLaneXs[lane], c->tapLineY(), 0});
    engine::Input::InjectTouch(50 + lane, engine::TouchPhase::Began, {s.x, s.y});
  }
}

// The generated content next to the benchmark (build/bench/.. /content), linked into the
// benchmark's own content folder so a real stage can be built there.
bool LinkStageContent(const playbench::Folder& folder) {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return false;
  const auto content = exe.parent_path().parent_path() / "content";
  for (const char* part : {"maps", "Sprites", "Animations", "Audio"}) {
    std::filesystem::create_directory_symlink(content / part,
                                              std::filesystem::path(folder.path) / part, ec);
    if (ec) return false;
  }
  return true;
}

constexpr const char* kStage = "khoa-dien-tu_anh-den-neon";

double MeasureFrame(bool draw, int frames, int boxes = 300, bool realStage = false) {
  playbench::Folder folder;
  // The real stage plays a dense chart: a note every 0.15 s.
  Song song = playbench::WriteSong(folder, 30, realStage ? 0.15 : 0.5);
  if (realStage && !LinkStageContent(folder)) {
    std::fprintf(stderr, "no generated content next to the benchmark\n");
    return -1;
  }
  double ms = 0;
  {
    engine::World world;
    engine::Template stage;
    if (realStage)
      stage = [](engine::Transform* parent) { return stage_builder::LoadStage(parent, kStage); };
    GameController* c = playbench::BuildSession(world, song, draw, false, stage);
    Fill(c, boxes);
    world.Step(3);
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) world.Step();
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
         frames;
    world.ApplicationQuit();
  }
  engine::Display::Close();
  engine::Audio::Shutdown();
  engine::PlayerPrefs::Close();
  return ms;
}

// One logic frame of a 100,000-note chart (ten minutes, a note every 6 ms) once the board is
// full, four fingers held on the line: the median of many frames.
double MeasureDenseFrame() {
  playbench::Folder folder;
  const double seconds = 603;
  // Far past what the loader lets a real chart be: this measures the board, not the refusal.
  const int maxNotes = GameConstants::chartMaxNotes;
  const int maxPerSecond = GameConstants::chartMaxNotesPerSecond;
  const int maxBytes = GameConstants::chartMaxTextBytes;
  GameConstants::chartMaxNotes = 200000;
  GameConstants::chartMaxNotesPerSecond = 1000;
  GameConstants::chartMaxTextBytes = 256 * 1024 * 1024;
  Song song = playbench::WriteSong(folder, seconds, (seconds - 4) / 100000.0);
  std::vector<double> ms;
  int boxes = 0;
  {
    engine::World world;
    GameController* c = playbench::BuildSession(world, song, false, false);
    for (int i = 0; i < 600 && !c->isPlaying(); ++i) world.Step();
    for (int lane = 0; lane < 4; ++lane) {
      engine::Vec3 s =
          c->mainCamera->WorldToScreenPoint({play_scene::kLaneXs[lane], c->tapLineY(), 0});
      engine::Input::InjectTouch(50 + lane, engine::TouchPhase::Began, {s.x, s.y});
    }
    GameController::notDie = true;
    world.Step(600);  // ten seconds in: the board is as full as it gets
    for (int i = 0; i < 600; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      world.Step();
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    boxes = static_cast<int>(c->shortBoxes().size() + c->longBoxes().size());
    std::printf("play_frame_100k_notes_chart: %d notes, %d boxes in the pools\n",
                c->chartNoteCount(), boxes);
    world.ApplicationQuit();
    GameController::notDie = false;
  }
  engine::Audio::Shutdown();
  engine::PlayerPrefs::Close();
  GameConstants::chartMaxNotes = maxNotes;
  GameConstants::chartMaxNotesPerSecond = maxPerSecond;
  GameConstants::chartMaxTextBytes = maxBytes;
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

void BM_PlayFrame300Boxes(benchmark::State& state) {
  playbench::Folder folder;
  Song song = playbench::WriteSong(folder, 30, 0.5);
  {
    engine::World world;
    GameController* c = playbench::BuildSession(world, song, state.range(0) != 0, false);
    Fill(c, 300);
    world.Step(3);
    for (auto _ : state) world.Step();
    world.ApplicationQuit();
  }
  engine::Display::Close();
  engine::Audio::Shutdown();
  engine::PlayerPrefs::Close();
}
BENCHMARK(BM_PlayFrame300Boxes)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Headlines: the session's own work, then the same frame drawn by the headless renderer.
  std::printf("play_frame_drawn: %.3f ms\n", MeasureFrame(true, 300));
  std::printf("play_frame: %.3f ms\n", MeasureFrame(false, 1000));
  // A real stage (art, props on the beat, three animated characters) under a dense board.
  std::printf("play_frame_stage_drawn: %.3f ms\n", MeasureFrame(true, 300, 300, true));
  std::printf("play_frame_100k_notes: %.3f ms\n", MeasureDenseFrame());
  // 10,000 boxes on the board at once (a chart's moment of 10,000 notes), four fingers down.
  std::printf("play_frame_10k_boxes: %.3f ms\n", MeasureFrame(false, 60, 10000));
  return 0;
}
