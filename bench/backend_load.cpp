// Our backend program under the loads the attack tests use, timed: a ping while
// 500 connections stay silent before their handshake and 50 after it, and a
// callback whose body has 150,000 keys. Headlines are wall-clock milliseconds.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "TestBackend.h"
#include "engine/core/Log.h"
#include "tests/backend/TlsTestClient.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// A ping on a fresh connection: handshake included. Negative when unanswered.
double PingMs(int port) {
  const auto t0 = Clock::now();
  auto reply = vktest::Exchange(port, "GET /ping HTTP/1.1\r\nHost: localhost\r\n\r\n");
  // A reply with another body counts as unanswered too.
  return reply && reply->body == "pong" ? Ms(t0) : -1;
}

// The clients live as long as the returned vector, so a caller must hold it for as long as the
// load should last.
std::vector<std::unique_ptr<vktest::TlsTestClient>> Silence(int port) {
  std::vector<std::unique_ptr<vktest::TlsTestClient>> silent;
  for (int i = 0; i < 550; ++i) {
    silent.push_back(std::make_unique<vktest::TlsTestClient>());
    silent.back()->Connect(port, /*tcpOnly=*/i < 500);
  }
  return silent;
}

void BM_PingWithSilentConnections(benchmark::State& state) {
  vktest::TestBackend server(false);
  // Declared after the server, so the clients are destroyed before it.
  auto silent = Silence(server.port());
  for (auto _ : state) benchmark::DoNotOptimize(PingMs(server.port()));
}
BENCHMARK(BM_PingWithSilentConnections)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  // Writing to a connection the peer has closed raises SIGPIPE, which by default ends the process;
  // ignored, the write returns an error instead.
  signal(SIGPIPE, SIG_IGN);
  engine::Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // A fresh server, so the benchmark's connections do not weigh on the headline figures.
  vktest::TestBackend server(false);
  if (!server.running()) {
    std::fprintf(stderr, "backend_load: %s\n", server.startError().c_str());
    return 1;
  }
  // Taken before the silent connections open, as the baseline for the worst ping below.
  const double idle = PingMs(server.port());
  double worst = 0;
  {
    // The block drops these clients before the large body is sent, so the two loads are timed
    // apart.
    auto silent = Silence(server.port());
    for (int i = 0; i < 20; ++i) {
      const double ms = PingMs(server.port());
      // An unanswered ping sets 1e9, and max keeps it through later answers, so one failure among
      // the 20 makes the exit code 1.
      worst = ms < 0 ? 1e9 : std::max(worst, ms);
    }
  }
  // The object is left open here so the loop can append k0 to k149999, about 1.7 MB, before the
  // brace closes it.
  std::string body = R"({"get_song_data":true,"song_id":"ban-nhac-gio_song-vo-bo")";
  for (int i = 0; i < 150000; ++i) body += ",\"k" + std::to_string(i) + "\":0";
  body += "}";
  const auto t0 = Clock::now();
  auto reply = vktest::Exchange(
      server.port(), std::string("POST /callback/") + vktest::TestBackend::kApiKey + "/" +
                         vktest::TestBackend::kCredential + "/" + vktest::TestBackend::kSecret +
                         " HTTP/1.1\r\nHost: localhost\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\n\r\n" + body);
  // Any status but 200 gives -1, so a quick refusal is not reported as a fast time.
  const double keysMs = reply && reply->status == 200 ? Ms(t0) : -1;
  std::printf("backend_ping: %.3f ms\n", idle);
  std::printf("backend_ping_with_550_silent_connections_worst: %.3f ms\n", worst);
  std::printf("backend_150k_key_body: %.3f ms\n", keysMs);
  return idle >= 0 && worst < 1e9 && keysMs >= 0 ? 0 : 1;
}
