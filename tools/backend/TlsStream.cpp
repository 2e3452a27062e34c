/*
 * Carries httplib's reads and writes over an OpenSSL connection whose socket does not block. read
 * first hands out the bytes held in the shared ReadAhead, then calls SSL_read; when OpenSSL needs
 * the socket to be ready, Wait polls it and the call is tried again. A failed read sets failed_,
 * after which read keeps returning -1.
 */
#include "tools/backend/TlsStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace vkbackend {
namespace {

// Another address family leaves port untouched and ip empty.
void Address(const sockaddr_storage& a, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (a.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (a.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

}  // namespace

TlsStream::TlsStream(SSL* ssl, int fd, ReadAhead& ahead, std::chrono::milliseconds waitLimit,
                     Clock::time_point readDeadline)
    : ssl_(ssl), fd_(fd), ahead_(ahead), waitLimit_(waitLimit), readDeadline_(readDeadline) {}

bool TlsStream::Wait(short events, bool reading) const {
  auto limit = waitLimit_;
  if (reading) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(readDeadline_ - Clock::now());
    limit = std::min(limit, left);
  }
  // poll takes a negative time-out as no limit, so a deadline already passed must end here.
  if (limit.count() <= 0) return false;
  pollfd p{fd_, events, 0};
  int n;
  do {
    n = ::poll(&p, 1, static_cast<int>(limit.count()));
  } while (n < 0 && errno == EINTR);
  // A hang-up or error counts as ready, so the next SSL call meets it and reports it.
  return n > 0 && (p.revents & (events | POLLHUP | POLLERR));
}

bool TlsStream::is_readable() const {
  // Bytes read ahead or already decrypted inside OpenSSL would not show up in a poll of the
  // socket, so they are asked about first.
  return ahead_.Left() > 0 || SSL_pending(ssl_) > 0 || Wait(POLLIN, true);
}

bool TlsStream::is_writable() const {
  return Wait(POLLOUT, false);
}

ssize_t TlsStream::read(char* ptr, size_t size) {
  if (failed_) return -1;
  if (ahead_.Left() > 0) {
    const std::size_t n = std::min(size, ahead_.Left());
    std::memcpy(ptr, ahead_.bytes.data() + ahead_.at, n);
    ahead_.at += n;
    return static_cast<ssize_t>(n);
  }
  const int want = static_cast<int>(std::min<std::size_t>(size, 1u << 20));
  for (;;) {
    const int n = SSL_read(ssl_, ptr, want);
    if (n > 0) return n;
    const int err = SSL_get_error(ssl_, n);
    if (err == SSL_ERROR_WANT_READ && Wait(POLLIN, true)) continue;
    // SSL_read may need to send protocol data; this wait still keeps to the read deadline.
    if (err == SSL_ERROR_WANT_WRITE && Wait(POLLOUT, true)) continue;
    // The peer closed TLS in order: end of stream, and failed_ stays false.
    if (err == SSL_ERROR_ZERO_RETURN) return 0;
    failed_ = true;
    return -1;
  }
}

ssize_t TlsStream::write(const char* ptr, size_t size) {
  const int want = static_cast<int>(std::min<std::size_t>(size, 1u << 20));
  for (;;) {
    // A retry passes the same pointer and length, as SSL_write expects after an unfinished call.
    const int n = SSL_write(ssl_, ptr, want);
    if (n > 0) return n;
    const int err = SSL_get_error(ssl_, n);
    if (err == SSL_ERROR_WANT_WRITE && Wait(POLLOUT, false)) continue;
    if (err == SSL_ERROR_WANT_READ && Wait(POLLIN, false)) continue;
    return -1;
  }
}

void TlsStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  if (getpeername(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0) Address(a, ip, port);
}

void TlsStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  if (getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0) Address(a, ip, port);
}

}  // namespace vkbackend
