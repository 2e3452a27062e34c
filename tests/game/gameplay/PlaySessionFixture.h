#pragma once
// A "Game" scene on the manual clock with a chart and a short mp3 written by
// the test, so sessions run through the real music, box and touch paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/audio/Audio.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameConstants.h"
#include "game/gameplay/BoxBase.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/HealthBar.h"
#include "game/gameplay/MusicController.h"
#include "game/gameplay/PlayScene.h"
#include "game/gameplay/SessionLevel.h"
#include "tests/engine/audio/AudioFixtures.h"

namespace playtest {

struct Note {
  float time;
  int lane;
  bool mine = true;
  float length = 0;  // hold seconds
  int row = -1;      // notes with the same row index come in one batch
};

inline std::string ChartJson(const std::vector<Note>& notes, int bpm, int numNote = -1) {
  std::ostringstream o;
  o << "{\"bpm\":" << bpm << ",\"speed_offset\":0,\"num_note\":"
    << (numNote < 0 ? static_cast<int>(notes.size()) : numNote)
    << ",\"track_1\":[{\"start_time\":0,\"end_time\":100,\"speed\":1,\"notes\":[";
  for (size_t i = 0; i < notes.size();) {
    if (i) o << ",";
    o << "[";
    size_t j = i;
    do {
      const Note& n = notes[j];
      if (j > i) o << ",";
      o << "{\"num\":1,\"note_id\":" << n.lane
        << ",\"mustHitSection\":" << (n.mine ? "true" : "false") << ",\"length\":" << n.length
        << ",\"start_time\":" << n.time << ",\"notes\":[{\"note_id\":60,"
        << "\"start_time\":" << n.time << ",\"vol\":1,\"length\":" << n.length
        << "}],\"extra_notes\":[]}";
      ++j;
    } while (j < notes.size() && notes[j].row >= 0 && notes[j].row == notes[i].row);
    o << "]";
    i = j;
  }
  o << "]}]}";
  return o.str();
}

inline Song MakeSong(const std::string& id) {
  Song s(id, "", id, "singer", true, false, true, false);
  return s;
}

class PlaySession : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::ResetToDefaults();
    GameController::notDie = false;
    engine::Input::Reset();
    engine::Audio::UseNullDevice();
    engine::Audio::AttachToWorld();
    engine::PlayerPrefs::Open(world.dataDir());
    savedContent = engine::Paths::ContentPath();
    engine::Paths::SetContentPath(content.path());
    std::filesystem::create_directories(content.path() + "/Level");
    std::filesystem::create_directories(content.path() + "/MusicData");
    play_scene::RegisterPlayTemplates(world.world());
    // Input turns over at the start of each frame, delivering the touches injected before it.
    world->AddHook(engine::FramePhase::BeginFrame, [] { engine::Input::BeginFrame(); });
  }
  void TearDown() override {
    engine::Input::Reset();
    world->ApplicationQuit();
    engine::Audio::Shutdown();
    engine::PlayerPrefs::Close();
    engine::Paths::SetContentPath(savedContent);
  }

  void WriteChart(const std::string& name, const std::string& json) {
    vktest::WriteBytes(content.path() + "/Level/" + name + ".json",
                       std::vector<uint8_t>(json.begin(), json.end()));
  }
  void WriteMusic(const std::string& id, double seconds) {
    static std::map<double, std::vector<uint8_t>> cache;
    auto& bytes = cache[seconds];
    if (bytes.empty())
      bytes = vktest::EncodeMp3(vktest::Sine(seconds, 440, 22050, 1, 0.3f), 1, 22050, 64);
    ASSERT_FALSE(bytes.empty());
    vktest::WriteBytes(content.path() + "/MusicData/" + MakeSong(id).GetInstFileName() + ".mp3",
                       bytes);
  }

  // Writes the song's files, builds the scene and steps until the music is ready.
  void Begin(const std::vector<Note>& notes, int bpm = 120, double seconds = 12,
             std::vector<std::string> ids = {"song"}, bool withStage = true,
             bool withMusic = true) {
    std::vector<Song> songs;
    for (auto& id : ids) {
      songs.push_back(MakeSong(id));
      songs.back().speedMultiple = speedMultiple;
      WriteChart(id, ChartJson(notes, bpm));
      if (withMusic) WriteMusic(id, seconds);
      if (withStage) play_scene::RegisterStageTemplate(world.world(), songs.back());
    }
    level = std::make_shared<SongListLevel>(songs, 0, DifficultMode::normal, false);
    play_scene::Options o;
    o.level = levelFor ? levelFor(songs) : level;
    o.withHud = false;
    o.keyLanes = false;
    o.loadScenesOnLeave = false;
    c = play_scene::Build(o).controller;
    ended = 0;
    c->onSessionEnd.Add([this](bool failed) {
      ++ended;
      endedFailed = failed;
    });
    world.Step();
    for (int i = 0; i < 50 && !c->musicController->canStartGame && !c->sessionEnded; ++i) {
      engine::Audio::WaitForDecodes();
      world.Step();
    }
  }

  // Steps until the session plays (count-down done).
  void UntilPlaying() {
    for (int i = 0; i < 600 && !c->isPlaying(); ++i) world.Step();
    ASSERT_TRUE(c->isPlaying());
  }

  std::vector<BoxBase*> Boxes() const {
    std::vector<BoxBase*> out;
    for (auto* list : {&c->shortBoxes(), &c->longBoxes()})
      for (auto& o : *list)
        if (BoxBase* b = o ? o->GetComponent<BoxBase>() : nullptr; b && !b->inPool())
          out.push_back(b);
    return out;
  }
  BoxBase* BoxById(int id) const {
    for (BoxBase* b : Boxes())
      if (b->boxID == id) return b;
    return nullptr;
  }

  engine::Vec2 Screen(float x, float y) const {
    engine::Vec3 s = c->mainCamera->WorldToScreenPoint({x, y, 0});
    return {s.x, s.y};
  }
  // Touch in a lane at a world height (the tap line by default), seen by the next frame.
  void Touch(int finger, engine::TouchPhase phase, int lane, float y = 1e9f) {
    const float at = y == 1e9f ? c->tapLineY() : y;
    engine::Input::InjectTouch(finger, phase, Screen(c->laneX(lane), at));
  }
  // Steps until the box's anchor is at or below the tap line plus `above`.
  void UntilBoxAt(int id, float above = 0) {
    for (int i = 0; i < 2000; ++i) {
      BoxBase* b = BoxById(id);
      if (b && b->y() - c->tapLineY() <= above) return;
      world.Step();
    }
    FAIL() << "box " << id << " never reached the line";
  }

  vktest::TestWorld world;
  vktest::TempDir content;
  std::string savedContent;
  std::shared_ptr<SongListLevel> level;
  // Another level for the session to play instead of `level` (which then only lists the songs).
  std::function<std::shared_ptr<ISessionLevel>(const std::vector<Song>&)> levelFor;
  float speedMultiple = 1;  // the songs' multiple at the session's difficulty
  GameController* c = nullptr;
  int ended = 0;
  bool endedFailed = false;
};

}  // namespace playtest
