// The simple sound player, the menu melody and the sound triggers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/AudioManager2.h"
#include "game/core/BGMusic.h"
#include "game/core/GameSounds.h"
#include "game/core/GameStatic.h"
#include "game/core/PlaySoundOnEnable.h"
#include "game/core/PlaySoundTrigger.h"
#include "tests/engine/audio/AudioFixtures.h"

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSource;
using engine::GameObject;

namespace {

// A mono sine clip of the given length. Tests that watch isPlaying depend on that length; the
// pitch does not matter to them.
AudioClipPtr Tone(double seconds = 0.5) {
  engine::PcmData p;
  p.channels = 1;
  p.rate = 48000;
  p.samples = vktest::Sine(seconds, 660, 48000, 1, 0.5f);
  return AudioClip::Create("tone", std::move(p));
}

// Plays into a null device, so no sound hardware is needed, and keeps settings and content in
// temporary folders. The sound service is a shared instance that outlives a test, so it is reset
// at both ends.
class SoundComponents : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::Open(world.dataDir());
    engine::Audio::UseNullDevice();
    saved = engine::Paths::ContentPath();
    engine::Paths::SetContentPath(content.path());
    AudioManager2::ResetForTests();
  }
  void TearDown() override {
    // The service owns sound sources, so it is reset while the audio system is still running.
    AudioManager2::ResetForTests();
    engine::Audio::Shutdown();
    engine::PlayerPrefs::Close();
    engine::Paths::SetContentPath(saved);
  }

  // Builds a GameSounds with separate sources for effects and music, and with clips for new song,
  // box triggers and stars. The other clips stay unset, which the test of missing clips relies on.
  GameSounds* MakeGameSounds() {
    GameObject* go = GameObject::Create("GameSounds");
    auto* sound = go->AddComponent<AudioSource>();
    auto* music = go->AddComponent<AudioSource>();
    auto* gs = go->AddComponent<GameSounds>();
    gs->audioSound = sound;
    gs->audioMusic = music;
    gs->newSong = Tone();
    // Thirteen clips cover the indexes 0 to 12 that BoxTriggerIndex can give.
    for (int i = 0; i < 13; ++i) gs->boxTrigger.push_back(Tone());
    gs->starResult = {Tone(), Tone(), Tone()};
    return gs;
  }

  // Has to run before the melody component is created, which loads its notes from this file.
  void WriteMelody(const std::string& text) {
    std::ofstream(content.path() + "/bg_music_data.json") << text;
  }

  vktest::TestWorld world;
  vktest::TempDir content;
  std::string saved;
};

// Counts 1 to 5 have a clip each, at count - 1. From 6 on, bands share one: 6 to 9 give 5, 10 to
// 14 give 6, and so on up to 70 and above, which give 12. Zero and negative counts fall in with
// the 6 to 9 band. The pairs sit mostly on the band edges.
TEST(GameSoundsBands, CountPicksTheBoxTriggerClip) {
  const std::pair<int, int> cases[] = {{0, 5},   {-3, 5},  {1, 0},   {5, 4},   {6, 5},
                                       {9, 5},   {10, 6},  {14, 6},  {15, 7},  {19, 7},
                                       {20, 8},  {29, 8},  {30, 9},  {39, 9},  {40, 10},
                                       {49, 10}, {50, 11}, {69, 11}, {70, 12}, {1000, 12}};
  for (auto [count, index] : cases) EXPECT_EQ(GameSounds::BoxTriggerIndex(count), index) << count;
}

TEST_F(SoundComponents, SwitchesComeFromTheStoredSettingsAtStart) {
  struct Case {
    bool music, sound;
  };
  for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    GameStatic::saveMusicSetting(c.music);
    GameStatic::saveSoundSetting(c.sound);
    // Created after the settings are saved, since they are read when it starts. Earlier rounds
    // leave their objects in the world, so ins must have moved on to the newest.
    GameSounds* gs = MakeGameSounds();
    world.Step();
    EXPECT_FLOAT_EQ(gs->audioMusic->volume(), c.music ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(gs->audioSound->volume(), c.sound ? 1.0f : 0.0f);
    EXPECT_EQ(GameSounds::ins.get(), gs) << "the last one created";
  }
}

TEST_F(SoundComponents, SoundSwitchSilencesGameSoundsButNotTheSoundService) {
  GameSounds* gs = MakeGameSounds();
  world.Step();
  gs->setSound(false);
  gs->playNewSong();
  EXPECT_FLOAT_EQ(gs->audioSound->volume(), 0.0f);

  GameObject* go = GameObject::Create("fx");
  // Switched off while the component is added, so that its clip list is filled before enabling
  // plays it.
  go->SetActive(false);
  auto* onEnable = go->AddComponent<PlaySoundOnEnable>();
  onEnable->listAudioClip = {Tone(), Tone()};
  go->SetActive(true);
  AudioManager2* am = AudioManager2::Instance();
  ASSERT_EQ(am->audioSourcesSFX.size(), 2u) << "the first still sounds when the second comes";
  for (auto& s : am->audioSourcesSFX) {
    EXPECT_TRUE(s->isPlaying());
    // The service keeps its own volume of 0.5, which setSound(false) on GameSounds does not reach.
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
  }
}

