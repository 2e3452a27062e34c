// vk_backend: the game backend and file store the online features talk to, over
// HTTPS on loopback, serving a folder of catalogue files (see BackendRoutes.h).
//   vk_backend --catalogue DIR --cert server.pem --key server.key --auth auth.json
//              [--port N] [--faults] [--workers N] [--max-connections N] [--queue N]
// auth.json holds {"apiKey": ..., "credential": ..., "secret": ...}. With --port 0
// (the default) a free port is chosen; the first line printed is
// "listening on 127.0.0.1:PORT"; refusals are written to stderr, one line each.
// --workers, --max-connections and --queue replace the default limits (tests make
// them small to reach them).
// SIGTERM or SIGINT stops it.
#include <httplib.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "tools/backend/BackendRoutes.h"
#include "tools/backend/ConnectionServer.h"
#include "tools/backend/RequestGuard.h"

namespace {

// One line per refusal on stderr (stdout carries only the first line, the port).
void LogLine(const std::string& line) {
  std::fprintf(stderr, "vk_backend: %s\n", line.c_str());
}

struct Options {
  std::string catalogue, cert, key, auth;
  int port = 0;
  bool faults = false;
  int workers = 0, maxConnections = 0, queue = 0;  // 0: the default
};

bool Parse(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--catalogue" && (v = value()))
      o->catalogue = v;
    else if (a == "--cert" && (v = value()))
      o->cert = v;
    else if (a == "--key" && (v = value()))
      o->key = v;
    else if (a == "--auth" && (v = value()))
      o->auth = v;
    else if (a == "--port" && (v = value()))
      o->port = std::atoi(v);
    else if (a == "--faults")
      o->faults = true;
    else if (a == "--workers" && (v = value()))
      o->workers = std::atoi(v);
    else if (a == "--max-connections" && (v = value()))
      o->maxConnections = std::atoi(v);
    else if (a == "--queue" && (v = value()))
      o->queue = std::atoi(v);
    else
      return false;
  }
  return !o->catalogue.empty() && !o->cert.empty() && !o->key.empty() && !o->auth.empty() &&
         o->workers >= 0 && o->maxConnections >= 0 && o->queue >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, &o)) {
    std::fprintf(stderr,
                 "usage: vk_backend --catalogue DIR --cert FILE --key FILE --auth FILE "
                 "[--port N] [--faults] [--workers N] [--max-connections N] [--queue N]\n");
    return 2;
  }
  std::ifstream authFile(o.auth);
  auto auth = nlohmann::json::parse(authFile, nullptr, false);
  if (!auth.is_object()) {
    std::fprintf(stderr, "vk_backend: %s is not a JSON object\n", o.auth.c_str());
    return 2;
  }
  vkbackend::BackendAuth a{auth.value("apiKey", ""), auth.value("credential", ""),
                           auth.value("secret", "")};

  // Signals are taken by one waiting thread, not a handler. A peer that leaves mid-answer
  // must not end the server.
  signal(SIGPIPE, SIG_IGN);
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  // The cap on open connections stays under the descriptors the process may hold.
  vkbackend::ConnectionLimits limits;
  if (o.workers > 0) limits.workers = o.workers;
  if (o.maxConnections > 0) limits.maxConnections = static_cast<std::size_t>(o.maxConnections);
  if (o.queue > 0) limits.queueCapacity = static_cast<std::size_t>(o.queue);
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
    if (files.rlim_cur < 4096 && files.rlim_cur < files.rlim_max) {
      files.rlim_cur = std::min<rlim_t>(files.rlim_max, 4096);
      setrlimit(RLIMIT_NOFILE, &files);
      getrlimit(RLIMIT_NOFILE, &files);
    }
    const std::size_t spare = 64;
    limits.maxConnections = std::min<std::size_t>(
        limits.maxConnections, files.rlim_cur > 2 * spare ? files.rlim_cur - spare : spare);
  }
  vkbackend::ConnectionServer server(
      limits, [a](const httplib::Request& req) { return vkbackend::Admit(req, a); },
      [](httplib::Request& req) {
        const std::size_t asked = req.ranges.size();
        if (vkbackend::BoundRanges(req))
          LogLine("answered whole: GET " + vkbackend::RouteName(req.path) + " asked for " +
                  std::to_string(asked) + " ranges that could repeat bytes, from " +
                  req.remote_addr);
      },
      LogLine);
  std::string why;
  if (!server.UseCertificate(o.cert, o.key, &why)) {
    std::fprintf(stderr, "vk_backend: %s\n", why.c_str());
    return 1;
  }
  vkbackend::AddRoutes(server, o.catalogue, a, o.faults);
  const int port = server.Bind("127.0.0.1", o.port);
  if (port <= 0) {
    std::fprintf(stderr, "vk_backend: cannot listen on 127.0.0.1:%d\n", o.port);
    return 1;
  }
  std::printf("listening on 127.0.0.1:%d\n", port);
  std::fflush(stdout);
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.Stop();  // kept when it comes before the server runs
  });
  server.Run();
  pthread_kill(stopper.native_handle(), SIGTERM);  // wakes it when the server ended on its own
  stopper.join();
  return 0;
}
