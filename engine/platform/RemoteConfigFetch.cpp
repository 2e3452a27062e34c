/*
 * Adapts the shared web client to the analytics fetcher's callback, turning each failure into a
 * short text.
 */
#include "engine/platform/RemoteConfigFetch.h"

#include <utility>

#include "engine/net/HttpClient.h"
#include "engine/net/Web.h"

namespace engine {

Analytics::Fetcher WebRemoteConfigFetcher() {
  return [](const std::string& url, std::function<void(bool, std::string)> done) {
    HttpClient* client = Web::Client();
    if (!client) return done(false, "not reachable (no web client)");
    HttpRequest request;
    request.url = url;
    // Caps the response at 262144 bytes.
    request.maxResponseBytes = 256 * 1024;
    // The callback is captured by copy because the response may arrive after this function has
    // returned.
    client->Send(std::move(request), [done](const HttpResult& r) {
      if (r.ok()) return done(true, r.body);
      done(false,
           r.reached() ? "answered " + r.Describe() : "not reachable (" + r.Describe() + ")");
    });
  };
}

}  // namespace engine
