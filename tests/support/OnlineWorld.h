#pragma once
// A test world that talks to our backend: the server on loopback, a deployment
// config naming it, the preference store and the run's web client.
#include <functional>

#include "TestBackend.h"
#include "TestWorld.h"

namespace vktest {

class OnlineWorld {
 public:
  explicit OnlineWorld(bool faults = true, const std::string& catalogue = "");
  // A copy of the generated test catalogue that a test may add files to.
  static void CopyTestCatalogue(const std::string& to);
  ~OnlineWorld();
  TestWorld& test() { return world_; }
  engine::World& world() { return world_.world(); }
  TestBackend& server() { return server_; }
  const std::string& dataDir() const { return world_.dataDir(); }
  // Steps frames (with a short real pause each, for the network) until `done`
  // or `seconds` of real time have passed; returns done().
  bool StepUntil(const std::function<bool()>& done, double seconds = 10.0);
  // Steps for a while of real time.
  void StepFor(double seconds);

 private:
  TestWorld world_;
  TestBackend server_;
};

}  // namespace vktest
