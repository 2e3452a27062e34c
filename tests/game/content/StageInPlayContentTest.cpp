// A built-in story stage in play, with its own chart and music: the story opens on its music,
// and once the song plays the props move on every beat while the partner and the player
// bob to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ContentFiles.h"
#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "game/core/AudioManager2.h"
#include "game/core/GameConstants.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/MusicController.h"
#include "game/gameplay/PlayScene.h"
#include "game/gameplay/SessionLevel.h"
#include "game/gameplay/SongData.h"
#include "game/gameplay/StorySequences.h"
#include "game/scenes/LiveGame.h"

namespace content_test {
namespace {

constexpr const char* kSong = "co-lam_gio-mua-xuan";  // a story stage with props and a partner

class StageInPlayContent : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::ResetToDefaults();
    engine::Input::Reset();
    engine::Audio::UseNullDevice();
    engine::Audio::AttachToWorld();
    engine::PlayerPrefs::Open(world.dataDir());
    saved_ = engine::Paths::ContentPath();
    engine::Paths::SetContentPath(ContentDir());
    play_scene::RegisterPlayTemplates(world.world());
    world->AddHook(engine::FramePhase::BeginFrame, [] { engine::Input::BeginFrame(); });
    tweens_ = engine::TweenManager::AttachToWorld(world.world());
  }
  void TearDown() override {
    GameController::notDie = false;
    world->ApplicationQuit();
    engine::TweenManager::KillAll();
    world->RemoveHook(tweens_);
    engine::Audio::Shutdown();
    engine::PlayerPrefs::Close();
    engine::Paths::SetContentPath(saved_);
  }
  vktest::TestWorld world;
  std::string saved_;
  int tweens_ = 0;
};

Song SongOf(const std::string& id) {
  for (const auto& s : SongList())
    if (s["id"] == id)
      return Song(id, s.value("fileId", ""), s["songName"], s["singer"], true, false, true,
                  s.value("hasVocal", true));
  return Song();
}

TEST_F(StageInPlayContent, TheStoryOpensOnItsMusicThenPropsPartnerAndPlayerFollowTheBeat) {
  const Song song = SongOf(kSong);
  ASSERT_EQ(song.id, kSong);
  // The stage as the game registers it, with its props' motions.
  SongData data;
  data.listSong.push_back(song);
  live_game::RegisterStoryStages(world.world(), data);
  play_scene::Options o;
  o.level =
      std::make_shared<SongListLevel>(std::vector<Song>{song}, 0, DifficultMode::normal, true);
  o.withHud = false;
  o.keyLanes = false;
  o.loadScenesOnLeave = false;
  GameController* c = play_scene::Build(o).controller;
  c->gameObject()->AddComponent<StorySequences>();
  GameController::notDie = true;  // nobody plays: the player only idles
  for (int i = 0; i < 200 && !c->musicController->CanStartGame(); ++i) {
    engine::Audio::WaitForDecodes();
    world.Step();
  }
  ASSERT_TRUE(c->musicController->CanStartGame());
  MapData* map = c->mapData.get();
  ASSERT_NE(map, nullptr);
  ASSERT_FALSE(map->listStartAnimation.empty());
  ASSERT_FALSE(map->listTick.empty());
  ASSERT_TRUE(map->partnerPlayer && map->myPlayer);

  // The story's opening runs on its own music, before the song.
  world.Step(3);
  engine::AudioSource* bgm = AudioManager2::Instance()->musicSource.get();
  ASSERT_NE(bgm, nullptr);
  ASSERT_TRUE(map->backgroundMusicStart);
  EXPECT_EQ(bgm->clip(), map->backgroundMusicStart);
  EXPECT_TRUE(bgm->isPlaying());
  EXPECT_FALSE(c->isPlaying());

  StorySequences::Of(*c)->SkipAnimation();
  for (int i = 0; i < 600 && !c->musicController->isMusicPlaying(); ++i) world.Step();
  ASSERT_TRUE(c->musicController->isMusicPlaying());

  int beats = 0;
  bool beatLastFrame = false;
  c->musicController->onBPMTick.Add([&](int) {
    ++beats;
    beatLastFrame = true;
  });
  struct Follower {
    const char* name;
    engine::Animator* animator;
    int restarted = 0;  // beats after which the idle pose had just begun again
  };
  std::vector<Follower> singers{{"partner", map->partnerPlayer->animator.get()},
                                {"player", map->myPlayer->animator.get()}};
  for (auto& s : singers) ASSERT_NE(s.animator, nullptr) << s.name;
  // A prop moves by its animator, or by a beat-driven scale.
  std::vector<int> propMoves(map->listTick.size(), 0);
  std::vector<std::vector<float>> propScales(map->listTick.size());
  const float beat = 60.0f / static_cast<float>(c->musicController->levelData.bpm);
  // The largest scale of each prop in the few frames after each beat.
  std::vector<float> grown(map->listTick.size(), 0), smallest(map->listTick.size(), 1e9f);
  int sinceBeat = 100;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    const bool afterBeat = beatLastFrame;
    beatLastFrame = false;
    world.Step();
    ++sinceBeat;
    for (size_t p = 0; p < grown.size(); ++p) {
      const float x = map->listTick[p]->transform()->localScale().x;
      grown[p] = std::max(grown[p], x);
      smallest[p] = std::min(smallest[p], x);
      if (sinceBeat == 6) propScales[p].push_back(std::exchange(grown[p], 0.0f));
    }
    if (!afterBeat) continue;
    sinceBeat = 0;
    for (float& g : grown) g = 0;
    for (size_t p = 0; p < map->listTick.size(); ++p) {
      auto* animator = map->listTick[p]->GetComponent<engine::Animator>();
      if (animator && animator->GetCurrentAnimatorStateInfo(0).name != "rest") ++propMoves[p];
    }
    for (auto& s : singers) {
      const auto info = s.animator->GetCurrentAnimatorStateInfo(0);
      // The idle pose begun again on the beat, and at the beat's pace: a frame or two in.
      const float seconds = info.speed > 0 ? info.normalizedTime * info.length / info.speed : 1e9f;
      if (info.name == "idle" && seconds < 2.5f / 60) ++s.restarted;
      if (info.name == "idle" && info.speed > 0) {
        EXPECT_NEAR(info.length / info.speed, beat, 0.02f) << s.name << ": one bob a beat";
      }
    }
  }
  ASSERT_GE(beats, 8);
  for (size_t p = 0; p < propScales.size(); ++p) {
    if (propScales[p].empty()) continue;
    // Just after a beat a pulsing prop grows beyond its resting size.
    for (float x : propScales[p]) propMoves[p] += x > smallest[p] * 1.05f;
  }
  for (size_t p = 0; p < propMoves.size(); ++p)
    EXPECT_GE(propMoves[p], beats - 1) << map->listTick[p]->name() << " moves on every beat";
  for (auto& s : singers) EXPECT_GE(s.restarted, beats - 1) << s.name << " bobs on every beat";
}

}  // namespace
}  // namespace content_test
