#pragma once
// HTTPS requests on libcurl's multi interface. Transfers run on one worker
// thread, so a slow server or a TLS handshake never holds up a frame; finished
// requests wait until Poll, which the frame calls on the main thread, and their
// callbacks run there. Many requests may be in flight; each has a time-out and a
// cap on the answer's size. A request tied to an owner object is cancelled once
// that object is destroyed, and its callback never runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/net/HttpTypes.h"

namespace engine {

class Object;

struct HttpSettings {
  std::string caFile;  // extra trust for our own server; empty: the system's store
  long maxConnectionsPerHost = 8;
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResult&)>;

  explicit HttpClient(HttpSettings settings = {});
  // Cancels whatever is in flight; no callback runs after this.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a request and returns its id at once; `done` runs later from Poll,
  // also for a refused request. With an owner, a destroyed owner cancels it.
  std::uint64_t Send(HttpRequest request, Callback done, Ref<Object> owner = {});
  void Cancel(std::uint64_t id);
  // Main thread: runs the callbacks of finished requests, stopping once
  // `budgetMs` is spent (the rest wait for the next call; 0: no limit).
  // Returns how many ran.
  int Poll(double budgetMs = 0);
  // Requests sent whose callback has not run yet.
  std::size_t InFlight() const;
  const HttpSettings& settings() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
