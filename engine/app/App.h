#pragma once
// Boots the engine (data folder, log, content folder, clock), hands the world
// to the game's registration function, loads the start-up scene and runs frames.
#include <functional>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/core/World.h"

namespace engine {

// Optional pieces a build links in (window, audio device, input): each gets a
// chance to start before the first frame and to stop after the last.
struct AppModule {
  std::string name;
  std::function<bool(World&, const AppOptions&)> start;
  std::function<void()> stop;
};

class App {
 public:
  using GameEntry = std::function<void(World&, const AppOptions&)>;

  // Registers a module; call before Main (e.g. from main.cpp).
  static void AddModule(AppModule module);
  // Returns the process exit code.
  static int Main(int argc, char** argv, GameEntry registerGame, const std::string& startScene);
  // The exit code the run ends with (a game driver that could not do its job sets 1).
  static void SetExitCode(int code);
  // The options of the running app (empty defaults in tests).
  static const AppOptions& options();
  // Default packaged content folder: next to the executable, else the build tree.
  static std::string FindContentFolder(const std::string& argv0);
};

}  // namespace engine
