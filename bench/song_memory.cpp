// The longest built-in song: the peak memory of a whole headless driver run of it (and of the
// window build's run under a private X server, when Xvfb is installed), and how
// long its two tracks take to be ready (streamed, as the game plays songs) against one
// track's whole decode; both tracks decoded whole side by side are shown too.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/LongestSong.h"
#include "bench/QuietProcess.h"
#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace {

namespace fs = std::filesystem;

// Peak resident kilobytes of `binary args...` run to its end; -1 when it fails.
long PeakRssKb(const std::vector<std::string>& argv) {
  rusage usage{};
  return benchproc::RunQuiet(argv, &usage) ? usage.ru_maxrss : -1;
}

// Milliseconds until every file is ready to play on the workers: decoded whole, or opened
// for streaming as the game opens a song's tracks.
double ReadyMs(const std::vector<std::string>& files, bool stream) {
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<engine::AudioClipPtr> clips;
  for (const auto& f : files)
    clips.push_back(stream ? engine::AudioClip::StreamFileAsync(f)
                           : engine::AudioClip::LoadFileAsync(f));
  engine::Audio::WaitForDecodes();
  engine::MainThread::Drain();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  for (const auto& c : clips)
    if (!c->hasSamples()) return -1;
  return ms;
}

// A private X server for the window build's run; not running when Xvfb is missing.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    for (int n = 90 + getpid() % 300, tries = 0; tries < 20; ++n, ++tries) {
      if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
      const std::string name = ":" + std::to_string(n);
      std::vector<std::string> argv{"/usr/bin/Xvfb", name,        "-screen", "0",
                                    "1080x1920x24",  "-nolisten", "tcp"};
      if (!fs::exists(argv[0]) || !benchproc::StartQuiet(argv, &pid_)) return;
      for (int i = 0; i < 500 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i)
        usleep(10000);
      name_ = name;
      return;
    }
  }
  ~VirtualDisplay() {
    if (pid_ > 0) benchproc::Stop(pid_);
  }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsole(false);
  engine::MainThread::MarkCurrentThreadAsMain();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const std::string content = engine::App::FindContentFolder(argv[0]);
  std::string inst, voices;
  const std::string song = benchsong::LongestSong(content, &inst, &voices);
  if (song.empty()) {
    std::printf("song_peak_rss: no built-in song under %s\n", content.c_str());
    return 1;
  }
  std::printf("song_longest: %s\n", song.c_str());

  // First, while this process is small: a child counts its parent's size until it execs.
  const fs::path exe = fs::canonical("/proc/self/exe").parent_path().parent_path() / "vellumkeys";
  const fs::path data = fs::temp_directory_path() / ("vk-rss-" + std::to_string(getpid()));
  const long kb = PeakRssKb({exe.string(), "--headless", "--song", song, "--autoplay",
                             "--content-dir", content, "--data-dir", data.string()});
  fs::remove_all(data);
  if (kb < 0) {
    std::printf("song_peak_rss: the driver run of %s failed\n", song.c_str());
    return 1;
  }
  std::printf("song_peak_rss: %.1f MB\n", kb / 1024.0);

  // The same run in a window (software GL under Xvfb), the song played in real time.
  {
    VirtualDisplay x;
    if (x.name().empty()) {
      std::printf("window_peak_rss: unavailable (no Xvfb)\n");
    } else {
      setenv("DISPLAY", x.name().c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      const long windowKb =
          PeakRssKb({exe.string(), "--song", song, "--autoplay", "--frames", "12000",
                     "--content-dir", content, "--data-dir", data.string()});
      unsetenv("DISPLAY");
      unsetenv("SDL_AUDIODRIVER");
      fs::remove_all(data);
      if (windowKb < 0)
        std::printf("window_peak_rss: the window run of %s failed\n", song.c_str());
      else
        std::printf("window_peak_rss: %.1f MB\n", windowKb / 1024.0);
    }
  }

  // Interleaved: one track decoded whole, then both tracks as the game loads them.
  std::vector<double> one, both, bothWhole;
  for (int round = 0; round < 5; ++round) {
    one.push_back(ReadyMs({inst}, false));
    both.push_back(ReadyMs({inst, voices}, true));
    bothWhole.push_back(ReadyMs({inst, voices}, false));
  }
  engine::Audio::Shutdown();
  std::printf("song_load_one_track: %.1f ms\n", Median(one));
  std::printf("song_load_both_tracks: %.1f ms\n", Median(both));
  std::printf("song_load_both_tracks_decoded_whole: %.1f ms\n", Median(bothWhole));
  std::printf("song_load: %.3f\n", Median(both) / Median(one));

  return 0;
}
