#pragma once
// Runs the real vellumkeys binary for end-to-end tests.
#include <sys/wait.h>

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

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace vktest
