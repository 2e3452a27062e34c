// The sound service: stored volumes, pools, music start and cross-fade, loop range.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestWorld.h"
#include "engine/audio/Audio.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/core/AudioManager2.h"
#include "tests/engine/audio/AudioFixtures.h"

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::PlayerPrefs;

namespace {

// The clip is built from samples in memory, so a test can play it at once; clips found by name go
// through a file and a decode first.
AudioClipPtr Tone(const char* name, double seconds) {
  engine::PcmData p;
  p.channels = 2;
  p.rate = 48000;
  p.samples = vktest::Sine(seconds, 440, 48000, 2, 0.5f);
  return AudioClip::Create(name, std::move(p));
}

class AudioManager2Test : public ::testing::Test {
 protected:
  // The store, the null device and the content folder are set up before the service is reset, so
  // the instance a test asks for first starts from these and not from what an earlier test left.
  void SetUp() override {
    PlayerPrefs::Open(world.dataDir());
    engine::Audio::UseNullDevice();
    // The content path is process-wide, so the old value is kept here and put back in TearDown.
    savedContent = engine::Paths::ContentPath();
    engine::Paths::SetContentPath(content.path());
    std::filesystem::create_directories(content.path() + "/Audio");
    AudioManager2::ResetForTests();
  }
  // Runs in the reverse sense of SetUp: the service goes first, while the audio layer and the
  // store it uses are still open.
  void TearDown() override {
    AudioManager2::ResetForTests();
    engine::Audio::Shutdown();
    PlayerPrefs::Close();
    engine::Paths::SetContentPath(savedContent);
  }
  // Writes a mono WAV under the content's Audio folder, where the service looks a clip up by its
  // bare name. Call it before the clip is first played.
  void WriteClip(const std::string& name, double seconds) {
    vktest::WriteBytes(content.path() + "/Audio/" + name + ".wav",
                       vktest::WavBytes(vktest::Sine(seconds, 440, 48000, 1, 0.5f), 1, 48000));
  }

  vktest::TestWorld world;
  vktest::TempDir content;
  std::string savedContent;
};

// Volumes are written to the store on first use, while the loop flag and the overall level are
// not: their getters answer true and 1.0 with no key present.
TEST_F(AudioManager2Test, FreshInstallStoresDefaultsAndHasItsOwnMusicSource) {
  AudioManager2* am = AudioManager2::Instance();
  ASSERT_TRUE(am);
  ASSERT_TRUE(am->musicSource) << "created on first use, it still needs a music source";
  EXPECT_EQ(am->musicSource->gameObject(), am->gameObject());
  struct Case {
    const std::string& key;
    bool stored;
    float value;
  };
  const Case cases[] = {
      {AudioKeys::MUSIC_VOLUME_KEY, true, 0.3f},  {AudioKeys::SFX_VOLUME_KEY, true, 0.5f},
      {AudioKeys::VOICES_VOLUME_KEY, true, 0.5f}, {AudioKeys::BGM_ISLOOP_KEY, false, 0},
      {AudioKeys::ALL_SOUND_KEY, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerPrefs::HasKey(c.key), c.stored) << c.key;
    // The fallback of -1 matches no expected volume, so a missing key cannot pass for a stored
    // default.
    if (c.stored) {
      EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(c.key, -1), c.value) << c.key;
    }
  }
  EXPECT_TRUE(am->bgmISLOOP());
  EXPECT_FLOAT_EQ(am->AllSoundValue(), 1.0f);
  EXPECT_FLOAT_EQ(am->musicSource->volume(), 0.3f);
}

TEST_F(AudioManager2Test, StoredSettingsReadBackAndLoopFlagOnlyTrueForOne) {
  AudioManager2* am = AudioManager2::Instance();
  am->SetBgmISLOOP(false);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(AudioKeys::BGM_ISLOOP_KEY, -1), 0.0f);
  EXPECT_FALSE(am->bgmISLOOP());
  // 0.7 is neither zero nor one. A getter that tested for nonzero, or rounded to the nearest
  // integer, would report true here.
  PlayerPrefs::SetFloat(AudioKeys::BGM_ISLOOP_KEY, 0.7f);
  EXPECT_FALSE(am->bgmISLOOP());
  am->SetBgmISLOOP(true);
  EXPECT_TRUE(am->bgmISLOOP());
  am->SetAllSoundValue(0.25f);
  EXPECT_FLOAT_EQ(am->AllSoundValue(), 0.25f);
  // Written through at once: a fresh open of the store sees them.
  PlayerPrefs::Close();
  PlayerPrefs::Open(world.dataDir());
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(AudioKeys::ALL_SOUND_KEY, -1), 0.25f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(AudioKeys::BGM_ISLOOP_KEY, -1), 1.0f);
}

