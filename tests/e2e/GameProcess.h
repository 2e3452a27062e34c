#pragma once
// Runs the real vellumkeys binary for end-to-end tests.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace vktest {

// Exit code of `vellumkeys ARGS` (its output discarded), or -1 when it did not exit normally.
inline int RunGame(const std::string& args) {
  std::string cmd = std::string(VK_BINARY) + " " + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Like RunGame, but a run that has not ended after `seconds` is killed (-1 or 124):
// a hang fails the test instead of stalling the suite.
inline int RunGameWithin(int seconds, const std::string& args) {
  std::string cmd = "timeout " + std::to_string(seconds) + " " + std::string(VK_BINARY) + " " +
                    args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Exit code and standard output of `vellumkeys ARGS` (standard error discarded). A run that
// has not ended after three minutes is killed (code 124), so a hang fails instead of stalling.
struct GameOutput {
  int code = -1;
  std::string out;
};
inline GameOutput RunGameOutput(const std::string& args) {
  GameOutput r;
  const std::string cmd = "timeout 180 " + std::string(VK_BINARY) + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace vktest
