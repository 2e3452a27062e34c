// Loading and driving the two music tracks of a song.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestWorld.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "game/gameplay/MusicPlayer.h"
#include "tests/engine/audio/AudioFixtures.h"

namespace {

// The id names the audio files and hasVocal decides which are expected: "duet" with vocals uses
// duet_Inst and duet_Voices, while "solo" without them uses solo alone.
Song MakeSong(const std::string& id, bool hasVocal) {
  return Song(id, "", id, "singer", true, false, true, hasVocal);
}

// Loads real mp3 files through a MusicPlayer and counts its completed and error events. Files can
// be placed in two folders, the packaged content and the world's data folder for downloads. A test
// writes its files, calls LoadSongAudio and then Settle, which steps frames until one of the two
// counters moves.
class MusicPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The null device lets the tracks play and advance without sound hardware.
    engine::Audio::UseNullDevice();
    // The content path is global to the process, so it is kept here and put back in TearDown.
    saved = engine::Paths::ContentPath();
    engine::Paths::SetContentPath(content.path());
    std::filesystem::create_directories(content.path() + "/MusicData");
    std::filesystem::create_directories(world.dataDir() + "/MusicData");
    player = engine::GameObject::Create("music")->AddComponent<MusicPlayer>();
    player->onLoadMusicCompleted.Add([this] { ++completed; });
    player->onLoadMusicError.Add([this] { ++errors; });
  }
  void TearDown() override {
    engine::Audio::Shutdown();
    engine::Paths::SetContentPath(saved);
  }

  // A sine of `seconds` encoded to mp3 under <folder>/MusicData/<name>.mp3.
  static void WriteMp3(const std::string& folder, const std::string& name, double seconds) {
    // Encoding is done once per length and shared by the tests. The exact double key works because
    // callers pass the same literals, such as 2.0.
    static std::map<double, std::vector<uint8_t>> cache;
    auto& bytes = cache[seconds];
    if (bytes.empty())
      bytes = vktest::EncodeMp3(vktest::Sine(seconds, 440, 44100, 2, 0.5f), 2, 44100);
    // A failed ASSERT only returns from this helper; the calling test carries on.
    ASSERT_FALSE(bytes.empty());
    vktest::WriteBytes(folder + "/MusicData/" + name + ".mp3", bytes);
  }

  // Steps frames while decodes finish, until the load has an outcome.
  void Settle() {
    // Both counters must be zero before a load, or the loop ends at once. The limit of 20 turns a
    // load that never reports into a failed check instead of a hang.
    for (int i = 0; i < 20 && completed == 0 && errors == 0; ++i) {
      // Waiting for the decodes first means the next frame can pick up their result, however slow
      // the machine is.
      engine::Audio::WaitForDecodes();
      world.Step();
    }
    world.Step();
  }

  vktest::TestWorld world;
  vktest::TempDir content;
  std::string saved;
  MusicPlayer* player = nullptr;
  int completed = 0, errors = 0;
};

TEST_F(MusicPlayerTest, CompletedOnceWithAndWithoutVocals) {
  WriteMp3(content.path(), "duet_Inst", 2.0);
  WriteMp3(content.path(), "duet_Voices", 2.0);
  WriteMp3(content.path(), "solo", 2.0);
  struct Case {
    const char* id;
    bool vocal;
  };
  for (Case c : {Case{"duet", true}, Case{"solo", false}}) {
    completed = errors = 0;
    player->LoadSongAudio(MakeSong(c.id, c.vocal));
    // Loading must not finish inside the call itself; the outcome comes in a later frame.
    EXPECT_FALSE(player->completedRaised) << c.id;
    Settle();
    // Extra frames give a wrongly repeated event the chance to show up in the count.
    world.Step(5);
    EXPECT_EQ(completed, 1) << c.id;
    EXPECT_EQ(errors, 0) << c.id;
    EXPECT_TRUE(player->completedRaised) << c.id;
    // One sample at 44100 Hz is the tolerance, so encoder padding left in the clip would be
    // noticed.
    EXPECT_NEAR(player->GetLength(), 2.0, 1.0 / 44100) << c.id;
    // The duet runs first, so the solo case also shows that its vocal clip was cleared.
    EXPECT_EQ(static_cast<bool>(player->voiceSource->clip()), c.vocal) << c.id;
  }
}

TEST_F(MusicPlayerTest, VocalTrackFirstWaitsForTheInstrumental) {
  Song duet = MakeSong("duet", true);
  // The song and flag are set by hand instead of calling LoadSongAudio, so the test decides which
  // track arrives first.
  player->song = duet;
  player->completedRaised = false;
  engine::PcmData pcm;
  pcm.channels = 1;
  pcm.rate = 48000;
  pcm.samples.assign(48000, 0.1f);
  auto clip = engine::AudioClip::Create("t", pcm);
  player->voiceSource->SetClip(clip);
  player->OnTrackLoaded();
  EXPECT_EQ(completed, 0);
  player->instSource->SetClip(engine::AudioClip::Create("i", pcm));
  player->OnTrackLoaded();
  EXPECT_EQ(completed, 1);
  // Both clips are still in place, so only the completedRaised flag can hold back a second event.
  player->OnTrackLoaded();
  EXPECT_EQ(completed, 1) << "only once per load";
}

