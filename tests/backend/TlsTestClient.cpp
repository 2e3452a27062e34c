/*
 * Drives one blocking loopback connection for a test and parses the HTTP reply. Connect comes
 * first, since it fills the descriptor and, for TLS, the session that Send and Read use. Exchange
 * runs the three steps once on a client of its own; PeakResidentKb stands apart and reads the
 * kernel's figures for a process.
 */
#include "TlsTestClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace vktest {

// SSL_set_fd leaves the descriptor with the caller, so it is closed here, after SSL_free. A
// Connect that failed halfway is released the same way.
TlsTestClient::~TlsTestClient() {
  if (ssl_) SSL_free(ssl_);
  if (ctx_) SSL_CTX_free(ctx_);
  if (fd_ >= 0) close(fd_);
}

bool TlsTestClient::Connect(int port, bool tcpOnly, int timeoutMs) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  // 1500 ms becomes 1 s and 500000 µs. Each limit bounds a single socket wait, not the whole
  // exchange.
  timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return false;
  if (tcpOnly) return true;
  ctx_ = SSL_CTX_new(TLS_client_method());
  ssl_ = ctx_ ? SSL_new(ctx_) : nullptr;
  if (!ssl_) return false;
  SSL_set_fd(ssl_, fd_);
  SSL_set_tlsext_host_name(ssl_, "localhost");
  return SSL_connect(ssl_) == 1;
}

bool TlsTestClient::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; SIGPIPE would end the test
    // program.
    const int n = ssl_ ? SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size()))
                       : static_cast<int>(send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL));
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::optional<HttpReply> TlsTestClient::Read() {
  if (!ssl_) return std::nullopt;
  std::string data;
  char buf[16384];
  auto more = [&] {
    const int n = SSL_read(ssl_, buf, sizeof buf);
    if (n <= 0) return false;
    data.append(buf, static_cast<size_t>(n));
    return true;
  };
  size_t headEnd;
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos)
    if (!more()) return std::nullopt;
  HttpReply reply;
  reply.head = data.substr(0, headEnd);
  if (reply.head.rfind("HTTP/1.1 ", 0) != 0) return std::nullopt;
  // With "HTTP/1.1 404 Not Found", offset 9 skips the version and atoi stops at the space, giving
  // 404.
  reply.status = std::atoi(reply.head.c_str() + 9);
  data.erase(0, headEnd + 4);
  long long length = -1;
  for (const char* name : {"\r\nContent-Length: ", "\r\ncontent-length: "})
    if (auto at = reply.head.find(name); at != std::string::npos)
      length = std::atoll(reply.head.c_str() + at + std::char_traits<char>::length(name));
  // Without a length header (-1), any failed read, a time-out included, ends the body as complete.
  // With length 10 and only 4 bytes received, the reply is dropped.
  while (length < 0 || static_cast<long long>(data.size()) < length)
    if (!more()) break;
  if (length >= 0 && static_cast<long long>(data.size()) < length) return std::nullopt;
  reply.body = std::move(data);
  return reply;
}

std::optional<HttpReply> Exchange(int port, std::string_view request, int timeoutMs) {
  TlsTestClient client;
  if (!client.Connect(port, false, timeoutMs) || !client.Send(request)) return std::nullopt;
  return client.Read();
}

long PeakResidentKb(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

}  // namespace vktest
