// AudioSource on the null and capture devices, driven by the manual frame clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "TestWorld.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/engine/audio/AudioFixtures.h"

using namespace engine;

namespace {

// Both channels carry the same 440 Hz tone. At the default rate the mixer has nothing to resample;
// another rate brings resampling into the test.
PcmData SinePcm(double seconds, float amp = 0.5f, int rate = kOutputRate) {
  PcmData p;
  p.channels = 2;
  p.rate = rate;
  p.samples = vktest::Sine(seconds, 440, rate, 2, amp);
  return p;
}

AudioClipPtr SineClip(double seconds, float amp = 0.5f, int rate = kOutputRate) {
  return AudioClip::Create("sine", SinePcm(seconds, amp, rate));
}

// The null device needs no sound card, and world.Step moves time by exact sixtieths of a second.
// The world is a member, so it outlives TearDown and the sources still exist while Audio shuts
// down.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { Audio::UseNullDevice(); }
  void TearDown() override { Audio::Shutdown(); }

  AudioSource* MakeSource(AudioClipPtr clip) {
    GameObject* go = GameObject::Create("speaker");
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    return s;
  }

  vktest::TestWorld world{1.0 / 60.0};
};

// Clip time is frames / 60 * pitch, so 60 frames at 1, 30 at 2 and 120 at 0.5 each reach 1.0 s.
TEST_F(AudioSourceTest, TimeFollowsTheFrameClockExactly) {
  struct Case {
    const char* label;
    float pitch;
    int frames;
    double expected;
  };
  const Case cases[] = {
      {"one second at 60 fps", 1, 60, 1.0},
      {"double speed", 2, 30, 1.0},
      {"half speed", 0.5f, 120, 1.0},
  };
  for (const Case& c : cases) {
    AudioSource* s = MakeSource(SineClip(5));
    s->SetPitch(c.pitch);
    s->Play();
    world.Step(c.frames);
    EXPECT_DOUBLE_EQ(s->timeAsDouble(), c.expected) << c.label;
    EXPECT_TRUE(s->isPlaying()) << c.label;
    s->Stop();
  }
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndPlayOrUnPauseResumes) {
  AudioSource* s = MakeSource(SineClip(5));
  s->Play();
  world.Step(30);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // Half a second passes on the world clock while paused and must not show up in the clip time.
  world.Step(30);
  EXPECT_DOUBLE_EQ(s->timeAsDouble(), 0.5);
  s->UnPause();
  world.Step(30);
  EXPECT_DOUBLE_EQ(s->timeAsDouble(), 1.0);
  s->Pause();
  s->Play();  // resumes, does not restart
  world.Step(30);
  EXPECT_DOUBLE_EQ(s->timeAsDouble(), 1.5);
  s->Play();  // while playing: starts over
  world.Step(6);
  EXPECT_DOUBLE_EQ(s->timeAsDouble(), 0.1);
}

TEST_F(AudioSourceTest, SeekStopAndStartPosition) {
  AudioSource* s = MakeSource(SineClip(5));
  s->SetTime(2.0);  // while stopped: where Play begins
  EXPECT_DOUBLE_EQ(s->timeAsDouble(), 2.0);
  s->Play();
  world.Step(60);
  EXPECT_DOUBLE_EQ(s->timeAsDouble(), 3.0);
  s->SetTime(1.0);
  world.Step(30);
  EXPECT_DOUBLE_EQ(s->timeAsDouble(), 1.5);
  // The source is still playing here, so the clamp is checked on a live seek, and Stop must then
  // bring the time back to 0 rather than to the earlier start position.
  s->SetTime(99);  // clamped to the clip
  EXPECT_DOUBLE_EQ(s->timeAsDouble(), 5.0);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_DOUBLE_EQ(s->timeAsDouble(), 0.0);
}

// After 0.75 s the plain source has ended at 0.5 and reads 0, the looped one is at 0.75 - 0.5 =
// 0.25, and the third was cut at 0.25 although its clip lasts 5 s.
TEST_F(AudioSourceTest, EndLoopAndScheduledEnd) {
  AudioSource* once = MakeSource(SineClip(0.5));
  AudioSource* looped = MakeSource(SineClip(0.5));
  AudioSource* cut = MakeSource(SineClip(5));
  looped->SetLoop(true);
  cut->SetScheduledEnd(0.25);
  once->Play();
  looped->Play();
  cut->Play();
  world.Step(45);  // 0.75 s
  EXPECT_FALSE(once->isPlaying());
  EXPECT_DOUBLE_EQ(once->timeAsDouble(), 0.0);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_NEAR(looped->timeAsDouble(), 0.25, 1e-9);
  EXPECT_FALSE(cut->isPlaying());
}

