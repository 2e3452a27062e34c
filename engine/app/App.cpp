#include "engine/app/App.h"

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/net/Web.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/RemoteConfigFetch.h"
#include "engine/platform/config/DeploymentConfig.h"
#include "engine/platform/config/OnlineSettings.h"
#include "engine/render/Display.h"
#include "engine/render/Image.h"
#include "engine/storage/OwnFiles.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/AsciiCase.h"

namespace engine {
namespace {
AppOptions& Options() {
  static AppOptions options;
  return options;
}
std::vector<AppModule>& Modules() {
  static std::vector<AppModule> modules;
  return modules;
}
int& RequestedExitCode() {
  static int code = 0;
  return code;
}
// Why --screenshot may not write to `target`: something that is not a regular
// file (a device, a FIFO), or a file the game keeps itself.
std::string ScreenshotTargetProblem(const std::string& target, const std::string& configFile) {
  namespace fs = std::filesystem;
  if (std::string why = Image::NotAFileToReplace(target); !why.empty()) return why;
  std::error_code ec;
  const fs::path full = fs::weakly_canonical(fs::absolute(target, ec), ec);
  const fs::path data = fs::weakly_canonical(Paths::PersistentDataPath(), ec);
  const std::string name = full.filename().string();
  if (full.parent_path() == data && IsOwnFileName(name)) return "it is one of the game's own files";
  // Another data folder's store (or its journal) is someone's progress too, wherever
  // it lies; and a folder that holds a store is a data folder, whose own files stay.
  if (IsOwnFileName(name) && StartsWithNoCase(name, PlayerPrefs::kFileName))
    return "it is a data folder's preference store";
  if (IsOwnFileName(name) && fs::exists(full.parent_path() / PlayerPrefs::kFileName, ec))
    return "it is one of another data folder's own files";
  if (!configFile.empty() && full == fs::weakly_canonical(fs::absolute(configFile, ec), ec))
    return "it is the deployment config";
  return "";
}

volatile std::sig_atomic_t gStopSignal = 0;
void OnSignal(int) {
  gStopSignal = 1;
}
// The run's https client, trusting the deployment's CA file when one is named, and the
// analytics service's remote configuration fetched through it.
void StartWebClient(World& world) {
  HttpSettings settings;
  settings.caFile = OnlineSettings::Load().caFile;
  if (!settings.caFile.empty() && !Paths::FileExists(settings.caFile))
    Log::Warning("Deployment config: the CA file " + settings.caFile + " does not exist");
  Web::Start(world, settings);
  Analytics::SetRemoteConfigFetcher(WebRemoteConfigFetcher());
}

}  // namespace

void App::AddModule(AppModule module) {
  Modules().push_back(std::move(module));
}

void App::SetExitCode(int code) {
  RequestedExitCode() = code;
}

const AppOptions& App::options() {
  return Options();
}

std::string App::FindContentFolder(const std::string& argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  fs::path beside = exe.parent_path() / "content";
  if (fs::is_directory(beside, ec)) return beside.string();
#ifdef VK_DEFAULT_CONTENT_DIR
  return VK_DEFAULT_CONTENT_DIR;
#else
  return beside.string();
#endif
}

int App::Main(int argc, char** argv, GameEntry registerGame, const std::string& startScene) {
  // Pictures and sound blocks are decoded on worker threads into buffers that come and go.
  // A fixed threshold keeps those buffers mapped on their own, so freeing one gives its pages
  // back; glibc's moving threshold would keep them in the workers' arenas for good.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = AppOptions::Parse(args, error);
  if (!parsed) {
    std::fprintf(stderr, "vellumkeys: %s\n%s", error.c_str(), AppOptions::Usage());
    return 2;
  }
  if (parsed->help) {
    std::fputs(AppOptions::Usage(), stdout);
    return 0;
  }
  Options() = *parsed;
  const AppOptions& o = Options();

  Paths::SetPersistentDataPath(o.dataDir.empty() ? Paths::DefaultPersistentDataPath() : o.dataDir);
  if (!Paths::EnsureDirectory(Paths::PersistentDataPath())) {
    std::fprintf(stderr, "vellumkeys: cannot create the data folder %s\n",
                 Paths::PersistentDataPath().c_str());
    return 1;
  }
  if (!o.screenshot.empty()) {
    if (std::string why = ScreenshotTargetProblem(o.screenshot, o.configFile); !why.empty()) {
      std::fprintf(stderr, "vellumkeys: refusing --screenshot %s: %s\n", o.screenshot.c_str(),
                   why.c_str());
      return 2;
    }
  }
  Log::OpenFile(Paths::Join(Paths::PersistentDataPath(), "vellumkeys.log"));
  Paths::SetContentPath(o.contentDir.empty() ? FindContentFolder(argv[0]) : o.contentDir);
  Log::Info("VellumKeys starting; data folder " + Paths::PersistentDataPath() + ", content " +
            Paths::ContentPath() + (o.headless ? ", headless" : ""));

  if (!o.configFile.empty()) engine::DeploymentConfig::UseFile(o.configFile);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  std::unique_ptr<FrameClock> clock;
  if (o.headless) {
    clock = std::make_unique<ManualClock>(1.0 / 60.0);
  } else {
    clock = std::make_unique<RealClock>();
  }
  int exitCode = 0;
  {
    World world(std::move(clock));
    if (!PlayerPrefs::Open(Paths::PersistentDataPath())) {
      Log::Error("Preferences could not be opened; settings will not be kept");
    }
    const char* recordEnv = std::getenv("VK_RECORD_AUDIO");
    const std::string record = !o.recordAudio.empty() ? o.recordAudio
                               : recordEnv            ? std::string(recordEnv)
                                                      : std::string();
    if (!record.empty()) {
      if (Audio::UseCaptureDevice(record))
        Log::Info("Audio: recording the mixed output to " + record);
      else {
        std::fprintf(stderr, "vellumkeys: cannot record the sound to %s\n", record.c_str());
        exitCode = 1;  // asked for a recording that cannot be written
      }
    } else if (o.headless) {
      Audio::UseNullDevice();
    } else if (!Audio::UseSdlDevice()) {
      Log::Warning("No sound device; playing silently");
    }
    Audio::AttachToWorld();
    StartWebClient(world);
    DisplayOptions display;
    display.headless = o.headless;
    if (o.width > 0) {
      display.window.width = o.width;
      display.window.height = o.height;
    }
    // Headless, nobody looks at the frames: draw only the one a screenshot asks for.
    display.drawEveryFrame = !o.headless;
    display.keepLastFrame = !o.headless && !o.screenshot.empty();
    display.decodeFirstFramesAhead = !o.screenshot.empty();
    if (!Display::Open(world, display)) {
      std::fprintf(stderr, "vellumkeys: cannot open the game window (try --headless)\n");
      exitCode = 1;
    }
    std::vector<AppModule*> started;
    for (auto& m : Modules()) {
      if (!m.start || m.start(world, o)) {
        started.push_back(&m);
      } else {
        Log::Error("Module '" + m.name + "' failed to start");
        exitCode = 1;
      }
    }
    if (exitCode == 0) {
      if (registerGame) registerGame(world, o);
      std::string scene = o.scene.empty() ? startScene : o.scene;
      if (!world.LoadSceneNow(scene)) {
        exitCode = 1;
      } else {
        auto frameStart = std::chrono::steady_clock::now();
        for (long long frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
          if (world.quitRequested() || gStopSignal) break;
          // On the manual clock a frame is no time at all: let a pending decode finish first,
          // so a run of N frames reaches the same moment of the song every time.
          if (o.headless) Audio::WaitForDecodes();
          world.Step();
          if (!o.headless) {
            // Pace the window build to the target frame rate.
            int fps = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
            auto next = frameStart + std::chrono::microseconds(1000000 / fps);
            // Waiting, the window keeps reading input, so each touch is stamped within
            // a millisecond of its arrival rather than at the next frame.
            Display::IdleUntil(next);
            frameStart =
                std::max(next, std::chrono::steady_clock::now() - std::chrono::milliseconds(50));
          }
        }
      }
      if (!o.screenshot.empty() && o.headless) Display::DrawFrame(world);
      if (!o.screenshot.empty() && !Display::SaveScreenshot(o.screenshot)) {
        Log::Error("Could not write the screenshot " + o.screenshot);
        exitCode = 1;
      }
      world.ApplicationQuit();
    }
    Web::Stop();
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    for (auto it = started.rbegin(); it != started.rend(); ++it)
      if ((*it)->stop) (*it)->stop();
    Display::Close();
    Audio::CloseDevice();
  }
  if (exitCode == 0) exitCode = RequestedExitCode();
  Log::Info(exitCode == 0 ? "VellumKeys stopped" : "VellumKeys stopped with errors");
  Log::CloseFile();
  return exitCode;
}

}  // namespace engine
