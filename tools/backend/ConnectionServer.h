#pragma once
// The HTTPS server around httplib's request handling. httplib's own SSL server
// runs each TLS handshake and each keep-alive wait inside a worker, so a few
// hundred silent connections starve every other client. Here one thread accepts,
// runs handshakes without blocking and watches idle connections, each with a
// time-out. It also reads each request's head, checks it, and reads the body of an
// admitted one, all under the request's deadline: a worker takes a connection only
// when its whole request is in, answers it and gives the connection back, so a
// client that drips its request holds no worker. Connections past a cap, ready
// requests past the queue's capacity and bodies past the read-ahead budget are
// refused at once.
#include <openssl/ssl.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <httplib.h>

namespace vkbackend {

struct ConnectionLimits {
  int workers = 8;
  std::size_t maxConnections = 1024;
  std::size_t queueCapacity = 256;
  std::chrono::milliseconds handshake{5000};
  std::chrono::milliseconds idle{5000};
  // No progress for this long on a read or a write ends the request.
  std::chrono::milliseconds wait{5000};
  // The whole request (head and body) must arrive within this.
  std::chrono::milliseconds request{10000};
  // Head of a request: request line and headers. It is read while the connection is
  // watched, so a worker never waits for a head.
  std::size_t headBytes = 64u << 10;
  // Bodies read ahead for requests still waiting for a worker, all connections together.
  std::size_t bodyBudget = 64u << 20;
  std::size_t requestsPerConnection = 100;
};

// Decides from a request's head whether to read on: 0 admits it, any other status
// refuses it before its body is read. closeAfter: the connection is not reused.
struct RequestVerdict {
  int status = 0;
  std::string reason;
  bool closeAfter = false;
};

class ConnectionServer : public httplib::Server {
 public:
  using Admit = std::function<RequestVerdict(const httplib::Request&)>;
  using Prepare = std::function<void(httplib::Request&)>;
  using LogLine = std::function<void(const std::string&)>;

  ConnectionServer(ConnectionLimits limits, Admit admit, Prepare prepare, LogLine log);
  ~ConnectionServer() override;

  // Loads the certificate chain and key; false with a reason when they do not fit.
  bool UseCertificate(const std::string& certFile, const std::string& keyFile, std::string* why);
  // Binds 127.0.0.1 (or host) and returns the port, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop; returns at once when Stop came first.
  void Run();
  // From any thread, at any time (also before Run).
  void Stop();

 private:
  struct Connection;
  using ConnectionPtr = std::unique_ptr<Connection>;

  void PollLoop();
  void WorkerLoop();
  void AcceptAll(std::vector<ConnectionPtr>& watched);
  // Advance a watched connection; false when it is finished with.
  bool StepHandshake(Connection& c);
  // Reads what the request still lacks; false when the connection is finished with.
  bool ReadRequest(Connection& c);
  // Checks a head that is in; false when it was refused (answered, or dropped).
  bool AdmitHead(Connection& c, std::string_view head);
  void Refuse(Connection& c, const RequestVerdict& v, const std::string& from);
  // Hands it to a worker once its request's head is in, else keeps watching it.
  void WatchOrDispatch(ConnectionPtr c, std::vector<ConnectionPtr>& kept);
  void Dispatch(ConnectionPtr c);
  void Busy(Connection& c);
  // Answers one request; false when the connection is finished with.
  bool Serve(Connection& c);
  void GiveBack(ConnectionPtr c);
  void Wake();
  std::size_t OpenCount() const;

  ConnectionLimits limits_;
  Admit admit_;
  Prepare prepare_;
  LogLine log_;
  SSL_CTX* ctx_ = nullptr;
  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};

  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<ConnectionPtr> queue_;      // requests begun, waiting for a worker
  std::vector<ConnectionPtr> returned_;  // back from workers, to be watched again
  std::size_t busy_ = 0;                 // in a worker's hands
  std::size_t bodiesAhead_ = 0;          // body bytes admitted and not yet with a worker
  bool stopping_ = false;
  std::vector<std::thread> workers_;

  // Refusals of whole connections come in floods: counted, and said once a second.
  std::size_t refusedFull_ = 0, refusedBusy_ = 0, handshakeTimeouts_ = 0, handshakeFailures_ = 0,
              requestTimeouts_ = 0, headsTooLong_ = 0;
  std::chrono::steady_clock::time_point lastTally_{};
  void TallyRefusals(bool force);
};

}  // namespace vkbackend
