#pragma once
// One request's view of a TLS connection for the HTTP layer. The socket stays
// non-blocking: every wait is a poll bounded by the read or write time-out, and
// reading also by the request's deadline, so a slow sender holds a worker for a
// bounded time.
#include <openssl/ssl.h>

#include <chrono>
#include <cstddef>
#include <string>

#include <httplib.h>

namespace vkbackend {

// Bytes of a connection read before a worker took it (the request's head, read
// while the connection was watched); consumed from `at`.
struct ReadAhead {
  std::string bytes;
  std::size_t at = 0;
  std::size_t Left() const { return bytes.size() - at; }
  void Compact() {
    bytes.erase(0, at);
    at = 0;
  }
};

class TlsStream : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;

  TlsStream(SSL* ssl, int fd, ReadAhead& ahead, std::chrono::milliseconds waitLimit,
            Clock::time_point readDeadline);

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return fd_; }

  // True once a read failed for the deadline or the connection.
  bool failed() const { return failed_; }

 private:
  bool Wait(short events, bool reading) const;

  SSL* ssl_;
  int fd_;
  ReadAhead& ahead_;
  std::chrono::milliseconds waitLimit_;
  Clock::time_point readDeadline_;
  bool failed_ = false;
};

}  // namespace vkbackend