TEST_F(MusicPlayerTest, DownloadedCopyIsPreferredToThePackagedOne) {
  WriteMp3(content.path(), "solo", 2.0);
  // The lengths differ so that the loaded clip tells which file was read: 1 s for the download, 2
  // s for the package.
  WriteMp3(world.dataDir(), "solo", 1.0);
  EXPECT_EQ(MusicPlayer::MusicFilePath("solo"), world.dataDir() + "/MusicData/solo.mp3");
  player->LoadSongAudio(MakeSong("solo", false));
  Settle();
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(player->GetLength(), 1.0, 1.0 / 44100);
  // No "other" file exists in either folder, so the packaged path is simply the fallback and does
  // not promise a file.
  EXPECT_EQ(MusicPlayer::MusicFilePath("other"), content.path() + "/MusicData/other.mp3");
}

TEST_F(MusicPlayerTest, TracksThatCannotLoadRaiseTheError) {
  vktest::WriteBytes(content.path() + "/MusicData/broken.mp3", std::vector<uint8_t>(3000, 0x55));
  vktest::WriteBytes(content.path() + "/MusicData/empty.mp3", {});
  WriteMp3(content.path(), "half_Inst", 2.0);  // its vocal file is missing
  struct Case {
    const char* id;
    bool vocal;
  };
  // No file at all, bytes that are not mp3, a file of zero bytes, an instrumental without its
  // vocals, and a name pointing outside the music folder. Each must give one error and no
  // completion.
  const Case cases[] = {
      {"missing", false}, {"broken", false}, {"empty", false}, {"half", true}, {"../up", false},
  };
  for (const Case& c : cases) {
    completed = errors = 0;
    vktest::LogCapture log;
    player->LoadSongAudio(MakeSong(c.id, c.vocal));
    Settle();
    world.Step(3);
    EXPECT_EQ(errors, 1) << c.id;
    EXPECT_EQ(completed, 0) << c.id;
  }
}

TEST_F(MusicPlayerTest, ControlsReachTheRightSources) {
  WriteMp3(content.path(), "duet_Inst", 2.0);
  WriteMp3(content.path(), "duet_Voices", 2.0);
  player->LoadSongAudio(MakeSong("duet", true));
  Settle();
  ASSERT_EQ(completed, 1);
  // The first argument picks the track: true for the vocals, false for the instrumental.
  player->SetVolume(true, 0.0f);
  EXPECT_FLOAT_EQ(player->voiceSource->volume(), 0.0f);
  EXPECT_FLOAT_EQ(player->instSource->volume(), 1.0f);
  player->SetVolume(false, 0.4f);
  EXPECT_FLOAT_EQ(player->instSource->volume(), 0.4f);
  EXPECT_FLOAT_EQ(player->voiceSource->volume(), 0.0f);
  player->ChangePlaybackSpeed(1.5f);
  EXPECT_FLOAT_EQ(player->instSource->pitch(), 1.5f);
  EXPECT_FLOAT_EQ(player->voiceSource->pitch(), 1.5f);
  // Back to normal speed, or the 30 frames below would move the song 0.75 s instead of 0.5.
  player->ChangePlaybackSpeed(1.0f);

  player->Play();
  world.Step(30);
  EXPECT_NEAR(player->GetTimeAsDouble(), 0.5, 1e-9);
  // Both tracks must agree exactly, as any difference would be heard as an echo.
  EXPECT_DOUBLE_EQ(player->voiceSource->timeAsDouble(), player->GetTimeAsDouble());
  player->Pause();
  world.Step(30);
  EXPECT_NEAR(player->GetTime(), 0.5, 1e-6);
  player->ChangeTime(1.25f);
  EXPECT_DOUBLE_EQ(player->voiceSource->timeAsDouble(), 1.25);
  player->Play();
  // 15 frames are 0.25 s, so playback goes on from the new position: 1.25 + 0.25 = 1.5.
  world.Step(15);
  EXPECT_NEAR(player->GetTimeAsDouble(), 1.5, 1e-6);
  EXPECT_DOUBLE_EQ(player->voiceSource->timeAsDouble(), player->GetTimeAsDouble());

  // A weak pointer watches the samples without keeping them alive, so its expiry after Dispose
  // proves that no owner is left.
  std::weak_ptr<const engine::PcmData> samples = player->instSource->clip()->data();
  player->Dispose();
  EXPECT_FALSE(player->instSource->clip());
  EXPECT_FALSE(player->voiceSource->clip());
  EXPECT_FALSE(player->instSource->isPlaying());
  EXPECT_TRUE(samples.expired());
}

TEST_F(MusicPlayerTest, ANewLoadDoesNotCountTheLastSongsTracks) {
  WriteMp3(content.path(), "duet_Inst", 2.0);
  WriteMp3(content.path(), "duet_Voices", 2.0);
  WriteMp3(content.path(), "next_Inst", 1.0);
  WriteMp3(content.path(), "next_Voices", 1.0);
  player->LoadSongAudio(MakeSong("duet", true));
  Settle();
  ASSERT_EQ(completed, 1);
  completed = 0;
  player->LoadSongAudio(MakeSong("next", true));
  // The old vocal clip has to go as the load starts. Otherwise the new instrumental would find a
  // vocal track beside it and completion could be raised with the last song's voice.
  EXPECT_FALSE(player->voiceSource->clip());
  Settle();
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(player->voiceSource->clip()->length(), 1.0, 1.0 / 44100);
}

}  // namespace
