// Haptics on a game controller, the switch, and the log without a controller.
#include "engine/platform/haptics/Haptics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/platform/haptics/VirtualController.h"

using engine::Haptics;

namespace {

// Collects log lines for as long as it lives. The listener captures this, so the object must not
// be copied or moved, and the destructor has to unregister it before the lines are gone.
struct LogLines {
  LogLines() {
    id = engine::Log::AddListener(
        [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~LogLines() { engine::Log::RemoveListener(id); }
  int Count(const std::string& part) const {
    int n = 0;
    // Adds one for each line that contains the text, however often it occurs in that line.
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;
  int id = 0;
};

}  // namespace

TEST(Haptics, EachRequestRumblesTheControllerAsStrongAsItsKind) {
  vktest::VirtualController pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  Haptics::SetEnabled(true);
  struct Case {
    const char* name;
    std::function<Haptics::Route()> request;
    bool running;  // a motor turns
  } cases[] = {
      {"light", [] { return Haptics::Play(Haptics::Impact::Light); }, true},
      {"medium", [] { return Haptics::Play(Haptics::Impact::Medium); }, true},
      {"heavy", [] { return Haptics::Play(Haptics::Impact::Heavy); }, true},
      {"continuous", [] { return Haptics::StartContinuous(0.05f, 0.1f, 5); }, true},
      {"continuous stop", [] { return Haptics::StopContinuous(); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const size_t before = pad.rumbles.size();
    EXPECT_EQ(k.request(), Haptics::Route::Rumble);
    // Each request reaches the pad as exactly one rumble. Stopping is a rumble too, with both
    // motors at 0.
    ASSERT_EQ(pad.rumbles.size(), before + 1);
    const auto& r = pad.rumbles.back();
    EXPECT_EQ(r.low > 0 || r.high > 0, k.running);
  }
  // Stronger kinds turn the heavy motor harder.
  ASSERT_GE(pad.rumbles.size(), 3u);
  // Entries 0 to 2 are the light, medium and heavy requests in table order, and 3 is the
  // continuous one, so reordering the table breaks these checks.
  EXPECT_LT(pad.rumbles[0].low, pad.rumbles[1].low);
  EXPECT_LT(pad.rumbles[1].low, pad.rumbles[2].low);
  // A strength from 0 to 1 is scaled to 16 bits and rounded: 0.05 gives 3276.75 + 0.5, cut to
  // 3277, and 0.1 gives 6554.
  EXPECT_EQ(pad.rumbles[3].low, static_cast<uint16_t>(0.05f * 0xFFFF + 0.5f));
  EXPECT_EQ(pad.rumbles[3].high, static_cast<uint16_t>(0.1f * 0xFFFF + 0.5f));
}

TEST(Haptics, SwitchedOffNothingRumblesNorIsLogged) {
  vktest::VirtualController pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  Haptics::SetEnabled(false);
  LogLines log;
  EXPECT_EQ(Haptics::Play(Haptics::Impact::Light), Haptics::Route::Off);
  EXPECT_EQ(Haptics::Play(Haptics::Impact::Heavy), Haptics::Route::Off);
  EXPECT_EQ(Haptics::StartContinuous(1, 1, 1), Haptics::Route::Off);
  EXPECT_EQ(pad.started(), 0);
  EXPECT_EQ(log.Count("impact"), 0);
  // The switch is static, so it is turned on again here; the next request is then the first to
  // start the pad.
  Haptics::SetEnabled(true);
  EXPECT_EQ(Haptics::Play(Haptics::Impact::Light), Haptics::Route::Rumble);
  EXPECT_EQ(pad.started(), 1);
}

TEST(Haptics, WithoutAControllerTheyAreLoggedTheHeavyOneEveryTime) {
  // Haptics keeps static state, so a controller used by an earlier test must not turn the route
  // into Rumble.
  Haptics::Shutdown();
  Haptics::SetEnabled(true);
  LogLines log;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Haptics::Play(Haptics::Impact::Light), Haptics::Route::Logged);
    EXPECT_EQ(Haptics::Play(Haptics::Impact::Heavy), Haptics::Route::Logged);
  }
  // All six calls return Logged though only four lines are written: the route tells where a
  // request went, not that it added a line.
  EXPECT_EQ(log.Count("light impact"), 1) << "a hit's haptic is logged once, not every hit";
  EXPECT_EQ(log.Count("heavy impact"), 3);
  Haptics::Shutdown();
}
