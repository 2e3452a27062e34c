#include "tools/backend/ConnectionServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "tools/backend/RequestHead.h"
#include "tools/backend/TlsStream.h"

namespace vkbackend {
namespace {

using Clock = std::chrono::steady_clock;

// A refused request's connection is read (and what is read thrown away) for a
// little while after the answer, so the client sees the answer instead of a reset.
constexpr std::chrono::milliseconds kDrainTime{2000};
constexpr std::size_t kDrainBytes = 8u << 20;

// The request a worker is answering now, for the head check that httplib calls
// back on the same thread.
struct RequestScope {
  bool checked = false;
  bool refused = false;
  bool closeAfter = false;
};
thread_local RequestScope* currentRequest = nullptr;

}  // namespace

struct ConnectionServer::Connection {
  enum class Stage { Handshake, Idle, Draining };
  int fd = -1;
  SSL* ssl = nullptr;
  Stage stage = Stage::Handshake;
  short events = POLLIN;
  Clock::time_point deadline{};
  std::size_t requests = 0;
  std::size_t drained = 0;
  ReadAhead ahead;
  bool headStarted = false;
  // The head is in and admitted; the request is whole once `wanted` bytes are ahead.
  bool admitted = false;
  std::size_t wanted = 0;
  // Body bytes counted against the server's read-ahead budget.
  std::size_t* budget = nullptr;
  std::size_t reserved = 0;

  void Release() {
    if (budget && reserved) *budget -= reserved;
    reserved = 0;
  }
  // Ready for the next request on the connection.
  void NextRequest() {
    Release();
    admitted = false;
    wanted = 0;
  }

  ~Connection() {
    Release();
    if (ssl) SSL_free(ssl);
    if (fd >= 0) ::close(fd);
  }
};

ConnectionServer::ConnectionServer(ConnectionLimits limits, Admit admit, Prepare prepare,
                                   LogLine log)
    : limits_(limits),
      admit_(std::move(admit)),
      prepare_(std::move(prepare)),
      log_(std::move(log)) {
  // Both run before any of the body is read; whichever comes first decides.
  auto check = [this](const httplib::Request& req, httplib::Response& res) {
    RequestScope* scope = currentRequest;
    if (!scope || scope->checked) return true;
    scope->checked = true;
    RequestVerdict v = admit_(req);
    if (v.status == 0) {
      scope->closeAfter = v.closeAfter;
      return true;
    }
    scope->refused = true;
    res.status = v.status;
    res.set_header("Connection", "close");
    res.set_content(v.reason + "\n", "text/plain");
    log_("refused " + v.reason + " (" + std::to_string(v.status) + ") from " + req.remote_addr);
    return false;
  };
  set_pre_routing_handler([check](const httplib::Request& req, httplib::Response& res) {
    return check(req, res) ? HandlerResponse::Unhandled : HandlerResponse::Handled;
  });
  set_expect_100_continue_handler([check](const httplib::Request& req, httplib::Response& res) {
    return check(req, res) ? 100 : res.status;
  });
  if (pipe2(wakeFds_, O_NONBLOCK | O_CLOEXEC) != 0) wakeFds_[0] = wakeFds_[1] = -1;
}

ConnectionServer::~ConnectionServer() {
  Stop();
  if (listenFd_ >= 0) ::close(listenFd_);
  for (int fd : wakeFds_)
    if (fd >= 0) ::close(fd);
  if (ctx_) SSL_CTX_free(ctx_);
}

bool ConnectionServer::UseCertificate(const std::string& certFile, const std::string& keyFile,
                                      std::string* why) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (!ctx) {
    *why = "no TLS context";
    return false;
  }
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  SSL_CTX_set_options(ctx, SSL_OP_NO_RENEGOTIATION | SSL_OP_NO_COMPRESSION);
  SSL_CTX_set_mode(ctx, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  if (SSL_CTX_use_certificate_chain_file(ctx, certFile.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_check_private_key(ctx) != 1) {
    *why = "cannot use the certificate " + certFile + " and key " + keyFile;
    ERR_clear_error();
    SSL_CTX_free(ctx);
    return false;
  }
  if (ctx_) SSL_CTX_free(ctx_);
  ctx_ = ctx;
  return true;
}

int ConnectionServer::Bind(const std::string& host, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, host.c_str(), &a.sin_addr) != 1) return -1;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  socklen_t len = sizeof a;
  // The kernel's queue of connections not yet accepted stays short; the cap on open
  // connections is ours.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 512) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    ::close(fd);
    return -1;
  }
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = fd;
  // httplib stops writing streamed bodies once it sees no listening socket.
  svr_sock_ = fd;
  return ntohs(a.sin_port);
}

