// Clips: async decoding finished on the main thread, content resources, unloading.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "TestWorld.h"
#include "engine/audio/Audio.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "tests/engine/audio/AudioFixtures.h"

using namespace engine;

namespace {

class ClipLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::MarkCurrentThreadAsMain();
    // The content path is global, so the old value is kept and put back in TearDown for the tests
    // that follow.
    saved_ = Paths::ContentPath();
    Paths::SetContentPath(dir_.path());
    std::filesystem::create_directories(dir_.path() + "/Audio");
  }
  void TearDown() override {
    Audio::Shutdown();
    Paths::SetContentPath(saved_);
  }
  vktest::TempDir dir_;
  std::string saved_;
};

// Decoding runs on a worker, but the callback is queued for the main thread. WaitForDecodes alone
// must therefore leave the call count at 0, and Drain then raises it to 1, for a failed decode as
// well.
TEST_F(ClipLoading, AsyncDecodeCompletesOnceOnTheMainThread) {
  std::vector<uint8_t> mp3 = vktest::EncodeMp3(vktest::Sine(2.0, 440, 44100, 2, 0.5f), 2, 44100);
  ASSERT_FALSE(mp3.empty());
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
    AudioClip::LoadState state;
  };
  std::vector<Case> cases = {
      {"mp3", mp3, AudioClip::LoadState::Loaded},
      {"garbage", std::vector<uint8_t>(100, 7), AudioClip::LoadState::Failed},
  };
  for (Case& c : cases) {
    int calls = 0;
    bool onMain = false;
    AudioClipPtr clip = AudioClip::LoadAsync("track", std::move(c.bytes), [&](const AudioClipPtr&) {
      ++calls;
      onMain = MainThread::IsMainThread();
    });
    EXPECT_EQ(clip->loadState(), AudioClip::LoadState::Loading) << c.label;
    Audio::WaitForDecodes();
    EXPECT_EQ(calls, 0) << c.label << ": completion must wait for the frame";
    MainThread::Drain();
    EXPECT_EQ(calls, 1) << c.label;
    EXPECT_TRUE(onMain) << c.label;
    EXPECT_EQ(clip->loadState(), c.state) << c.label;
    if (c.state == AudioClip::LoadState::Loaded) {
      // The tolerance is one frame at 44100 Hz, which holds only if the encoder's delay and
      // padding are removed on decoding.
      EXPECT_NEAR(clip->lengthAsDouble(), 2.0, 1.0 / 44100);
    }
  }
}

TEST_F(ClipLoading, MissingFileEndsFailedNotHanging) {
  int calls = 0;
  AudioClipPtr clip =
      AudioClip::LoadFileAsync(dir_.path() + "/nope.mp3", [&](const AudioClipPtr&) { ++calls; });
  // A missing file takes the same route as a bad decode: the callback still comes, once, and the
  // clip ends as Failed.
  Audio::WaitForDecodes();
  MainThread::Drain();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(clip->loadState(), AudioClip::LoadState::Failed);
  EXPECT_FALSE(clip->hasSamples());
}

TEST_F(ClipLoading, ContentResourcesByName) {
  vktest::WriteBytes(dir_.path() + "/Audio/click.wav",
                     vktest::WavBytes(vktest::Sine(0.1, 880, 48000, 1, 0.5f), 1, 48000));
  vktest::LogCapture log;
  // The name is given without an extension, and the clip is later named after the last part of the
  // path.
  AudioClipPtr click = Audio::LoadClip("Audio/click");
  ASSERT_TRUE(click);
  EXPECT_EQ(click->loadState(), AudioClip::LoadState::Loading) << "decoded off the main thread";
  engine::Audio::WaitForDecodes();
  engine::MainThread::Drain();
  EXPECT_EQ(click->name(), "click");
  EXPECT_EQ(click->samples(), 4800);
  // The same pointer comes back, so a second load does not decode again.
  EXPECT_EQ(Audio::LoadClip("Audio/click"), click) << "cached";
  struct Case {
    const char* path;
    const char* logged;
  };
  // Only the first path is looked up and not found. The others are turned down for their form: a
  // climb out of the folder, an absolute path, a doubled slash and an empty name.
  const Case refused[] = {
      {"Audio/missing", "not found"},
      {"Audio/../../etc/passwd", "refused"},
      {"/etc/passwd", "refused"},
      {"Audio//click", "refused"},
      {"", "refused"},
  };
  for (const Case& c : refused) {
    // Cleared for each case, or a message from an earlier path could satisfy the check.
    log.Clear();
    EXPECT_FALSE(Audio::LoadClip(c.path)) << c.path;
    EXPECT_TRUE(log.Contains(c.logged)) << c.path;
  }
}

TEST_F(ClipLoading, UnloadFreesSamplesButKeepsTheLength) {
  PcmData p;
  p.channels = 1;
  p.rate = 48000;
  p.samples.assign(24000, 0.1f);
  AudioClipPtr clip = AudioClip::Create("c", std::move(p));
  // A weak pointer watches the samples without keeping them alive, so it can show that unloading
  // really frees them. The length, 24000 / 48000 = 0.5 s, must remain.
  std::weak_ptr<const PcmData> samples = clip->data();
  clip->UnloadAudioData();
  EXPECT_TRUE(samples.expired());
  EXPECT_FALSE(clip->hasSamples());
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

}  // namespace
