// vk_backend: the game backend and file store the online features talk to, over
// HTTPS on loopback, serving a folder of catalogue files (see BackendRoutes.h).
//   vk_backend --catalogue DIR --cert server.pem --key server.key --auth auth.json
//              [--port N] [--faults]
// auth.json holds {"apiKey": ..., "credential": ..., "secret": ...}. With --port 0
// (the default) a free port is chosen; the first line printed is
// "listening on 127.0.0.1:PORT". SIGTERM or SIGINT stops it.
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "tools/backend/BackendRoutes.h"

namespace {

struct Options {
  std::string catalogue, cert, key, auth;
  int port = 0;
  bool faults = false;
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
    else
      return false;
  }
  return !o->catalogue.empty() && !o->cert.empty() && !o->key.empty() && !o->auth.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, &o)) {
    std::fprintf(stderr,
                 "usage: vk_backend --catalogue DIR --cert FILE --key FILE --auth FILE "
                 "[--port N] [--faults]\n");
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

  // Signals are taken by one waiting thread, not a handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  httplib::SSLServer server(o.cert.c_str(), o.key.c_str());
  if (!server.is_valid()) {
    std::fprintf(stderr, "vk_backend: cannot use the certificate %s and key %s\n", o.cert.c_str(),
                 o.key.c_str());
    return 1;
  }
  vkbackend::AddRoutes(server, o.catalogue, a, o.faults);
  // Idle keep-alive connections close soon, so a stop does not wait on them.
  server.set_keep_alive_timeout(1);
  int port = o.port;
  if (port == 0) {
    port = server.bind_to_any_port("127.0.0.1");
  } else if (!server.bind_to_port("127.0.0.1", port)) {
    port = -1;
  }
  if (port <= 0) {
    std::fprintf(stderr, "vk_backend: cannot listen on 127.0.0.1:%d\n", o.port);
    return 1;
  }
  std::printf("listening on 127.0.0.1:%d\n", port);
  std::fflush(stdout);
  std::atomic<bool> listenEnded{false};
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    // A stop asked for before the server began listening would be lost (stop() does nothing
    // until it runs), and the server would never end: wait until it listens, or has ended.
    while (!server.is_running() && !listenEnded)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server.stop();
  });
  server.listen_after_bind();
  listenEnded = true;
  pthread_kill(stopper.native_handle(), SIGTERM);  // wakes it when the server ended on its own
  stopper.join();
  return 0;
}