void ConnectionServer::Run() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_ || listenFd_ < 0 || !ctx_ || wakeFds_[0] < 0) return;
  }
  for (int i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
  PollLoop();
  for (auto& t : workers_) t.join();
  workers_.clear();
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.clear();
  returned_.clear();
}

void ConnectionServer::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  svr_sock_ = INVALID_SOCKET;
  ready_.notify_all();
  Wake();
}

void ConnectionServer::Wake() {
  if (wakeFds_[1] < 0) return;
  const char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(wakeFds_[1], &byte, 1);
}

std::size_t ConnectionServer::OpenCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size() + returned_.size() + busy_;
}

void ConnectionServer::PollLoop() {
  std::vector<ConnectionPtr> watched, back;
  std::vector<pollfd> fds;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) break;
      back.swap(returned_);
    }
    // A connection back from a worker may hold the next request already.
    for (auto& c : back) {
      if (c->stage == Connection::Stage::Idle)
        WatchOrDispatch(std::move(c), watched);
      else
        watched.push_back(std::move(c));
    }
    back.clear();
    auto now = Clock::now();
    auto next = now + std::chrono::seconds(1);
    fds.assign({{wakeFds_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}});
    for (auto& c : watched) {
      fds.push_back({c->fd, c->events, 0});
      next = std::min(next, c->deadline);
    }
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
    if (::poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(wait, 0) + 1)) < 0 &&
        errno != EINTR)
      break;
    if (fds[0].revents) {
      char buf[64];
      while (::read(wakeFds_[0], buf, sizeof buf) > 0) {
      }
    }
    now = Clock::now();
    std::vector<ConnectionPtr> kept;
    kept.reserve(watched.size());
    for (std::size_t i = 0; i < watched.size(); ++i) {
      ConnectionPtr c = std::move(watched[i]);
      const short re = fds[i + 2].revents;
      if (re == 0) {
        if (now < c->deadline) {
          kept.push_back(std::move(c));
        } else if (c->stage == Connection::Stage::Handshake) {
          ++handshakeTimeouts_;
        } else if (c->stage == Connection::Stage::Idle && c->headStarted) {
          ++requestTimeouts_;
        }
        continue;
      }
      switch (c->stage) {
        case Connection::Stage::Handshake:
          if (!StepHandshake(*c)) {
            ++handshakeFailures_;
          } else if (c->stage == Connection::Stage::Idle) {
            WatchOrDispatch(std::move(c), kept);
          } else {
            kept.push_back(std::move(c));
          }
          break;
        case Connection::Stage::Idle:
          WatchOrDispatch(std::move(c), kept);
          break;
        case Connection::Stage::Draining: {
          char buf[16384];
          ssize_t n;
          while ((n = ::recv(c->fd, buf, sizeof buf, 0)) > 0) c->drained += static_cast<size_t>(n);
          const bool more = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
          if (more && c->drained < kDrainBytes) kept.push_back(std::move(c));
          break;
        }
      }
    }
    watched = std::move(kept);
    if (fds[1].revents) AcceptAll(watched);
    TallyRefusals(false);
  }
  // Connections are closed as they are dropped; workers end after their current request.
  watched.clear();
  TallyRefusals(true);
}

void ConnectionServer::AcceptAll(std::vector<ConnectionPtr>& watched) {
  for (int i = 0; i < 1024; ++i) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      // Out of descriptors: what waits in the kernel's queue waits until some close.
      if (errno == EMFILE || errno == ENFILE) ++refusedFull_;
      return;
    }
    if (watched.size() + OpenCount() >= limits_.maxConnections) {
      ::close(fd);
      ++refusedFull_;
      continue;
    }
    const int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    c->ssl = SSL_new(ctx_);
    if (!c->ssl || SSL_set_fd(c->ssl, fd) != 1) continue;
    SSL_set_accept_state(c->ssl);
    c->deadline = Clock::now() + limits_.handshake;
    watched.push_back(std::move(c));
  }
}

