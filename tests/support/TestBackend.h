#pragma once
// Our backend program (tools/backend) on a free loopback port over HTTPS, with a
// certificate made for the test, serving the generated test catalogue. Stopped
// with the object.
#include <sys/types.h>

#include <string>
#include <vector>

#include "TestWorld.h"

namespace vktest {

class TestBackend {
 public:
  static constexpr const char* kApiKey = "Tk3yTk3yTk3y";
  static constexpr const char* kCredential = "VK";
  static constexpr const char* kSecret = "S3cretS3cretS3cretS3cretS3cret01";

  // faults: the "fault-..." names misbehave (500, slow, cut off, huge).
  // catalogue: the folder served; the generated test catalogue when empty.
  // options: more of the program's options (its limits, say).
  explicit TestBackend(bool faults = true, const std::string& catalogue = "",
                       const std::vector<std::string>& options = {});
  ~TestBackend();
  TestBackend(const TestBackend&) = delete;
  TestBackend& operator=(const TestBackend&) = delete;

  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  int port() const { return port_; }
  // What the server wrote to stderr so far (its refusals, one line each).
  std::string LogText() const;
  // "https://localhost:PORT" + path.
  std::string Url(const std::string& path) const;
  std::string caFile() const { return dir_.path() + "/ca.pem"; }
  // The server's output when it failed to start.
  const std::string& startError() const { return error_; }
  void Stop();
  // After Stop: true when the server ended by itself with status 0 (under the sanitizers,
  // also without a leak or a fault).
  bool endedCleanly() const { return endedCleanly_; }

  // A deployment config naming this server: backend, backup server, file store,
  // ping address, CA file and the analytics' remote configuration document.
  std::string ConfigText() const;
  void WriteConfig(const std::string& path) const;

 private:
  TempDir dir_;
  pid_t pid_ = -1;
  int port_ = 0;
  std::string error_;
  bool endedCleanly_ = false;
};

}  // namespace vktest
