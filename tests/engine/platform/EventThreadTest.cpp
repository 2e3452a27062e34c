/*
 * Checks that closures handed to an EventThread run on its own thread while the caller waits, and
 * that an AdEvent can be changed by its own handler.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "TestWorld.h"
#include "engine/platform/ads/AdEvent.h"
#include "engine/platform/EventThread.h"

using namespace engine;

namespace {

TEST(EventThread, RunsTasksOnItsOwnThreadAndWaitsForThem) {
  EventThread events("test");
  std::thread::id ranOn;
  int value = 0;
  events.RunAndWait([&] {
    ranOn = std::this_thread::get_id();
    value = 42;
  });
  EXPECT_EQ(value, 42);  // done when RunAndWait returns
  EXPECT_EQ(ranOn, events.id());
  EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(EventThread, AThrowingTaskIsLoggedAndTheThreadGoesOn) {
  EventThread events("test");
  vktest::LogCapture log;
  events.RunAndWait([] { throw std::runtime_error("boom"); });
  EXPECT_TRUE(log.Contains("boom"));
  bool ran = false;
  events.RunAndWait([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(EventThread, TheTaskIsReleasedOnTheCallersThread) {
  EventThread events("test");
  struct Probe {
    std::thread::id* diedOn;
    ~Probe() { *diedOn = std::this_thread::get_id(); }
  };
  std::thread::id diedOn;
  {
    auto probe = std::make_shared<Probe>(Probe{&diedOn});
    // The closure takes the last reference, so the thread that destroys the closure writes the
    // final diedOn.
    events.RunAndWait([p = std::move(probe)] {});
  }
  EXPECT_EQ(diedOn, std::this_thread::get_id());
}

TEST(AdEvent, AHandlerMaySubscribeWhileBeingRaised) {
  AdEvent<int> ev;
  int total = 0;
  ev.Subscribe([&](int v) {
    total += v;
    ev.Subscribe([&](int w) { total += 10 * w; });
  });
  ev.Raise(1);
  // A handler added during a raise waits for the next one. The second raise adds 1 from the outer
  // handler and 10 from the first nested one, giving 12.
  EXPECT_EQ(total, 1);
  ev.Raise(1);
  EXPECT_EQ(total, 1 + 1 + 10);
  ev.Clear();
  ev.Raise(1);
  EXPECT_EQ(total, 12);
}

}  // namespace