bool ConnectionServer::StepHandshake(Connection& c) {
  ERR_clear_error();
  const int rc = SSL_accept(c.ssl);
  if (rc == 1) {
    c.stage = Connection::Stage::Idle;
    c.events = POLLIN;
    c.deadline = Clock::now() + limits_.idle;
    return true;
  }
  const int err = SSL_get_error(c.ssl, rc);
  if (err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE) {
    c.events = err == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
    return true;
  }
  ERR_clear_error();
  return false;
}

namespace {

std::string PeerAddress(int fd) {
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  char text[INET6_ADDRSTRLEN] = {};
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0 && a.ss_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(a).sin_addr, text, sizeof text);
  return text;
}

const char* StatusText(int status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 411:
      return "Length Required";
    case 413:
      return "Payload Too Large";
    case 415:
      return "Unsupported Media Type";
    default:
      return "Refused";
  }
}

// Best effort: the connection closes whatever becomes of it.
void WriteNow(SSL* ssl, std::string_view bytes) {
  ERR_clear_error();
  SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

bool ConnectionServer::ReadRequest(Connection& c) {
  char buf[16384];
  for (;;) {
    if (!c.admitted) {
      const std::string_view left(c.ahead.bytes.data() + c.ahead.at, c.ahead.Left());
      if (const std::size_t head = HeadLength(left)) {
        if (!AdmitHead(c, left.substr(0, head))) return c.stage == Connection::Stage::Draining;
      } else if (c.ahead.Left() > limits_.headBytes) {
        ++headsTooLong_;
        return false;
      }
    }
    if (c.admitted && c.ahead.Left() >= c.wanted) return true;
    ERR_clear_error();
    const int n = SSL_read(c.ssl, buf, sizeof buf);
    if (n > 0) {
      if (!c.headStarted) {
        // From its first byte a request has a limited time to arrive, body and all.
        c.headStarted = true;
        c.deadline = Clock::now() + limits_.request;
      }
      c.ahead.bytes.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    const int err = SSL_get_error(c.ssl, n);
    if (err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE) {
      c.events = err == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
      return true;
    }
    ERR_clear_error();
    return false;  // closed by the peer, or broken
  }
}

bool ConnectionServer::AdmitHead(Connection& c, std::string_view head) {
  httplib::Request req;
  c.admitted = true;
  c.wanted = head.size();
  // A head this reader cannot make out goes to httplib as it is, which answers it.
  if (!ParseHead(head, req)) return true;
  req.remote_addr = PeerAddress(c.fd);
  const RequestVerdict v = admit_(req);
  if (v.status != 0) {
    Refuse(c, v, req.remote_addr);
    return false;
  }
  const std::size_t body = BodyLength(req).value_or(0);
  if (body > 0 && bodiesAhead_ + body > limits_.bodyBudget) {
    Busy(c);
    return false;
  }
  bodiesAhead_ += body;
  c.budget = &bodiesAhead_;
  c.reserved = body;
  c.wanted += body;
  // A client that waits to be asked for its body is asked here; httplib asks again in the
  // worker, and a client takes any number of these before the answer.
  if (body > 0 && req.get_header_value("Expect") == "100-continue" && c.ahead.Left() < c.wanted)
    WriteNow(c.ssl, "HTTP/1.1 100 Continue\r\n\r\n");
  return true;
}

void ConnectionServer::Refuse(Connection& c, const RequestVerdict& v, const std::string& from) {
  const std::string text = v.reason + "\n";
  WriteNow(c.ssl, "HTTP/1.1 " + std::to_string(v.status) + " " + StatusText(v.status) +
                      "\r\nConnection: close\r\nContent-Type: text/plain\r\nContent-Length: " +
                      std::to_string(text.size()) + "\r\n\r\n" + text);
  log_("refused " + v.reason + " (" + std::to_string(v.status) + ") from " + from);
  // Say so, then throw away what the client still sends for a moment.
  c.NextRequest();
  ERR_clear_error();
  SSL_shutdown(c.ssl);
  ::shutdown(c.fd, SHUT_WR);
  c.stage = Connection::Stage::Draining;
  c.events = POLLIN;
  c.deadline = Clock::now() + kDrainTime;
}

void ConnectionServer::WatchOrDispatch(ConnectionPtr c, std::vector<ConnectionPtr>& kept) {
  if (!ReadRequest(*c)) return;
  if (c->stage == Connection::Stage::Idle && c->admitted && c->ahead.Left() >= c->wanted)
    Dispatch(std::move(c));
  else
    kept.push_back(std::move(c));
}

void ConnectionServer::Dispatch(ConnectionPtr c) {
  // The whole request is in: its body no longer counts against the read-ahead budget.
  c->Release();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.size() < limits_.queueCapacity) {
      queue_.push_back(std::move(c));
      ready_.notify_one();
      return;
    }
  }
  Busy(*c);
}

