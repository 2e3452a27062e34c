/*
 * Runs LocalGameServices through stored names and login variables, and checks that its answer
 * comes with the next world step.
 */
#include "engine/platform/GameServices.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "TestWorld.h"
#include "engine/storage/PlayerPrefs.h"

using engine::LocalGameServices;

namespace {
// Remembers whether each variable was set apart from its text, so that one that was unset is
// removed again on destruction and not left as an empty string.
struct EnvGuard {
  std::string user, logname;
  bool hadUser, hadLogname;
  EnvGuard() {
    const char* u = std::getenv("USER");
    const char* l = std::getenv("LOGNAME");
    hadUser = u, hadLogname = l;
    user = u ? u : "", logname = l ? l : "";
  }
  ~EnvGuard() {
    hadUser ? setenv("USER", user.c_str(), 1) : unsetenv("USER");
    hadLogname ? setenv("LOGNAME", logname.c_str(), 1) : unsetenv("LOGNAME");
  }
};
}  // namespace

TEST(LocalGameServices, SignsInTheLocalPlayerOnALaterFrame) {
  vktest::TestWorld world;
  engine::PlayerPrefs::Open(world.dataDir());
  EnvGuard env;
  struct Case {
    const char* stored;
    const char* user;
    bool ok;
    const char* name;
  } cases[] = {
      {"", "lan", true, "lan"},
      {"Minh", "lan", true, "Minh"},
      {"", nullptr, false, ""},
  };
  for (const auto& c : cases) {
    engine::PlayerPrefs::SetString(LocalGameServices::kPlayerNameKey, c.stored);
    c.user ? setenv("USER", c.user, 1) : unsetenv("USER");
    // Cleared in each case so that the machine's own LOGNAME cannot decide the result.
    unsetenv("LOGNAME");
    LocalGameServices service;
    int calls = 0;
    // Starts as the opposite of the expected answer, so a callback that never writes it fails the
    // check.
    bool result = !c.ok;
    service.Authenticate([&](bool ok) {
      ++calls;
      result = ok;
    });
    EXPECT_EQ(calls, 0) << "the answer comes on the main thread, not inside the call";
    world.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, c.ok);
    EXPECT_EQ(service.IsAuthenticated(), c.ok);
    EXPECT_EQ(service.PlayerName(), c.name);
  }
  engine::PlayerPrefs::Close();
}
