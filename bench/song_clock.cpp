// The song clock against the sample leaving the sound card. A capture device stands in
// for the card: it pulls 256-frame buffers on its own thread at the output rate and plays
// them out through a queue of two periods, as the SDL device does. The clip is a ramp whose
// every sample value is its own position, so the position of the sample leaving the device
// at any moment is read from the recorded sound itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RealtimeCaptureDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

constexpr int kRamp = 32768;  // positions repeat every 32768 frames (0.68 s)

engine::AudioClipPtr RampClip(double seconds) {
  engine::PcmData p;
  p.channels = 1;
  p.rate = engine::kOutputRate;
  p.samples16.resize(static_cast<size_t>(seconds * p.rate));
  for (size_t i = 0; i < p.samples16.size(); ++i) p.samples16[i] = static_cast<int16_t>(i % kRamp);
  return engine::AudioClip::Create("ramp", std::move(p));
}

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Reading {
  double clock;  // seconds of clip
  int64_t atNs;
};

std::vector<double> Errors(double seconds) {
  std::vector<double> errors;
  auto device = std::make_unique<engine::RealtimeCaptureDevice>(
      engine::kOutputBufferFrames, engine::SdlAudioDevice::kQueuedPeriods);
  engine::RealtimeCaptureDevice* card = device.get();
  engine::World world(std::make_unique<engine::RealClock>());
  if (!engine::Audio::UseDevice(std::move(device))) return errors;
  auto* source = engine::GameObject::Create("music")->AddComponent<engine::AudioSource>();
  source->SetClip(RampClip(seconds + 1));
  source->Play();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> pause(200, 3000);  // microseconds between readings
  std::vector<Reading> readings;
  const int64_t end = NowNs() + static_cast<int64_t>(seconds * 1e9);
  while (NowNs() < end) {
    std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
    const int64_t before = NowNs();
    const double clock = source->timeAsDouble();
    const int64_t after = NowNs();
    readings.push_back({clock, before + (after - before) / 2});
  }
  const std::vector<float> heard = card->Captured();
  for (const Reading& r : readings) {
    if (r.clock < 0.5) continue;  // the first buffers are still filling the queue
    const double leaving = card->FrameLeavingAt(r.atNs);
    const auto index = static_cast<size_t>(std::floor(leaving));
    if (leaving < 0 || index + 1 >= heard.size()) continue;
    // The ramp's value is the clip position modulo kRamp; unwrap it next to the clock.
    const double modulo = std::lround(heard[index] * 32768.0) + (leaving - std::floor(leaving));
    const double near = r.clock * engine::kOutputRate;
    const double wraps = std::round((near - modulo) / kRamp);
    const double position = (modulo + wraps * kRamp) / engine::kOutputRate;
    errors.push_back(std::fabs(r.clock - position));
  }
  engine::Audio::UseNullDevice();  // the card goes with its device
  return errors;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::vector<double> e = Errors(8);
  if (e.size() < 100) {
    std::printf("clock_vs_heard: too few readings (%zu)\n", e.size());
    return 1;
  }
  std::sort(e.begin(), e.end());
  std::printf("clock_vs_heard_readings: %zu\n", e.size());
  std::printf("clock_vs_heard_median: %.3f ms\n", e[e.size() / 2] * 1000);
  std::printf("clock_vs_heard: %.3f ms\n", e[static_cast<size_t>(0.99 * (e.size() - 1))] * 1000);
  engine::Audio::Shutdown();
  return 0;
}
