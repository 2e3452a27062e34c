#pragma once
// Shared set-up of the play benchmarks: a song written to a temporary content
// folder (chart and mp3) and a "Game" scene on the manual clock.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/MusicController.h"
#include "game/gameplay/PlayScene.h"
#include "game/gameplay/SessionLevel.h"
#include "tests/engine/audio/AudioFixtures.h"

namespace playbench {

// Taps every `gap` seconds across the four lanes, with a long box every eighth note.
inline std::string Chart(double seconds, double gap) {
  std::ostringstream o;
  int n = 0;
  std::ostringstream rows;
  for (double t = 1.0; t < seconds - 3; t += gap, ++n) {
    if (n) rows << ",";
    const double len = n % 8 == 7 ? 0.5 : 0;
    rows << "[{\"num\":1,\"note_id\":" << n % 4
         << ",\"mustHitSection\":" << (n % 5 == 4 ? "false" : "true") << ",\"length\":" << len
         << ",\"start_time\":" << t << ",\"notes\":[{\"note_id\":60,\"start_time\":" << t
         << ",\"vol\":1,\"length\":" << len << "}],\"extra_notes\":[]}]";
  }
  o << "{\"bpm\":120,\"speed_offset\":0,\"num_note\":" << n
    << ",\"track_1\":[{\"start_time\":0,\"end_time\":" << seconds << ",\"speed\":1,\"notes\":["
    << rows.str() << "]}]}";
  return o.str();
}

struct Folder {
  std::string path;
  Folder() {
    path = (std::filesystem::temp_directory_path() / ("vkbench-" + std::to_string(::getpid())))
               .string();
    std::filesystem::create_directories(path + "/Level");
    std::filesystem::create_directories(path + "/MusicData");
    std::filesystem::create_directories(path + "/data");
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// Writes song "bench" of `seconds` and points the engine at it. A long song's music is a
// low-rate wav under the mp3 name (the decoder goes by content), quick to make and read.
inline Song WriteSong(const Folder& f, double seconds, double gap) {
  const std::string chart = Chart(seconds, gap);
  vktest::WriteBytes(f.path + "/Level/bench.json",
                     std::vector<uint8_t>(chart.begin(), chart.end()));
  auto music = seconds > 60
                   ? vktest::WavBytes(vktest::Sine(seconds, 330, 8000, 1, 0.3f), 1, 8000)
                   : vktest::EncodeMp3(vktest::Sine(seconds, 330, 22050, 1, 0.3f), 1, 22050, 64);
  vktest::WriteBytes(f.path + "/MusicData/bench.mp3", music);
  engine::Paths::SetContentPath(f.path);
  engine::Paths::SetPersistentDataPath(f.path + "/data");
  engine::PlayerPrefs::Open(f.path + "/data");
  return Song("bench", "", "bench", "bench", true, false, true, false);
}

// A scene ready to play (music loaded). `draw` opens the headless display, as the binary does.
// `stage`, when set, builds the map object in place of the plain stage.
inline GameController* BuildSession(engine::World& world, const Song& song, bool draw,
                                    bool autoplay, engine::Template stage = {}) {
  engine::Audio::UseNullDevice();
  engine::Audio::AttachToWorld();
  if (draw) {
    engine::DisplayOptions d;
    d.headless = true;
    engine::Display::Open(world, d);
  } else {
    world.AddHook(engine::FramePhase::BeginFrame, [] { engine::Input::BeginFrame(); });
  }
  play_scene::RegisterPlayTemplates(world);
  if (stage)
    world.RegisterTemplate("maps/" + song.id, std::move(stage));
  else
    play_scene::RegisterStageTemplate(world, song);
  play_scene::Options o;
  o.level =
      std::make_shared<SongListLevel>(std::vector<Song>{song}, 0, DifficultMode::normal, false);
  o.withHud = true;
  o.keyLanes = false;
  o.autoplay = autoplay;
  o.loadScenesOnLeave = false;
  auto built = play_scene::Build(o);
  for (int i = 0; i < 200 && !built.controller->musicController->canStartGame; ++i) {
    engine::Audio::WaitForDecodes();
    world.Step();
  }
  return built.controller;
}

}  // namespace playbench