void ConnectionServer::Busy(Connection& c) {
  ++refusedBusy_;
  WriteNow(c.ssl,
           "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
}

void ConnectionServer::WorkerLoop() {
  for (;;) {
    ConnectionPtr c;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      c = std::move(queue_.front());
      queue_.pop_front();
      ++busy_;
    }
    const bool keep = Serve(*c);
    if (keep) GiveBack(std::move(c));
    c.reset();
    std::lock_guard<std::mutex> lock(mutex_);
    --busy_;
  }
}

bool ConnectionServer::Serve(Connection& c) {
  const auto now = Clock::now();
  TlsStream stream(c.ssl, c.fd, c.ahead, limits_.wait, now + limits_.request);
  RequestScope scope;
  currentRequest = &scope;
  const bool lastOne = ++c.requests >= limits_.requestsPerConnection;
  bool closed = false;
  const bool ok = process_request(stream, lastOne, closed, [this](httplib::Request& req) {
    if (prepare_) prepare_(req);
  });
  currentRequest = nullptr;
  c.ahead.Compact();
  c.NextRequest();
  c.headStarted = c.ahead.Left() > 0;
  if (scope.refused) {
    // Say so, then throw away what the client still sends for a moment.
    ERR_clear_error();
    SSL_shutdown(c.ssl);
    ::shutdown(c.fd, SHUT_WR);
    c.stage = Connection::Stage::Draining;
    c.events = POLLIN;
    c.deadline = Clock::now() + kDrainTime;
    return true;
  }
  if (!ok || closed || lastOne || scope.closeAfter || stream.failed()) {
    ERR_clear_error();
    SSL_shutdown(c.ssl);
    return false;
  }
  c.stage = Connection::Stage::Idle;
  c.events = POLLIN;
  c.deadline = Clock::now() + limits_.idle;
  return true;
}

void ConnectionServer::GiveBack(ConnectionPtr c) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    returned_.push_back(std::move(c));
  }
  Wake();
}

void ConnectionServer::TallyRefusals(bool force) {
  const auto now = Clock::now();
  if (!force && now - lastTally_ < std::chrono::seconds(1)) return;
  lastTally_ = now;
  if (refusedFull_)
    log_("refused " + std::to_string(refusedFull_) +
         " connections: " + std::to_string(limits_.maxConnections) + " were open");
  if (refusedBusy_)
    log_("refused " + std::to_string(refusedBusy_) + " requests (503): " +
         std::to_string(limits_.queueCapacity) + " were waiting for a worker");
  if (handshakeTimeouts_)
    log_("closed " + std::to_string(handshakeTimeouts_) +
         " connections that did not finish the TLS handshake in time");
  if (handshakeFailures_)
    log_("closed " + std::to_string(handshakeFailures_) +
         " connections whose TLS handshake failed");
  if (requestTimeouts_)
    log_("closed " + std::to_string(requestTimeouts_) +
         " connections whose request did not arrive in time");
  if (headsTooLong_)
    log_("closed " + std::to_string(headsTooLong_) + " connections whose request head was over " +
         std::to_string(limits_.headBytes) + " bytes");
  refusedFull_ = refusedBusy_ = handshakeTimeouts_ = handshakeFailures_ = requestTimeouts_ =
      headsTooLong_ = 0;
}

}  // namespace vkbackend