TEST_F(AudioSourceTest, LoopRegionRepeatsTheSameClipPositions) {
  AudioSource* s = MakeSource(SineClip(10));
  s->SetLoop(true);
  s->SetTime(2.0);
  s->SetLoopRegion(2.0, 3.0);
  s->Play();
  // 3.5 s of play: 2.0 -> 3.0 three times, then half a pass.
  world.Step(210);
  EXPECT_NEAR(s->timeAsDouble(), 2.5, 1e-9);
  s->SetLoop(false);  // the current pass ends at the region end
  // From 2.5 only half a second is left to the region end. The clip itself runs to 10 s, so
  // stopping within this second shows that the region still bounds the last pass.
  world.Step(60);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapCountAsPlayingAndStopWithTheSource) {
  // One-shots carry their own clip, so the source needs none.
  AudioSource* s = MakeSource(nullptr);
  AudioClipPtr blip = SineClip(0.2);
  s->PlayOneShot(blip, 0.5f);
  s->PlayOneShot(blip, 0.5f);
  EXPECT_TRUE(s->isPlaying());
  // The blips last 12 frames, so 15 frames see both of them finished.
  world.Step(15);
  EXPECT_FALSE(s->isPlaying());
  s->PlayOneShot(blip);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  vktest::LogCapture log;
  s->PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains("PlayOneShot"));
}

TEST_F(AudioSourceTest, ClipChangesDisableAndDestroy) {
  AudioSource* s = MakeSource(SineClip(5));
  s->Play();
  world.Step(10);
  // Replacing the clip stops playback and rewinds, even though the new clip is just as long.
  s->SetClip(SineClip(5));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_DOUBLE_EQ(s->timeAsDouble(), 0.0);
  s->Play();
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->gameObject()->SetActive(true);
  s->Play();
  int before = Audio::mixer().ActiveVoices();
  EXPECT_GE(before, 1);
  // The count is compared with the one just before, so the check is that destroying the object
  // frees exactly its own voice.
  Object::DestroyImmediate(s->gameObject());
  EXPECT_EQ(Audio::mixer().ActiveVoices(), before - 1);
}

TEST_F(AudioSourceTest, AClipStillDecodingStartsWhenReadyAndIsFreedWhenDropped) {
  struct Case {
    const char* label;
    // The two ways to ask for sound are table entries, since a request has to wait for its clip in
    // both.
    void (*ask)(AudioSource*, const AudioClipPtr&);
  } cases[] = {
      {"Play",
       [](AudioSource* s, const AudioClipPtr& c) {
         s->SetClip(c);
         s->Play();
       }},
      {"PlayOneShot", [](AudioSource* s, const AudioClipPtr& c) { s->PlayOneShot(c); }},
  };
  for (const Case& c : cases) {
    AudioSource* s = MakeSource(nullptr);
    auto clip = std::make_shared<AudioClip>("late");
    // The loading state is set by hand, so the test decides when the decode ends and no worker
    // thread is involved.
    clip->SetLoading();
    c.ask(s, clip);
    EXPECT_FALSE(s->isPlaying()) << c.label;
    // The waiting request starts inside SetDecoded; no world step comes between this call and the
    // check.
    clip->SetDecoded(SinePcm(1));
    EXPECT_TRUE(s->isPlaying()) << c.label << ": starts once decoded";
    s->Stop();

    // A decode that never finishes (dropped at quit) leaves the request waiting on the clip.
    auto pending = std::make_shared<AudioClip>("never");
    pending->SetLoading();
    c.ask(s, pending);
    // Once the source and the test let go, only the waiting request could still hold the clip. If
    // a request stored on the clip owned that clip, the two would keep each other alive for good.
    std::weak_ptr<AudioClip> alive = pending;
    s->SetClip(nullptr);
    pending.reset();
    EXPECT_TRUE(alive.expired()) << c.label << ": the waiting request keeps its clip alive";
  }
}

TEST_F(AudioSourceTest, PlayWithoutSamplesDoesNothing) {
  // Covers a clip that exists but has no samples as well as no clip at all.
  AudioSource* empty = MakeSource(AudioClip::Create("empty", PcmData{}));
  AudioSource* none = MakeSource(nullptr);
  empty->Play();
  none->Play();
  world.Step(2);
  EXPECT_FALSE(empty->isPlaying());
  EXPECT_FALSE(none->isPlaying());
  EXPECT_DOUBLE_EQ(empty->timeAsDouble(), 0.0);
}

double SoxRms(const std::string& path) {
  // The stat effect prints its figures to stderr, hence the redirect into the pipe.
  std::string cmd = "sox '" + path + "' -n stat 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char line[256];
  double rms = -1;
  while (fgets(line, sizeof(line), p)) {
    // A space in a scanf format matches a run of blanks, so sox's column padding does not matter.
    // The result stays -1 if no such line appears.
    if (std::sscanf(line, "RMS amplitude: %lf", &rms) == 1) break;
    std::string s(line);
    if (s.rfind("RMS", 0) == 0 && s.find("amplitude") != std::string::npos)
      std::sscanf(s.substr(s.find(':') + 1).c_str(), "%lf", &rms);
    if (rms >= 0) break;
  }
  pclose(p);
  return rms;
}

