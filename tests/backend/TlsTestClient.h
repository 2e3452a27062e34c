#pragma once
// A bare HTTPS client over one connection, for requests no ordinary client would
// send: huge or encoded bodies, endless range lists, connections left silent.
// Every wait has a time-out, so a server that never answers fails the test.
#include <openssl/ssl.h>

#include <optional>
#include <string>
#include <string_view>

namespace vktest {

struct HttpReply {
  int status = 0;
  std::string head;
  std::string body;
};

class TlsTestClient {
 public:
  TlsTestClient() = default;
  ~TlsTestClient();
  TlsTestClient(const TlsTestClient&) = delete;
  TlsTestClient& operator=(const TlsTestClient&) = delete;

  // TCP to 127.0.0.1:port, then the TLS handshake unless tcpOnly.
  bool Connect(int port, bool tcpOnly = false, int timeoutMs = 10000);
  // All of it, or false (the server closed, or the time-out passed).
  bool Send(std::string_view bytes);
  // One response: by its Content-Length, or up to the close.
  std::optional<HttpReply> Read();

 private:
  int fd_ = -1;
  SSL_CTX* ctx_ = nullptr;
  SSL* ssl_ = nullptr;
};

// One request on a fresh connection; every wait within timeoutMs.
std::optional<HttpReply> Exchange(int port, std::string_view request, int timeoutMs = 10000);

// Peak resident memory of a process, from /proc (kB); -1 when unknown.
long PeakResidentKb(int pid);

}  // namespace vktest
