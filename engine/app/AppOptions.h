#pragma once
// The vellumkeys command line.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
  bool headless = false;
  long long frames = -1;  // -1: run until quit
  std::string dataDir;
  std::string configFile;
  std::string contentDir;
  std::string scene;
  std::string song;
  std::string difficulty;
  bool autoplay = false;
  bool autoplayMiss = false;  // --autoplay=miss: the driver touches nothing
  std::vector<std::string> exec;
  std::string screenshot;
  std::string recordAudio;  // the mixed output goes to this .wav instead of the speakers
  int width = 0;            // 0: the default window size
  int height = 0;
  bool help = false;

  // Parses argv; on a bad argument returns nullopt and fills `error`.
  static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};

}  // namespace engine
