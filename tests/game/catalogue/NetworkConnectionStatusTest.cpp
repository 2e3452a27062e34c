/*
 * Runs the connection monitor against a local test server and checks when it reports online or
 * offline. Tests point checkNetworkURL at a good or a failing path, or stop the server, then step
 * the world until a number of pings have ended. Nothing advances without those steps.
 */
#include "game/catalogue/NetworkConnectionStatus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "OnlineWorld.h"
#include "engine/core/GameObject.h"
#include "engine/net/Web.h"

namespace {

class ReachabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(online.server().running()) << online.server().startError();
    status = engine::GameObject::Create("Net")->AddComponent<NetworkConnectionStatus>();
    status->checkNetworkTime = 0.5f;  // game seconds; the manual clock steps 1/60 s
    // The switch is static, so tear-down turns it off again for the next test.
    NetworkConnectionStatus::setActive(true);
  }
  void TearDown() override { NetworkConnectionStatus::setActive(false); }
  // Steps until `n` pings have ended.
  void Pings(int n) {
    // Counts the moments when pingInFlight() falls from true to false. Counting starts anew on
    // each call, and a ping already out counts when it ends.
    int seen = 0;
    bool was = false;
    online.StepUntil([&] {
      bool now = status->pingInFlight();
      if (was && !now) ++seen;
      was = now;
      return seen >= n;
    });
  }
  vktest::OnlineWorld online;
  NetworkConnectionStatus* status = nullptr;
};

TEST_F(ReachabilityTest, ItTakesCountFailuresInARowToGoOffline) {
  EXPECT_EQ(status->checkNetworkURL, online.server().Url("/ping"));
  Pings(2);
  EXPECT_TRUE(status->isConnected);
  EXPECT_EQ(status->numberError, 0);

  // A 404 counts as a failure like a lost connection. Two failures leave the state online and four
  // do not; the four give one log line, and a single success clears the counter.
  status->checkNetworkURL = online.server().Url("/files/missing");
  vktest::LogCapture log;
  Pings(2);
  EXPECT_TRUE(status->isConnected);
  EXPECT_EQ(status->numberError, 2);
  Pings(2);
  EXPECT_FALSE(status->isConnected);
  // The server answered, only not with a pong.
  EXPECT_EQ(log.Count("PING URL localhost"), 1);
  EXPECT_TRUE(log.Contains(" answered HTTP 404"));
  EXPECT_FALSE(log.Contains("is not reachable"));

  status->checkNetworkURL = online.server().Url("/ping");
  Pings(1);
  EXPECT_TRUE(status->isConnected);
  EXPECT_EQ(status->numberError, 0);
}

TEST_F(ReachabilityTest, NoServerIsToldAsNotReachable) {
  status->checkNetworkCount = 1;
  online.server().Stop();
  vktest::LogCapture log;
  Pings(1);
  EXPECT_FALSE(status->isConnected);
  EXPECT_TRUE(log.Contains("is not reachable: ConnectionError"));
}

TEST_F(ReachabilityTest, ACountOfZeroOrLessCountsAsOne) {
  for (int count : {0, -2}) {
    status->checkNetworkCount = count;
    // A good ping first brings the state back online after the previous count's failure, so the
    // one failure below is what turns it.
    status->checkNetworkURL = online.server().Url("/ping");
    Pings(1);
    EXPECT_TRUE(status->isConnected) << count;
    status->checkNetworkURL = online.server().Url("/files/missing");
    Pings(1);
    EXPECT_FALSE(status->isConnected) << count;
  }
}

TEST_F(ReachabilityTest, OnePingAtATimeAndNoneWhileInactive) {
  status->checkNetworkURL = online.server().Url("/files/fault-slow");
  // Game time runs far ahead of real time here, so periods end while a ping is out.
  status->checkNetworkTime = 0.5f;
  EXPECT_LT(status->PingTimeout(), status->checkNetworkTime);
  std::size_t most = 0;
  for (int i = 0; i < 400; ++i) {
    online.test().Step();
    // Each step moves game time by 1/60 s but waits only about 2 ms, so 400 steps cover some 6.7
    // game seconds, or 13 periods of 0.5 s.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    most = std::max(most, engine::Web::Client()->InFlight());
  }
  EXPECT_EQ(most, 1u);
  NetworkConnectionStatus::setActive(false);
  online.StepUntil([] { return engine::Web::Client()->InFlight() == 0; });
  online.test().RunFor(60);
  EXPECT_EQ(engine::Web::Client()->InFlight(), 0u);
}

TEST_F(ReachabilityTest, OneShotCheckAnswersBothWays) {
  // Optionals keep "not answered yet" apart from an answer of false.
  std::optional<bool> up, down;
  status->checkNetwork([&](bool ok) { up = ok; });
  online.StepUntil([&] { return up.has_value(); });
  online.server().Stop();
  status->checkNetwork([&](bool ok) { down = ok; });
  online.StepUntil([&] { return down.has_value(); });
  EXPECT_EQ(up, std::optional<bool>(true));
  EXPECT_EQ(down, std::optional<bool>(false));
}

}  // namespace