// Both pools follow the same rule, so one body drives them through a table. Each pick prefers an
// idle source, adds one while the pool is below its cap of six, and otherwise takes over the
// first.
TEST_F(AudioManager2Test, PoolsReuseIdleSourcesAndStopTheFirstAtTheCap) {
  AudioManager2* am = AudioManager2::Instance();
  AudioClipPtr longFx = Tone("fx", 2.0);
  struct Pool {
    const char* label;
    // A reference to the service's own list, so the size checks below see it grow.
    std::vector<engine::Ref<engine::AudioSource>>& list;
    std::function<engine::AudioSource*()> pick;
    std::function<void(int)> setCap;
  };
  Pool pools[] = {
      {"sfx", am->audioSourcesSFX, [am] { return am->GetAudioSourceSFX(); },
       [am](int n) { am->SetAudioSourceSFXMax(n); }},
      {"voice", am->audioSourcesVoices, [am] { return am->GetAudioSourceVoice(); },
       [am](int n) { am->SetAudioSourceVoiceMax(n); }},
  };
  for (Pool& p : pools) {
    std::vector<engine::AudioSource*> used;
    for (int i = 0; i < 6; ++i) {
      engine::AudioSource* s = p.pick();
      // Playing makes the source busy. Without this the next pick would get the same idle source
      // back and the pool would stay at one.
      s->PlayOneShot(longFx);
      used.push_back(s);
    }
    EXPECT_EQ(p.list.size(), 6u) << p.label;
    engine::AudioSource* seventh = p.pick();
    EXPECT_EQ(seventh, used.front()) << p.label << ": the first source is taken over";
    EXPECT_FALSE(seventh->isPlaying()) << p.label << ": and stopped for the new sound";
    EXPECT_EQ(p.list.size(), 6u) << p.label;
    // 150 frames at 1/60 s are 2.5 s, longer than the 2 s clip.
    world.Step(150);  // all finished
    EXPECT_EQ(p.pick(), used.front()) << p.label << ": an idle source is reused";
    EXPECT_EQ(p.list.size(), 6u) << p.label;
    // A lower cap still takes over the first source once all play.
    for (auto& s : p.list) s->PlayOneShot(longFx);
    // The cap is now below the six sources that exist. It limits growth only, so the list is not
    // trimmed to fit.
    p.setCap(2);
    EXPECT_EQ(p.pick(), used.front()) << p.label;
    EXPECT_EQ(p.list.size(), 6u) << p.label << ": sources are never removed";
  }
}

TEST_F(AudioManager2Test, EffectsAndVoicesPlayAtTheirVolumes) {
  WriteClip("click", 0.5);
  WriteClip("hello", 0.5);
  AudioManager2* am = AudioManager2::Instance();
  am->ChangeSFXVolume(0.4f);
  am->ChangeVoiceVolume(0.8f);
  am->PlaySFX("click", "");
  am->PlayVoiceClip("hello");
  // Waiting comes before draining: the decode has to finish before its follow-up is there for the
  // main thread to run.
  engine::Audio::WaitForDecodes();
  engine::MainThread::Drain();  // the first use of a clip plays once it is decoded
  ASSERT_EQ(am->audioSourcesSFX.size(), 1u);
  ASSERT_EQ(am->audioSourcesVoices.size(), 1u);
  EXPECT_TRUE(am->audioSourcesSFX[0]->isPlaying());
  EXPECT_FLOAT_EQ(am->audioSourcesSFX[0]->volume(), 0.4f);
  EXPECT_FLOAT_EQ(am->audioSourcesVoices[0]->volume(), 0.8f);
  // The master volume replaces the separate volumes instead of scaling them: 0.4 and 0.8 both
  // become 0.1, not 0.04 and 0.08.
  am->ChangeMasterVolume(0.1f);
  EXPECT_FLOAT_EQ(am->musicSource->volume(), 0.1f);
  EXPECT_FLOAT_EQ(am->audioSourcesSFX[0]->volume(), 0.1f);
  EXPECT_FLOAT_EQ(am->audioSourcesVoices[0]->volume(), 0.1f);

  // Capturing starts only now, so the count covers just the four misses below: three unknown names
  // and one null clip.
  vktest::LogCapture log;
  am->PlaySFX("nothing", "");
  am->PlayVoiceClip("nothing");
  am->PlayBGMusic("nothing");
  am->PlaySFX(AudioClipPtr(), "");
  EXPECT_EQ(log.Count("Not found"), 4);
  EXPECT_TRUE(log.Contains("Not found BGMusic: nothing"));
}