TEST_F(SoundComponents, EachStarCountPlaysItsOwnClip) {
  // Clips of different lengths tell which one sounded: star k's clip lasts 0.25 x k seconds.
  for (int stars = 1; stars <= 3; ++stars) {
    GameSounds* gs = MakeGameSounds();
    gs->starResult = {Tone(0.25), Tone(0.5), Tone(0.75)};
    world.Step();
    gs->playStarResult(stars);
    for (int heard = 1; heard <= 3; ++heard) {
      world.RunFor(0.25);
      // With 2 stars the clip lasts 0.5 s: still playing after 0.25 s (1 < 2), silent after 0.5 s
      // (2 < 2 is false).
      EXPECT_EQ(gs->audioSound->isPlaying(), heard < stars)
          << stars << " stars, after " << 0.25 * heard << " s";
    }
    // Removes this round's sounds before the next round makes its own.
    engine::Object::DestroyImmediate(gs->gameObject());
  }
}

TEST_F(SoundComponents, OutOfRangeRequestsAreLoggedNotCrashing) {
  GameSounds* gs = MakeGameSounds();
  // With three clips left, a count of 70 asks for index 12 and is out of range, while a count of 2
  // asks for index 1 and still plays.
  gs->boxTrigger.resize(3);
  vktest::LogCapture log;
  gs->playStarResult(0);
  gs->playStarResult(4);
  gs->playBoxTriggerSound(70);
  gs->playGameOver();  // not set in this scene
  // One line each for stars 0, stars 4, the box trigger and the missing game over clip.
  EXPECT_EQ(log.Count("GameSounds:"), 4);
  gs->playStarResult(3);
  gs->playBoxTriggerSound(2);
  EXPECT_TRUE(gs->audioSound->isPlaying());
  gs->playGameMusic();  // stops music, starts nothing
  EXPECT_FALSE(gs->audioMusic->isPlaying());
}

TEST_F(SoundComponents, MelodyStepsOneChordPerClickAndWraps) {
  // Three chords, the last with two notes. The first note of each is different, so it tells which
  // chord came back.
  WriteMelody(R"({"notes":[[{"note_id":60,"length":0.5}],[{"note_id":62,"length":1}],)"
              R"([{"note_id":64,"length":0.25},{"note_id":67,"length":0.25}]]})");
  GameObject* go = GameObject::Create("melody");
  auto* bg = go->AddComponent<BGMusic>();
  world.Step();
  ASSERT_EQ(bg->notes.Size(), 3u);
  const int expectedFirst[] = {60, 62, 64, 60, 62};
  // Five calls over three chords leave noteIndex at 2: 1, 2, 3, then the wrap gives 1 and 2.
  for (int first : expectedFirst) {
    engine::Json chord = bg->getNextNotes();
    EXPECT_EQ(chord[0]["note_id"].Int(), first);
  }
  auto* gs = MakeGameSounds();
  gs->bgMusic = bg;
  gs->playButtonClick();
  // The index may rest at 3, one past the last chord. The wrap is done by the next call, which
  // plays chord 0 and leaves 1.
  EXPECT_EQ(bg->noteIndex, 3);
  gs->playButtonClick();
  EXPECT_EQ(bg->noteIndex, 1) << "after the last chord the melody starts over";
}

TEST_F(SoundComponents, EmptyOrMissingMelodyClickDoesNothing) {
  // In order: no file, no notes key, an empty list, text that does not parse, and notes that are
  // not a list. Each must end up as an empty melody.
  const char* files[] = {nullptr, "{}", R"({"notes":[]})", "not json", R"({"notes":5})"};
  for (const char* text : files) {
    // Clears away the file of the round before, so that the missing case is really missing.
    std::filesystem::remove(content.path() + "/bg_music_data.json");
    if (text) WriteMelody(text);
    GameObject* go = GameObject::Create("melody");
    auto* bg = go->AddComponent<BGMusic>();
    world.Step();
    EXPECT_EQ(bg->notes.Size(), 0u) << (text ? text : "missing");
    // Two calls, since a wrong step of the index on an empty list could also show on the second.
    bg->playNextNote();
    bg->playNextNote();
    EXPECT_EQ(bg->noteIndex, 0) << (text ? text : "missing");
    EXPECT_EQ(bg->getNextNotes().Size(), 0u);
  }
}

TEST_F(SoundComponents, TriggerPlaysItsClipsThroughTheSoundService) {
  GameObject* go = GameObject::Create("trigger");
  auto* trigger = go->AddComponent<PlaySoundTrigger>();
  trigger->listAudioClip = {Tone(2.0)};
  // Called through the base type, the way code that knows only DoTrigger would fire it.
  DoTrigger* base = trigger;
  base->Trigger();
  AudioManager2* am = AudioManager2::Instance();
  ASSERT_EQ(am->audioSourcesSFX.size(), 1u);
  EXPECT_TRUE(am->audioSourcesSFX[0]->isPlaying());
}

}  // namespace
