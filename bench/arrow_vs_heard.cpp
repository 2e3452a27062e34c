// Arrows against the music. A headless play session records its mixed output; for every
// note, the moment its arrow (the middle of the box's head, where the player looks) crosses
// the middle of the tap line is compared with the moment the note's onset is heard in the
// recording. Both are read in recorded frames: at a frame, the board is drawn from the clock
// of the sound rendered up to that frame, which is what the player hears then.
//
// First a generated song whose notes are sharp clicks, then a built-in song with its own
// music (the instrumental muted, so the sung notes stand out).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "bench/PlayBench.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/gameplay/ArrowLineCrossings.h"
#include "game/gameplay/MusicPlayer.h"

namespace {

constexpr int kRate = engine::kOutputRate;

// Keeps the left channel of everything rendered.
class RecordingDevice : public engine::ManualAudioDevice {
 public:
  std::string name() const override { return "recording"; }
  std::vector<float> kept;

 protected:
  void OnBlock(const float* samples, int frames) override {
    for (int i = 0; i < frames; ++i) kept.push_back(samples[i * engine::kOutputChannels]);
  }
};

struct Crossing {
  float noteTime;
  double frame;  // recorded frame at which the head's middle met the line
};

// Clicks: a 15 ms burst that starts at full level on each note time.
std::vector<float> Clicks(const std::vector<double>& times, double seconds) {
  std::vector<float> pcm(static_cast<size_t>(seconds * kRate));
  for (double t : times) {
    const auto start = static_cast<size_t>(std::llround(t * kRate));
    for (size_t i = 0; i < static_cast<size_t>(0.015 * kRate) && start + i < pcm.size(); ++i)
      pcm[start + i] = (i / 20) % 2 ? 0.6f : -0.6f;
  }
  return pcm;
}

std::string ClickChart(const std::vector<double>& times, double seconds) {
  std::ostringstream rows;
  for (size_t n = 0; n < times.size(); ++n) {
    if (n) rows << ",";
    const double len = n % 6 == 5 ? 0.6 : 0;  // a long box now and then
    rows << "[{\"num\":1,\"note_id\":" << n % 4
         << ",\"mustHitSection\":" << (n % 4 == 3 ? "false" : "true") << ",\"length\":" << len
         << ",\"start_time\":" << times[n]
         << ",\"notes\":[{\"note_id\":60,\"start_time\":" << times[n]
         << ",\"vol\":1,\"length\":" << len << "}],\"extra_notes\":[]}]";
  }
  std::ostringstream o;
  o << "{\"bpm\":120,\"speed_offset\":0,\"num_note\":" << times.size()
    << ",\"track_1\":[{\"start_time\":0,\"end_time\":" << seconds << ",\"speed\":1,\"notes\":["
    << rows.str() << "]}]}";
  return o.str();
}

// Frames where the sound rises out of quiet: after 10 ms below a third of `level`, the first
// frame above that third which goes on to reach `level` within 5 ms.
std::vector<double> Onsets(const std::vector<float>& heard, float level) {
  std::vector<double> out;
  const int quietNeeded = kRate / 100, riseAllowed = kRate / 200;
  int quiet = quietNeeded;
  long candidate = -1;
  for (size_t i = 0; i < heard.size(); ++i) {
    const float a = std::fabs(heard[i]);
    const auto at = static_cast<long>(i);
    if (candidate < 0 && quiet >= quietNeeded && a >= level / 3) candidate = at;
    if (candidate >= 0 && a >= level) {
      out.push_back(static_cast<double>(candidate));
      candidate = -1;
      quiet = 0;
      continue;
    }
    if (candidate >= 0 && at - candidate > riseAllowed) candidate = -1;
    quiet = a < level / 3 ? quiet + 1 : 0;
  }
  return out;
}

// Plays the session to its end, recording where every box's head met the line.
std::vector<Crossing> Play(engine::World& world, GameController* c, const RecordingDevice& device) {
  std::vector<Crossing> out;
  ArrowLineCrossings crossings;
  const int maxFrames = 60 * 240;
  for (int i = 0; i < maxFrames && !c->sessionEnded && c->gameState != PlayState::PRE_GAME_OVER;
       ++i) {
    world.Step();
    const double frame = static_cast<double>(device.framesRendered());
    for (const auto& k : crossings.Step(*c, {frame, 0})) out.push_back({k.noteTime, k.at[0]});
  }
  return out;
}

void Report(const char* name, std::vector<double> errors) {
  if (errors.empty()) {
    std::printf("%s: no notes measured\n", name);
    return;
  }
  std::vector<double> a;
  for (double e : errors) a.push_back(std::fabs(e));
  std::sort(a.begin(), a.end());
  std::sort(errors.begin(), errors.end());
  std::printf("%s_notes: %zu\n", name, a.size());
  std::printf("%s_signed_median: %+.2f ms\n", name, errors[errors.size() / 2] * 1000);
  std::printf("%s: %.2f ms\n", name, a[a.size() / 2] * 1000);
  std::printf("%s_p99: %.2f ms\n", name, a[static_cast<size_t>(0.99 * (a.size() - 1))] * 1000);
}

GameController* Session(engine::World& world, const Song& song, bool autoplay,
                        RecordingDevice** device) {
  auto owned = std::make_unique<RecordingDevice>();
  *device = owned.get();
  GameController* c = playbench::BuildSession(world, song, false, autoplay);
  // BuildSession chose the null device; the recording one takes its place before any sound.
  engine::Audio::UseDevice(std::move(owned));
  GameController::notDie = true;
  return c;
}

// The generated click song: one note every 0.45 s for 40 s.
void ClickSong() {
  playbench::Folder folder;
  const double seconds = 44;
  std::vector<double> times;
  for (double t = 1.0; t < seconds - 3; t += 0.45) times.push_back(std::round(t * 1e4) / 1e4);
  const std::string chart = ClickChart(times, seconds);
  vktest::WriteBytes(folder.path + "/Level/bench.json",
                     std::vector<uint8_t>(chart.begin(), chart.end()));
  vktest::WriteBytes(folder.path + "/MusicData/bench.mp3",
                     vktest::EncodeMp3(Clicks(times, seconds), 1, kRate, 128));
  engine::Paths::SetContentPath(folder.path);
  engine::Paths::SetPersistentDataPath(folder.path + "/data");
  engine::PlayerPrefs::Open(folder.path + "/data");
  Song song("bench", "", "bench", "bench", true, false, true, false);
  std::vector<double> errors;
  {
    engine::World world;
    RecordingDevice* device = nullptr;
    GameController* c = Session(world, song, false, &device);
    const std::vector<Crossing> crossings = Play(world, c, *device);
    const std::vector<double> onsets = Onsets(device->kept, 0.3f);
    if (onsets.size() != times.size())
      std::printf("arrow_vs_heard: %zu onsets heard for %zu notes\n", onsets.size(), times.size());
    for (const Crossing& k : crossings) {
      const auto at = std::lower_bound(times.begin(), times.end(), k.noteTime - 1e-3);
      const auto index = static_cast<size_t>(at - times.begin());
      if (index < onsets.size()) errors.push_back((k.frame - onsets[index]) / kRate);
    }
    world.ApplicationQuit();
  }
  GameController::notDie = false;
  engine::Audio::Shutdown();
  engine::PlayerPrefs::Close();
  Report("arrow_vs_heard", errors);
}

// A built-in song from the generated content next to the benchmark.
void BuiltInSong(const char* id) {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto content = exe.parent_path().parent_path() / "content";
  if (ec || !std::filesystem::exists(content / "Level" / (std::string(id) + ".json"))) {
    std::printf("arrow_vs_heard_%s: no generated content next to the benchmark\n", id);
    return;
  }
  playbench::Folder data;
  engine::Paths::SetContentPath(content.string());
  engine::Paths::SetPersistentDataPath(data.path + "/data");
  engine::PlayerPrefs::Open(data.path + "/data");
  Song song(id, "", id, "", true, false, true, true);
  std::vector<double> errors;
  {
    engine::World world;
    RecordingDevice* device = nullptr;
    // Played by the autoplay driver, so the sung track stays up.
    GameController* c = Session(world, song, true, &device);
    if (auto* inst = c->musicController->musicPlayer->instSource.get()) inst->SetVolume(0);
    const std::vector<Crossing> crossings = Play(world, c, *device);
    const std::vector<double> onsets = Onsets(device->kept, 0.02f);
    // The sung line moves in quick notes: the onset nearest the arrow, within 80 ms.
    for (const Crossing& k : crossings) {
      auto at = std::lower_bound(onsets.begin(), onsets.end(), k.frame);
      double best = 1e9;
      if (at != onsets.end()) best = *at - k.frame;
      if (at != onsets.begin() && std::fabs(*(at - 1) - k.frame) < std::fabs(best))
        best = *(at - 1) - k.frame;
      if (std::fabs(best) <= 0.08 * kRate) errors.push_back(-best / kRate);
    }
    std::printf("arrow_vs_heard_%s_arrows: %zu\n", id, crossings.size());
    world.ApplicationQuit();
  }
  GameController::notDie = false;
  engine::Audio::Shutdown();
  engine::PlayerPrefs::Close();
  Report((std::string("arrow_vs_heard_") + id).c_str(), errors);
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  ClickSong();
  BuiltInSong("warmup");
  return 0;
}