TEST_F(AudioManager2Test, SwitchesAndMute) {
  AudioManager2* am = AudioManager2::Instance();
  // 0.9 differs from the default, which shows that switching on does not bring back the last
  // volume chosen.
  am->ChangeBGMusicVolume(0.9f);
  am->MusicOn(true);
  EXPECT_FLOAT_EQ(am->musicVolume(), 0.3f) << "switching on restores the default";
  am->MusicOn(false);
  EXPECT_FLOAT_EQ(am->musicVolume(), 0.0f);
  am->EffectOn(false);
  EXPECT_FLOAT_EQ(am->sfxVolume(), 0.0f);
  am->EffectOn(true);
  EXPECT_FLOAT_EQ(am->sfxVolume(), 0.5f);
  // The music is at zero but the effects are back at 0.5, so one silent channel does not count as
  // mute.
  EXPECT_FALSE(am->IsMute());
  am->Mute(true);
  EXPECT_TRUE(am->IsMute());
  am->Mute(false);
  EXPECT_TRUE(am->IsMute()) << "the zeros were stored, so unmuting restores zeros";
  EXPECT_FLOAT_EQ(am->musicSource->volume(), 0.0f);
}

TEST_F(AudioManager2Test, SameMusicPlayingChangesNothing) {
  AudioManager2* am = AudioManager2::Instance();
  AudioClipPtr theme = Tone("theme", 10);
  am->PlayBGMusic(theme, false);
  world.Step(60);
  // A marker value that no default or fade would produce; a restart or a new fade would overwrite
  // it.
  am->musicSource->SetVolume(0.123f);
  for (bool fade : {false, true}) {
    am->PlayBGMusic(theme, fade);
    world.Step(30);
    EXPECT_FLOAT_EQ(am->musicSource->volume(), 0.123f) << fade;
  }
  // 60 frames before the loop and 30 in each of its two passes make 120 frames, or 2.0 s of
  // unbroken playback.
  EXPECT_DOUBLE_EQ(am->musicSource->timeAsDouble(), 2.0) << "not restarted";
}

TEST_F(AudioManager2Test, CrossFadeFromSilenceAndToNothing) {
  AudioManager2* am = AudioManager2::Instance();
  AudioClipPtr theme = Tone("theme", 10);
  am->PlayBGMusic(theme, true);  // no clip before: no fade-out
  EXPECT_TRUE(am->musicSource->isPlaying());
  EXPECT_EQ(am->musicSource->clip(), theme);
  EXPECT_FLOAT_EQ(am->musicSource->volume(), 0.0f) << "fades in from silence";
  float last = 0;
  // 17 frames are about 0.283 s, still inside the 0.3 s fade. The three frames after the loop
  // carry it past the end.
  for (int i = 0; i < 17; ++i) {
    world.Step();
    EXPECT_GE(am->musicSource->volume(), last);
    last = am->musicSource->volume();
  }
  world.Step(3);
  EXPECT_FLOAT_EQ(am->musicSource->volume(), 0.3f);
  EXPECT_TRUE(am->musicSource->loop());

  am->PlayBGMusic(AudioClipPtr(), true);
  // Checked before any frame runs, so the drop from 0.3 to 0.09 happens inside the call itself.
  EXPECT_NEAR(am->musicSource->volume(), 0.3f * 0.3f, 1e-6) << "fade-out starts at 30%";
  // 25 frames are about 0.417 s, enough to finish the fade-out, after which the source is stopped
  // and its clip cleared.
  world.Step(25);
  EXPECT_FALSE(am->musicSource->isPlaying());
  EXPECT_FALSE(am->musicSource->clip());
}

TEST_F(AudioManager2Test, CrossFadeKeepsItsPaceWhileTheGameIsPausedOrSlowed) {
  AudioManager2* am = AudioManager2::Instance();
  // A fade on scaled time would never move at 0, and at 0.25 would need 1.2 s, or 72 frames, for
  // the first half alone.
  for (float scale : {0.0f, 0.25f}) {
    AudioClipPtr before = Tone("before", 10), after = Tone("after", 10);
    am->PlayBGMusic(before, false);
    engine::Time::SetTimeScale(scale);
    am->PlayBGMusic(after, true);
    // 0.3 s out and 0.3 s in, counted in frames of real time (1/60 s each).
    world.Step(10);
    EXPECT_EQ(am->musicSource->clip(), before) << "still fading out at scale " << scale;
    // 22 frames in total are about 0.367 s, past the fade-out; the 20 that follow bring it to 0.7
    // s, past both halves.
    world.Step(12);
    EXPECT_EQ(am->musicSource->clip(), after) << "faded out at scale " << scale;
    world.Step(20);
    EXPECT_FLOAT_EQ(am->musicSource->volume(), 0.3f) << "faded in at scale " << scale;
    // The scale is global, so it is put back before the next pass and the next test.
    engine::Time::SetTimeScale(1);
  }
}

