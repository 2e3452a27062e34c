// Audio costs: mixing per callback, decoding a long mp3, and how closely the
// interpolated song clock follows the consumed samples on SDL's dummy driver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/audio/AudioFixtures.h"

using namespace engine;

namespace {

std::shared_ptr<const PcmData> SinePcm(double seconds, int rate) {
  auto p = std::make_shared<PcmData>();
  p->channels = 2;
  p->rate = rate;
  p->samples = vktest::Sine(seconds, 330, rate, 2, 0.3f);
  return p;
}

// Voices at mixed rates and pitches, as in a play session (music, vocals, effects).
void StartVoices(Mixer& m, int count) {
  auto at44 = SinePcm(10, 44100);
  auto at48 = SinePcm(10, 48000);
  for (int i = 0; i < count; ++i) {
    int ch = m.OpenChannel();
    m.SetChannel(ch, {0.5f, i % 3 == 0 ? 1.0f : 1.25f, false, false});
    m.StartVoice(ch, i % 2 ? at44 : at48, i * 100.0, 1, true, false);
  }
}

void BM_Mix32Sources512(benchmark::State& state) {
  Mixer m;
  StartVoices(m, 32);
  std::vector<float> out(512 * 2);
  for (auto _ : state) {
    m.Render(out.data(), 512);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_Mix32Sources512)->Unit(benchmark::kMicrosecond);

void BM_Mix17SourcesOneSecond(benchmark::State& state) {
  Mixer m;
  StartVoices(m, 17);
  std::vector<float> out(512 * 2);
  for (auto _ : state) {
    for (int done = 0; done < 48000; done += 512) m.Render(out.data(), std::min(512, 48000 - done));
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_Mix17SourcesOneSecond)->Unit(benchmark::kMillisecond);

std::vector<uint8_t>& ThreeMinuteMp3() {
  static std::vector<uint8_t> bytes = [] {
    std::mt19937 rng(3);
    std::normal_distribution<float> noise(0, 0.05f);
    std::vector<float> pcm = vktest::Sine(180, 220, 44100, 2, 0.4f);
    for (float& v : pcm) v += noise(rng);  // something for the encoder to chew on
    return vktest::EncodeMp3(pcm, 2, 44100);
  }();
  return bytes;
}

void BM_Decode3MinMp3(benchmark::State& state) {
  const auto& mp3 = ThreeMinuteMp3();
  if (mp3.empty()) {
    state.SkipWithError("libmp3lame unavailable");
    return;
  }
  for (auto _ : state) {
    DecodeResult r = DecodeAudio(mp3);
    if (!r.ok) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(r.pcm.samples.data());
  }
}
BENCHMARK(BM_Decode3MinMp3)->Unit(benchmark::kMillisecond)->Iterations(5);

// Keeps the mean real time per iteration of each benchmark for the headline lines.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        seconds[r.benchmark_name()] = r.real_accumulated_time / r.iterations;
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
};

struct ClockJitter {
  double ms = -1;       // standard deviation of song clock minus consumed position
  double periodMs = 0;  // mean time between two buffers the driver asked for
};

// The song clock against the consumed-sample position, sampled every ~0.5 ms for two
// seconds of playback; ms stays negative when no SDL audio device opens. The period
// shows how far the driver's pace is from the nominal one (the dummy driver sleeps
// whole milliseconds between buffers).
ClockJitter SongClockJitter() {
  ClockJitter out;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  World world;
  if (!Audio::UseSdlDevice()) return out;
  GameObject* go = GameObject::Create("music");
  auto* src = go->AddComponent<AudioSource>();
  PcmData pcm = *SinePcm(30, 44100);
  src->SetClip(AudioClip::Create("song", std::move(pcm)));
  src->Play();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  double sum = 0, sumSq = 0;
  int n = 0;
  int64_t firstStamp = 0, lastStamp = 0;
  double firstPos = 0, lastPos = 0;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < end) {
    double clock = src->timeAsDouble();
    VoiceStatus st = Audio::mixer().Voice(src->mixerVoice());
    int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
    double consumed =
        st.positionAtStamp / 44100.0 + (now - st.stampNs) * 1e-9 * st.framesPerSecond / 44100.0;
    if (firstStamp == 0) {
      firstStamp = st.stampNs;
      firstPos = st.positionAtStamp;
    }
    lastStamp = st.stampNs;
    lastPos = st.positionAtStamp;
    double d = clock - consumed;
    sum += d;
    sumSq += d * d;
    ++n;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  Audio::Shutdown();
  double mean = sum / n;
  out.ms = std::sqrt(std::max(0.0, sumSq / n - mean * mean)) * 1000.0;
  // Clip frames (44.1 kHz) consumed per millisecond, against one buffer's worth of them.
  if (lastPos > firstPos)
    out.periodMs = kOutputBufferFrames * 44100.0 / kOutputRate /
                   ((lastPos - firstPos) / ((lastStamp - firstStamp) * 1e-6));
  return out;
}

// The two tracks of the song whose instrumental track is the largest file.
std::vector<std::string> LongestSongTracks(const std::string& content) {
  namespace fs = std::filesystem;
  std::string best;
  uintmax_t size = 0;
  std::error_code ec;
  const std::string suffix = "_Inst.mp3";
  for (const auto& e : fs::directory_iterator(content + "/MusicData", ec)) {
    const std::string name = e.path().filename().string();
    if (name.size() <= suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 ||
        e.file_size() <= size)
      continue;
    size = e.file_size();
    best = content + "/MusicData/" + name.substr(0, name.size() - suffix.size());
  }
  if (best.empty()) return {};
  return {best + "_Inst.mp3", best + "_Voices.mp3"};
}

// One sound-card callback of 256 frames mixing a song's two streamed tracks, timed over
// the song's first minute: {p99, max} in ms, or {-1, -1} without the content. The calls
// come at ten times the card's pace (a real card leaves 5.3 ms between them), so the
// streams' worker has the share of time it has in the game.
std::pair<double, double> CallbackMs(const std::string& content) {
  std::vector<std::shared_ptr<const PcmData>> tracks;
  for (const std::string& file : LongestSongTracks(content)) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadFileBytes(file, bytes)) return {-1, -1};
    auto pcm = std::make_shared<PcmData>();
    pcm->stream = PcmStream::Open(std::move(bytes), error);
    if (!pcm->stream) return {-1, -1};
    pcm->channels = pcm->stream->channels();
    pcm->rate = pcm->stream->rate();
    tracks.push_back(std::move(pcm));
  }
  if (tracks.empty()) return {-1, -1};
  Mixer m;
  for (const auto& t : tracks) {
    const int ch = m.OpenChannel();
    m.SetChannel(ch, {0.8f, 1.0f, false, false});
    m.StartVoice(ch, t, 0, 1, false, false);
  }
  std::vector<float> out(kOutputBufferFrames * 2);
  const int calls = 60 * kOutputRate / kOutputBufferFrames;
  const auto period =
      std::chrono::nanoseconds(1000000000LL * kOutputBufferFrames / kOutputRate / 10);
  std::vector<double> ms;
  ms.reserve(calls);
  auto next = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) {
    next += period;
    std::this_thread::sleep_until(next);
    const auto t0 = std::chrono::steady_clock::now();
    m.Render(out.data(), kOutputBufferFrames);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() * 99 / 100], ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
  Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  auto show = [&](const char* key, const char* name, double scale, const char* unit) {
    auto it = collector.seconds.find(key);
    if (it != collector.seconds.end()) std::printf("%s: %.3f %s\n", name, it->second * scale, unit);
  };
  show("BM_Mix32Sources512", "mix_32_sources_512_frames", 1e6, "us");
  show("BM_Mix17SourcesOneSecond", "mix_17_sources", 1e3, "ms");
  show("BM_Decode3MinMp3/iterations:5", "decode_3min_mp3", 1e3, "ms");
  const auto [p99, worst] = CallbackMs(App::FindContentFolder(argv[0]));
  if (p99 >= 0) {
    std::printf("audio_callback_p99: %.3f ms\n", p99);
    std::printf("audio_callback_max: %.3f ms\n", worst);
  } else {
    std::printf("audio_callback_p99: unavailable (no built-in songs)\n");
  }
  const ClockJitter jitter = SongClockJitter();
  if (jitter.ms >= 0) {
    std::printf("song_clock_jitter: %.3f ms\n", jitter.ms);
    std::printf("sdl_buffer_period: %.3f ms (nominal %.3f ms)\n", jitter.periodMs,
                1000.0 * kOutputBufferFrames / kOutputRate);
  } else
    std::printf("song_clock_jitter: unavailable (no SDL audio device)\n");
  benchmark::Shutdown();
  return 0;
}
