// The game face: looked up ahead on a worker, the first label gets the same file the plain
// lookup finds, whether the worker has finished, is busy, or never got to it; a face from the
// settings still wins.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PictureWorkers.h"

namespace {

using engine::FontLibrary;
using engine::PictureWorkers;

// Holds every picture worker until released, so the lookup queued behind them has not begun.
class BusyWorkers {
 public:
  BusyWorkers() {
    for (int i = 0; i < PictureWorkers::kThreads; ++i) PictureWorkers::Run([this] { Hold(); });
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::seconds(10),
                   [&] { return held_ == PictureWorkers::kThreads; });
  }
  ~BusyWorkers() { Release(); }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    wake_.notify_all();
  }

 private:
  void Hold() {
    std::unique_lock lock(mutex_);
    ++held_;
    wake_.notify_all();
    wake_.wait(lock, [&] { return released_; });
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  int held_ = 0;
  bool released_ = false;
};

TEST(FontLibraryTest, LookedUpAheadGivesTheFaceThePlainLookupFinds) {
  engine::Log::SetConsole(false);
  const std::string expected = FontLibrary::FindDefaultFontPath();
  ASSERT_FALSE(expected.empty()) << "the build machine has the game's font";
  enum class When { WorkerDone, WorkersBusy, NotAhead };
  for (When when : {When::WorkerDone, When::WorkersBusy, When::NotAhead}) {
    SCOPED_TRACE(static_cast<int>(when));
    FontLibrary fonts;
    if (when == When::WorkersBusy) {
      BusyWorkers busy;
      fonts.FindDefaultAhead();
      EXPECT_EQ(fonts.FontPath(), expected);  // taken over by this thread, not waited for
    } else {
      if (when == When::WorkerDone) {
        fonts.FindDefaultAhead();
        PictureWorkers::Stop();  // finishes what was queued
      }
      EXPECT_EQ(fonts.FontPath(), expected);
    }
    EXPECT_NE(fonts.Get(20), nullptr);
  }
}

TEST(FontLibraryTest, AFaceFromTheSettingsWinsOverTheOneLookedUpAhead) {
  engine::Log::SetConsole(false);
  const std::string face = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
  const std::string missing = VK_SOURCE_DIR "/tests/engine/render/no-such-face.ttf";
  const std::pair<std::string, std::string> cases[] = {
      {face, face}, {missing, FontLibrary::FindDefaultFontPath()}};
  for (const auto& [setting, used] : cases) {
    SCOPED_TRACE(setting);
    FontLibrary fonts;
    fonts.FindDefaultAhead();
    fonts.SetFontPath(setting);
    EXPECT_EQ(fonts.FontPath(), used);
  }
}

}  // namespace