// A range whose end is not after its start, or that starts below zero, is refused. One that ends
// beyond the 4 s clip is logged as well, yet still starts.
TEST_F(AudioManager2Test, LoopRangeChecksItsArguments) {
  AudioManager2* am = AudioManager2::Instance();
  am->PlayBGMusic(Tone("theme", 4), false);
  struct Case {
    float start, end;
    const char* logged;
    bool starts;
  };
  const Case cases[] = {
      {5, 5, "Loop end time must be bigger than loop start time", false},
      {3, 2, "Loop end time must be bigger than loop start time", false},
      {-1, 2, "Loop time must be bigger than 0", false},
      {1, 9, "Loop time must be bigger than audio clip length", true},
  };
  for (const Case& c : cases) {
    vktest::LogCapture log;
    // Clears the handle left by the previous case, so that valid() tells only whether this call
    // started a routine.
    am->loopRoutine = {};
    am->SetBGMLoop(true, c.start, c.end);
    EXPECT_TRUE(log.Contains(c.logged)) << c.start << ".." << c.end;
    EXPECT_EQ(am->loopRoutine.valid(), c.starts) << c.start << ".." << c.end;
  }
}

TEST_F(AudioManager2Test, LoopRangeRepeatsExactlyOnTheNullDevice) {
  AudioManager2* am = AudioManager2::Instance();
  am->PlayBGMusic(Tone("theme", 10), false);
  world.Step(30);
  am->SetBGMLoop(true, 2.0f, 3.0f);
  EXPECT_DOUBLE_EQ(am->musicSource->timeAsDouble(), 2.0);
  world.Step(60 * 3 + 30);  // three passes and a half
  // 210 frames are 3.5 s over a range of 1 s: three full passes, then half of the fourth, 2.0 +
  // 0.5. The tight tolerance leaves no room for drift at each jump back.
  EXPECT_NEAR(am->musicSource->timeAsDouble(), 2.5, 1e-9);
  EXPECT_TRUE(am->musicSource->isPlaying());
  am->SetBGMLoop(false);  // the running pass is the last
  // Half a second is left of the pass, and 40 frames are about 0.667 s.
  world.Step(40);
  EXPECT_FALSE(am->musicSource->isPlaying());
  EXPECT_FALSE(am->musicSource->clip()) << "a finished range clears the music";
}

TEST_F(AudioManager2Test, LoopRangeOnceEndsAtItsEnd) {
  AudioManager2* am = AudioManager2::Instance();
  am->PlayBGMusic(Tone("theme", 10), false);
  // The first argument is also stored as the loop flag. The range lasts 0.5 s, or 30 frames, so it
  // is still playing after 20 and over after 40.
  am->SetBGMLoop(false, 1.0f, 1.5f);
  EXPECT_FALSE(am->bgmISLOOP());
  world.Step(20);
  EXPECT_TRUE(am->musicSource->isPlaying());
  EXPECT_NEAR(am->musicSource->timeAsDouble(), 1.0 + 20.0 / 60, 1e-6);
  world.Step(20);
  EXPECT_FALSE(am->musicSource->isPlaying());
  EXPECT_FALSE(am->musicSource->clip());
}

TEST_F(AudioManager2Test, LoopRangeZeroRestartsFromTheTop) {
  AudioManager2* am = AudioManager2::Instance();
  am->PlayBGMusic(Tone("theme", 10), false);
  // Moves playback to 1.0 s, so that a position of 0.0 later proves a jump back.
  world.Step(60);
  am->SetBGMLoop(true, 0.0f, 0.0f);  // refused: end not after start
  EXPECT_FALSE(am->loopRoutine.valid());
  // Starts the routine directly, past the argument check in SetBGMLoop. Its first part runs within
  // this call, as the position is already 0.0 with no frame stepped.
  am->StartRoutine(am->SetRangeBGMMusic(true, 0, 0));
  EXPECT_DOUBLE_EQ(am->musicSource->timeAsDouble(), 0.0);
  EXPECT_TRUE(am->musicSource->isPlaying());
}

}  // namespace
