// Output devices: SDL (dummy driver, so no sound card is needed) and the fallback.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "TestWorld.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/engine/audio/AudioFixtures.h"

using namespace engine;

namespace {

// Checks two ways of starting output: a device that fails to start must leave the null device in
// its place, and the SDL device must pull buffers from the mixer by itself. The current device and
// mixer are reached through static calls on Audio, so both tests end with Shutdown to leave
// nothing running for the next.
class BrokenDevice : public AudioDevice {
 public:
  bool Start(Mixer*) override { return false; }
  void Stop() override {}
  // Claims to be realtime, so the false that Audio reports afterwards must come from the fallback.
  bool realtime() const override { return true; }
  std::string name() const override { return "broken"; }
};

TEST(AudioDevice, FailedDeviceFallsBackToNull) {
  vktest::LogCapture log;
  EXPECT_FALSE(Audio::UseDevice(std::make_unique<BrokenDevice>()));
  EXPECT_EQ(Audio::device()->name(), "null");
  EXPECT_FALSE(Audio::realtime());
  EXPECT_TRUE(log.Contains("null device"));
  Audio::Shutdown();
}

TEST(AudioDevice, SdlDeviceOnTheDummyDriverPullsFromTheMixer) {
  // Must come before the device is opened, since SDL picks its driver from this variable when
  // audio starts. The last argument replaces a value already set.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  vktest::TestWorld world;
  ASSERT_TRUE(Audio::UseSdlDevice());
  EXPECT_TRUE(Audio::realtime());
  PcmData pcm;
  pcm.channels = 2;
  pcm.rate = 44100;
  pcm.samples = vktest::Sine(20, 440, 44100, 2, 0.2f);
  auto* source = GameObject::Create("music")->AddComponent<AudioSource>();
  source->SetClip(AudioClip::Create("song", std::move(pcm)));
  source->Play();
  // The device may have rendered before this point, so progress is counted from here and not from
  // zero.
  const uint64_t start = Audio::mixer().renders();
  double last = 0;
  // Wait for a few buffers (bounded, so a dead device fails instead of hanging).
  for (int i = 0; i < 5000 && Audio::mixer().renders() < start + 8; ++i) {
    double t = source->timeAsDouble();
    ASSERT_GE(t, last) << "the song clock went backwards";
    last = t;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GE(Audio::mixer().renders(), start + 8) << "the device never pulled";
  EXPECT_GT(source->timeAsDouble(), 0.0);
  // Paused: once the buffer in flight is done, the position holds.
  source->Pause();
  // Gives up after 5000 sleeps, so it can return before the target is reached.
  auto waitRenders = [](uint64_t n) {
    const uint64_t target = Audio::mixer().renders() + n;
    for (int i = 0; i < 5000 && Audio::mixer().renders() < target; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  // One render may already be under way when Pause is called; the second to finish must have begun
  // after it.
  waitRenders(2);
  double paused = source->timeAsDouble();
  waitRenders(3);
  EXPECT_DOUBLE_EQ(source->timeAsDouble(), paused);
  Audio::Shutdown();
}

}  // namespace