TEST_F(AudioSourceTest, CapturedSourceAtHalfVolumeHasTheExpectedRms) {
  std::string wav = world.dataDir() + "/capture.wav";
  ASSERT_TRUE(Audio::UseCaptureDevice(wav));
  AudioSource* s = MakeSource(SineClip(1.0, 1.0f, 44100));  // resampled on the way out
  s->SetVolume(0.5f);
  s->Play();
  world.Step(60);
  // The device is closed before the file is read, so that the capture is complete.
  Audio::CloseDevice();
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(wav, bytes));
  DecodeResult r = DecodeAudio(bytes);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.pcm.rate, 48000);
  // One second of world time gives 48000 frames at the output rate, although the clip is at 44100.
  EXPECT_EQ(r.pcm.frames(), 48000);
  // A full-scale sine has an RMS of 1 / sqrt(2); half volume makes it about 0.3536.
  double expected = 0.5 / std::sqrt(2.0);
  double measured = SoxRms(wav);
  ASSERT_GT(measured, 0) << "sox did not report an RMS";
  EXPECT_NEAR(measured, expected, 0.002);
}

}  // namespace

// A sound card whose callback the test runs by hand, with a queue of `latency` seconds.
double SteadySeconds() {
  // The clock reading must share its origin with the one timeAt expects, since the test passes
  // such values to it.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Borrows the mixer between Start and Stop, so Callback may be called only in that span.
class HandDrivenDevice : public AudioDevice {
 public:
  explicit HandDrivenDevice(double latency) : latency_(latency) {}
  bool Start(Mixer* mixer) override {
    mixer_ = mixer;
    return true;
  }
  void Stop() override { mixer_ = nullptr; }
  bool realtime() const override { return true; }
  std::string name() const override { return "hand"; }
  double outputLatency() const override { return latency_; }
  void Callback(int frames) {
    // The rendered samples are thrown away; the call matters because it moves the mixer's position
    // forward.
    std::vector<float> out(static_cast<size_t>(frames) * kOutputChannels);
    mixer_->Render(out.data(), frames);
  }

 private:
  double latency_;
  Mixer* mixer_ = nullptr;
};

TEST_F(AudioSourceTest, TheClockOnASoundCardIsTheSampleHeardNotTheOneMixed) {
  struct Case {
    const char* label;
    double latency;
    float pitch;
  } cases[] = {{"no queue", 0, 1},
               {"256 frames, two periods", 512.0 / kOutputRate, 1},
               {"a slow card", 0.05, 1},
               {"a slow card at double speed", 0.05, 2}};
  for (const Case& c : cases) {
    auto device = std::make_unique<HandDrivenDevice>(c.latency);
    // Audio takes ownership of the device, so a plain pointer is kept for calling the callback.
    HandDrivenDevice* card = device.get();
    ASSERT_TRUE(Audio::UseDevice(std::move(device)));
    AudioSource* s = MakeSource(SineClip(5));
    s->SetPitch(c.pitch);
    s->SetTime(1.0);
    s->Play();
    const double rendered = SteadySeconds();
    card->Callback(4800);  // 0.1 s mixed from 1.0 s of the clip
    // The clip is at the output rate, so dividing the voice position by that rate gives clip
    // seconds.
    const double mixed = Audio::mixer().Voice(s->mixerVoice()).position / kOutputRate;
    EXPECT_NEAR(mixed, 1.0 + 0.1 * c.pitch, 1e-9) << c.label;
    // Right after the callback the card is still playing what came 'latency' before, plus
    // the real time since the buffer was stamped (measured: a loaded machine can stall here).
    const double heard = s->timeAsDouble();
    // With 0.05 s of latency at double speed, the mixer stands at 1.2 s while the listener hears
    // 1.0 - 0.1 = 0.9 s, which is before the start position.
    const double expected = 1.0 - c.latency * c.pitch;
    // Taken after the clock was read and counted from before the callback, so it can only
    // overstate the time passed. That makes it a sound upper limit on a slow machine.
    const double since = SteadySeconds() - rendered;
    EXPECT_GE(heard, expected - 1e-6) << c.label;
    EXPECT_LT(heard, expected + since * c.pitch + 1e-6) << c.label;
    // The same clock read for a moment 20 ms earlier than the one it is asked at; the clock
    // was read for `heard` somewhere in between.
    const double asked = SteadySeconds();
    const double earlier = s->timeAt(asked - 0.020);
    const double gap = heard - earlier;
    EXPECT_LE(gap, 0.020 * c.pitch + 1e-6) << c.label;
    // The read of `heard` happened between `rendered` and `asked`. The latest possible moment
    // gives the full 20 ms gap, and the earliest shortens it by the time between those two.
    EXPECT_GE(gap, (0.020 - (asked - rendered)) * c.pitch - 1e-6) << c.label;
    // Removes the source so that its voice does not play on into the next case's device.
    GameObject::DestroyImmediate(s->gameObject());
  }
  Audio::UseNullDevice();
}
