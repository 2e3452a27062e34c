#pragma once
// Runs another program to its end with its output discarded, for benchmarks that measure whole
// processes.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace benchproc {

// Starts `argv` with its output discarded and leaves it running; false when it cannot start.
// posix_spawn, not fork: a forked child would count the parent's pages as its own.
inline bool StartQuiet(const std::vector<std::string>& argv, pid_t* pid) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawn(pid, args[0], &quiet, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  return spawned == 0 && *pid > 0;
}

// True when `argv` ran and exited 0; `usage` (optional) receives the child's resource use.
inline bool RunQuiet(const std::vector<std::string>& argv, rusage* usage = nullptr) {
  pid_t pid = -1;
  if (!StartQuiet(argv, &pid)) return false;
  int status = 0;
  rusage own{};
  if (wait4(pid, &status, 0, usage ? usage : &own) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Ends a program StartQuiet started, and waits for it.
inline void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace benchproc
