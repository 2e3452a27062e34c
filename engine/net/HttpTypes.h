#pragma once
// One web request and what became of it. Only https addresses are sent, with the
// peer's certificate checked; a GET never carries a body.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// How much of an answer's body has come, written by the transfer thread and read by any.
struct HttpProgress {
  std::atomic<std::size_t> received{0};
  std::atomic<std::size_t> expected{0};  // the answer's Content-Length; 0 while unknown
  // 0..1: the share received of what is expected (0 while that is unknown).
  float Fraction() const;
};

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // sent with POST only
  double timeoutSeconds = 20.0;
  std::size_t maxResponseBytes = 8u << 20;
  // Runs on the transfer thread after a 2xx answer, so heavy checks and
  // conversions (decoding a picture, writing it out) stay off the frame. It may
  // change the body; a non-empty return refuses the answer with that reason.
  std::function<std::string(std::string& body)> onWorker;
  // When set, follows the body as it arrives (a download bar).
  std::shared_ptr<HttpProgress> progress;
};

enum class HttpOutcome {
  Ok,               // a 2xx answer
  HttpError,        // the server answered with another status
  ConnectionError,  // no connection, or the TLS handshake or certificate failed
  ProtocolError,    // the answer broke off or made no sense
  TimedOut,
  TooLarge,  // the body went past the request's cap
  Unusable,  // the answer came but the request's own check refused it
  Refused,   // not sent: not an https address, or a bad method
  Cancelled,
};

const char* HttpOutcomeName(HttpOutcome outcome);

struct HttpResult {
  HttpOutcome outcome = HttpOutcome::Cancelled;
  long status = 0;  // the HTTP status when an answer came
  std::string body;
  std::string error;  // what went wrong, never the address (it may carry keys)

  bool ok() const { return outcome == HttpOutcome::Ok; }
  // An answer came, usable or not: the server is there.
  bool reached() const;
  // "HTTP 500", "TimedOut: Timeout was reached", ...
  std::string Describe() const;
};

}  // namespace engine
