/*
 * Runs the backend as a child process for a test. The constructor makes a certificate and the auth
 * file in a temporary folder, spawns the program and reads its port from the first line of output;
 * a failure on the way sets error_ and leaves no process running. Url() and the config text are
 * built from that port, so they are useful only after a successful start. Stop() ends and reaps
 * the child, and the destructor calls it too.
 */
#include "TestBackend.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

extern char** environ;

namespace vktest {

TestBackend::TestBackend(bool faults, const std::string& catalogue,
                         const std::vector<std::string>& options) {
  const std::string cert = std::string("bash ") + VK_SOURCE_DIR +
                           "/tools/backend/make-test-cert.sh " + dir_.path() + " >/dev/null 2>&1";
  if (std::system(cert.c_str()) != 0) {
    error_ = "could not make a certificate";
    return;
  }
  {
    // The inner block closes and so flushes the file before the server is started to read it.
    std::ofstream auth(dir_.path() + "/auth.json");
    auth << R"({"apiKey": ")" << kApiKey << R"(", "credential": ")" << kCredential
         << R"(", "secret": ")" << kSecret << "\"}";
  }
  int out[2];
  if (pipe(out) != 0) {
    error_ = "no pipe";
    return;
  }
  std::vector<std::string> args = {VK_BACKEND_BINARY,
                                   "--catalogue",
                                   catalogue.empty() ? std::string(VK_TEST_CATALOGUE) : catalogue,
                                   "--cert",
                                   dir_.path() + "/server.pem",
                                   "--key",
                                   dir_.path() + "/server.key",
                                   "--auth",
                                   dir_.path() + "/auth.json"};
  if (faults) args.push_back("--faults");
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so this comes after the last insertion: growing
  // the vector later could move them.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // stdout carries the port line only; stderr goes to a file the tests can read, so a line
  // the server writes later never meets a closed pipe.
  const std::string logPath = dir_.path() + "/backend.log";
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's copy of the write end closed, a child that dies early gives end of file at
  // once, instead of leaving poll to wait out its time.
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    error_ = "could not start " + std::string(VK_BACKEND_BINARY);
    return;
  }
  pid_ = pid;
  // The first line names the port; give it a few seconds.
  std::string line;
  pollfd p{out[0], POLLIN, 0};
  // The line may arrive in pieces, so reading goes on until a newline. The 5000 ms limit applies
  // to each wait, not to the whole loop.
  while (line.find('\n') == std::string::npos && poll(&p, 1, 5000) > 0) {
    char buf[256];
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, static_cast<size_t>(n));
  }
  close(out[0]);
  const std::string prefix = "listening on 127.0.0.1:";
  if (line.rfind(prefix, 0) != 0) {
    error_ = "the backend did not start: " + line + LogText();
    Stop();
    return;
  }
  // atoi stops at the newline: for a line ending in ":40123" the port is 40123.
  port_ = std::atoi(line.c_str() + prefix.size());
}

TestBackend::~TestBackend() {
  Stop();
}

void TestBackend::Stop() {
  // Makes a second call harmless, and keeps -1 away from kill(), where it would mean every process
  // that may be signalled.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // A server that does not end within a few seconds is killed, so a test never hangs on it.
  bool ended = false;
  // Up to 500 polls of 10 ms each, about 5 seconds.
  for (int i = 0; i < 500 && !ended; ++i) {
    ended = waitpid(pid_, &status, WNOHANG) == pid_;
    if (!ended) usleep(10000);
  }
  if (!ended) {
    kill(pid_, SIGKILL);
    // A blocking wait is fine after SIGKILL, and it reaps the child so that no zombie is left.
    waitpid(pid_, &status, 0);
  }
  // A server that had to be killed never counts as clean, because ended is still false.
  endedCleanly_ = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  pid_ = -1;
}

std::string TestBackend::LogText() const {
  std::ifstream in(dir_.path() + "/backend.log");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TestBackend::Url(const std::string& path) const {
  return "https://localhost:" + std::to_string(port_) + path;
}

std::string TestBackend::ConfigText() const {
  const std::string host = "localhost:" + std::to_string(port_);
  return std::string("{\"backend\": {\"host\": \"") + host +
         "\", \"stage\": \"LIVE\", \"apiKey\": \"" + kApiKey + "\", \"credential\": \"" +
         kCredential + "\", \"secret\": \"" + kSecret + "\", \"backupServerUrl\": \"" +
         Url("/backup") + "\", \"fileStoreUrl\": \"" + Url("/files") +
         "\"},\n \"network\": {\"caFile\": \"" + caFile() + "\", \"pingUrl\": \"" + Url("/ping") +
         "\", \"pingPeriod\": 5, \"pingCount\": 3},\n \"analytics\": {\"remoteConfigUrl\": \"" +
         Url("/files/remote_config.json") + "\"},\n \"appId\": \"vn.vellumkeys\"}\n";
}

void TestBackend::WriteConfig(const std::string& path) const {
  std::ofstream out(path);
  out << ConfigText();
}

}  // namespace vktest
