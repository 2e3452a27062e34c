// Our backend program as a server on the internet meets it: bodies that would fill
// its memory, silent connections that would take its workers, bodies built to be
// slow to parse, range lists that multiply an answer. Each case asserts an outcome
// (a status, an answer at all within a generous time-out, a memory bound).
#include <gtest/gtest.h>
#include <zlib.h>

#include <signal.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "TestBackend.h"
#include "TlsTestClient.h"

namespace vktest {
namespace {

const std::string kCallbackPath = std::string("/callback/") + TestBackend::kApiKey + "/" +
                                  TestBackend::kCredential + "/" + TestBackend::kSecret;
constexpr const char* kSong = "ban-nhac-gio_song-vo-bo";
constexpr const char* kPicture = "/files/banner-home.png";
// What the server may grow by while it refuses a request (kB).
constexpr long kGrowthKb = 6 * 1024;

std::string Post(const std::string& path, const std::string& body, const std::string& extra = "") {
  return "POST " + path + " HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/json\r\n" +
         extra + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string Get(const std::string& path, const std::string& extra = "") {
  return "GET " + path + " HTTP/1.1\r\nHost: localhost\r\n" + extra + "\r\n";
}

int CountLines(const std::string& text, const std::string& part) {
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find(part) != std::string::npos) ++n;
  return n;
}

// `bytes` of zeros, gzip-compressed: a small body that inflates to `bytes`.
std::string GzipOfZeros(size_t bytes) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  std::vector<unsigned char> zeros(1 << 20, 0);
  std::string out;
  unsigned char buf[1 << 16];
  for (size_t left = bytes; left > 0 || z.avail_in > 0;) {
    if (z.avail_in == 0) {
      const size_t n = std::min(left, zeros.size());
      z.next_in = zeros.data();
      z.avail_in = static_cast<uInt>(n);
      left -= n;
    }
    z.next_out = buf;
    z.avail_out = sizeof buf;
    deflate(&z, Z_NO_FLUSH);
    out.append(reinterpret_cast<char*>(buf), sizeof buf - z.avail_out);
  }
  int rc;
  do {
    z.next_out = buf;
    z.avail_out = sizeof buf;
    rc = deflate(&z, Z_FINISH);
    out.append(reinterpret_cast<char*>(buf), sizeof buf - z.avail_out);
  } while (rc == Z_OK);
  deflateEnd(&z);
  return out;
}

class BackendTest : public ::testing::Test {
 protected:
  explicit BackendTest(const std::vector<std::string>& options = {}) : server(true, "", options) {}

  void SetUp() override {
    // Writing on a connection the server has closed must fail, not end the test.
    signal(SIGPIPE, SIG_IGN);
    ASSERT_TRUE(server.running()) << server.startError();
  }

  // Whatever the case did, the server stops when asked and ends without a fault (or, under
  // the sanitizers, a leak).
  void TearDown() override {
    server.Stop();
    EXPECT_TRUE(server.endedCleanly()) << server.LogText();
  }

  bool Pings(int timeoutMs = 10000) {
    auto reply = Exchange(server.port(), Get("/ping"), timeoutMs);
    return reply && reply->status == 200 && reply->body == "pong";
  }

  // True once the server's log holds `part`, within a few seconds (refusals of whole
  // connections are tallied once a second).
  bool LogSoonHas(const std::string& part) {
    for (int i = 0; i < 40; ++i) {
      if (server.LogText().find(part) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  TestBackend server;
};

class BackendUnderAttackTest : public BackendTest {};

// One worker, a queue of one and a cap of twelve connections: limits a test can reach.
class BackendAtItsLimitsTest : public BackendTest {
 protected:
  static constexpr int kCap = 12;
  BackendAtItsLimitsTest()
      : BackendTest({"--workers", "1", "--queue", "1", "--max-connections", std::to_string(kCap)}) {
  }
};

TEST_F(BackendUnderAttackTest, HugeOrEncodedBodiesAreRefusedWithoutBeingRead) {
  struct Case {
    const char* name;
    std::string head;   // the request up to its body
    std::string body;   // sent after the answer was read, as a client that does not listen would
    size_t extraBytes;  // more body sent after that, in 1 MB pieces
    int status;
    bool bodyFirst = false;  // the body goes out before the answer is read
  };
  const std::string gig = "Content-Length: 1073741824\r\n\r\n";
  const std::string bomb = GzipOfZeros(256u << 20);
  ASSERT_LT(bomb.size(), 1u << 20);
  const std::vector<Case> cases = {
      {"1 GB without credentials",
       "POST /callback/nope/VK/nope HTTP/1.1\r\nHost: localhost\r\n" + gig, "", 64u << 20, 403},
      {"1 GB with credentials", "POST " + kCallbackPath + " HTTP/1.1\r\nHost: localhost\r\n" + gig,
       "", 64u << 20, 413},
      {"1 GB to an unknown path", "POST /upload HTTP/1.1\r\nHost: localhost\r\n" + gig, "",
       64u << 20, 413},
      {"a gzip body of 256 MB of zeros",
       "POST " + kCallbackPath + " HTTP/1.1\r\nHost: localhost\r\nContent-Encoding: gzip\r\n" +
           "Content-Length: " + std::to_string(bomb.size()) + "\r\n\r\n",
       bomb, 0, 415, true},
      {"a body in endless chunks, claiming 10 bytes",
       "POST " + kCallbackPath +
           " HTTP/1.1\r\nHost: localhost\r\nContent-Length: 10\r\nTransfer-Encoding: "
           "chunked\r\n\r\n",
       "100000\r\n", 64u << 20, 411},
      {"a client that sends 4 MB before it listens",
       "POST " + kCallbackPath + " HTTP/1.1\r\nHost: localhost\r\n" + gig,
       std::string(4u << 20, '{'), 0, 413, true},
  };
  const long before = PeakResidentKb(server.pid());
  ASSERT_GT(before, 0);
  const std::string piece(1u << 20, '{');
  for (const auto& c : cases) {
    TlsTestClient client;
    ASSERT_TRUE(client.Connect(server.port())) << c.name;
    ASSERT_TRUE(client.Send(c.head)) << c.name;
    if (c.bodyFirst) {
      EXPECT_TRUE(client.Send(c.body)) << c.name << ": the server hung up";
    }
    auto reply = client.Read();
    ASSERT_TRUE(reply) << c.name << ": no answer";
    EXPECT_EQ(reply->status, c.status) << c.name;
    if (!c.bodyFirst) client.Send(c.body);
    for (size_t sent = 0; sent < c.extraBytes && client.Send(piece); sent += piece.size()) {
    }
    EXPECT_TRUE(Pings()) << c.name;
    EXPECT_LT(PeakResidentKb(server.pid()) - before, kGrowthKb) << c.name;
  }
  // Each refusal is one line of the log, and none carries the credentials.
  const std::string log = server.LogText();
  for (const char* status : {"(403)", "(413)", "(415)", "(411)"})
    EXPECT_EQ(CountLines(log, status), status == std::string("(413)") ? 3 : 1) << status << log;
  EXPECT_EQ(log.find(TestBackend::kSecret), std::string::npos) << log;
}

TEST_F(BackendUnderAttackTest, AnswersWhileHundredsOfConnectionsStaySilent) {
  // Silent before the handshake, and silent after it.
  std::vector<std::unique_ptr<TlsTestClient>> silent;
  for (int i = 0; i < 500; ++i) {
    silent.push_back(std::make_unique<TlsTestClient>());
    ASSERT_TRUE(silent.back()->Connect(server.port(), /*tcpOnly=*/true)) << i;
  }
  for (int i = 0; i < 50; ++i) {
    silent.push_back(std::make_unique<TlsTestClient>());
    ASSERT_TRUE(silent.back()->Connect(server.port())) << i;
  }
  // Requests begun and never finished, more than there are workers.
  for (int i = 0; i < 40; ++i) {
    silent.push_back(std::make_unique<TlsTestClient>());
    ASSERT_TRUE(silent.back()->Connect(server.port()));
    ASSERT_TRUE(silent.back()->Send("GET /ping HTTP/1.1\r\nHost: loc"));
  }
  // And a head that never ends is cut off, without a worker.
  TlsTestClient endless;
  ASSERT_TRUE(endless.Connect(server.port()));
  endless.Send("GET /ping HTTP/1.1\r\n");
  const std::string header = "X-Filler: " + std::string(1000, 'f') + "\r\n";
  int sent = 0;
  while (sent < 16000 && endless.Send(header)) ++sent;
  EXPECT_LT(sent, 16000) << "16 MB of headers were taken";
  EXPECT_FALSE(endless.Read());
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Pings()) << i;
  auto song = Exchange(
      server.port(),
      Post(kCallbackPath, std::string(R"({"get_song_data":true,"song_id":")") + kSong + "\"}"));
  ASSERT_TRUE(song);
  EXPECT_EQ(song->status, 200);
}

TEST_F(BackendUnderAttackTest, BodiesDrippedByteByByteHoldNoWorkerAndAreCutOff) {
  using Clock = std::chrono::steady_clock;
  // Twice as many drippers as the server has workers, each a byte every quarter second.
  std::vector<std::unique_ptr<TlsTestClient>> drippers;
  const auto start = Clock::now();
  for (int i = 0; i < 16; ++i) {
    drippers.push_back(std::make_unique<TlsTestClient>());
    ASSERT_TRUE(drippers.back()->Connect(server.port(), false, 2000)) << i;
    ASSERT_TRUE(drippers.back()->Send(
        "POST " + kCallbackPath + " HTTP/1.1\r\nHost: localhost\r\nContent-Length: 200\r\n\r\n{"))
        << i;
  }
  // Meanwhile every other client is answered at once.
  for (int round = 0; round < 8; ++round) {
    for (auto& d : drippers) EXPECT_TRUE(d->Send(" ")) << "cut off early, round " << round;
    EXPECT_TRUE(Pings(2000)) << "round " << round;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  // The whole request has a deadline (10 s from its first byte), however steady the drip.
  bool cut = false;
  while (!cut && Clock::now() - start < std::chrono::seconds(20)) {
    cut = !drippers.front()->Send(" ");
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  EXPECT_TRUE(cut);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(13));
  EXPECT_TRUE(LogSoonHas("request did not arrive in time")) << server.LogText();
  EXPECT_TRUE(Pings());
}

TEST_F(BackendUnderAttackTest, ABodyOfAHundredAndFiftyThousandKeysIsAnswered) {
  std::string body = std::string(R"({"get_song_data":true,"song_id":")") + kSong + "\"";
  for (int i = 0; i < 150000; ++i) body += ",\"k" + std::to_string(i) + "\":0";
  body += "}";
  ASSERT_LE(body.size(), 2u << 20);  // within the callback's body limit
  // A parser that searches the members read so far for every key takes minutes here; the
  // client gives up long before that.
  TlsTestClient client;
  ASSERT_TRUE(client.Connect(server.port(), false, 10000));
  ASSERT_TRUE(client.Send(Post(kCallbackPath, body)));
  auto reply = client.Read();
  ASSERT_TRUE(reply) << "no answer within the time-out";
  EXPECT_EQ(reply->status, 200);
  EXPECT_NE(reply->body.find("\"notes\""), std::string::npos) << reply->body.substr(0, 200);
}

TEST_F(BackendUnderAttackTest, RangeListsNeverAnswerMoreThanTheFile) {
  auto whole = Exchange(server.port(), Get(kPicture));
  ASSERT_TRUE(whole);
  ASSERT_EQ(whole->status, 200);
  const size_t size = whole->body.size();
  ASSERT_GT(size, 200u);
  auto repeated = [](const std::string& range, int n) {
    std::string list = "Range: bytes=" + range;
    for (int i = 1; i < n; ++i) list += "," + range;
    return list + "\r\n";
  };
  struct Case {
    const char* name;
    std::string range;
    int status;
    size_t maxBody;
  };
  const std::vector<Case> cases = {
      {"2,600 whole-file ranges", repeated("0-", 2600), 200, size},
      {"2,600 suffixes", repeated("-9", 2600), 200, size},
      {"one range", "Range: bytes=0-99\r\n", 206, 100},
      {"two ranges apart", "Range: bytes=0-9,100-109\r\n", 206, 20 + 1024},
  };
  for (const auto& c : cases) {
    auto reply = Exchange(server.port(), Get(kPicture, c.range));
    ASSERT_TRUE(reply) << c.name;
    EXPECT_EQ(reply->status, c.status) << c.name;
    EXPECT_LE(reply->body.size(), c.maxBody) << c.name;
  }
  EXPECT_EQ(CountLines(server.LogText(), "ranges"), 2) << server.LogText();
}

TEST_F(BackendUnderAttackTest, TheGamesRequestsStillWork) {
  struct Case {
    const char* name;
    std::string request;
    int status;
    const char* part;
  };
  const std::vector<Case> cases = {
      {"song data",
       Post(kCallbackPath, std::string(R"({"get_song_data":true,"song_id":")") + kSong + "\"}"),
       200, "\"notes\""},
      {"catalogue", Post(kCallbackPath, R"({"get_all_song_data":true,"version":0,"id":0})"), 200,
       "\"list_songs\""},
      {"banner list", Post(kCallbackPath, R"({"get_banner_ads":true,"gameId":"x","adsId":"y"})"),
       200, "{}"},
      {"no such function", Post(kCallbackPath, R"({"get_nothing":true})"), 200, "No have function"},
      {"not an object", Post(kCallbackPath, "[1]"), 400, "not a JSON object"},
      {"backup object", Get("/backup/ads_master.json"), 200, ""},
      {"a file", Get(kPicture), 200, "PNG"},
      {"no such file", Get("/files/nothing.png"), 404, "not found"},
  };
  for (const auto& c : cases) {
    auto reply = Exchange(server.port(), c.request);
    ASSERT_TRUE(reply) << c.name;
    EXPECT_EQ(reply->status, c.status) << c.name;
    EXPECT_NE(reply->body.find(c.part), std::string::npos) << c.name << ": " << reply->body;
  }
  // A GET's body is never read as the next request on its connection.
  {
    TlsTestClient client;
    ASSERT_TRUE(client.Connect(server.port()));
    const std::string smuggled = "GET /ping HTTP/1.1\r\nHost: localhost\r\n\r\n";
    ASSERT_TRUE(client.Send("GET /backup/ads_master.json HTTP/1.1\r\nHost: localhost\r\n" +
                            std::string("Content-Length: ") + std::to_string(smuggled.size()) +
                            "\r\n\r\n" + smuggled));
    auto reply = client.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    auto next = client.Read();
    EXPECT_FALSE(next) << "answered the body as a request: " << next->body;
  }
  // Keep-alive: several requests on one connection, each answered.
  TlsTestClient client;
  ASSERT_TRUE(client.Connect(server.port()));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(client.Send(Get("/ping")));
    auto reply = client.Read();
    ASSERT_TRUE(reply) << i;
    EXPECT_EQ(reply->body, "pong");
  }
}

TEST_F(BackendAtItsLimitsTest, ConnectionsPastTheCapAreClosedUntilOthersLeave) {
  std::vector<std::unique_ptr<TlsTestClient>> open;
  for (int i = 0; i < kCap; ++i) {
    open.push_back(std::make_unique<TlsTestClient>());
    ASSERT_TRUE(open.back()->Connect(server.port(), false, 2000)) << i;
  }
  TlsTestClient oneTooMany;
  EXPECT_FALSE(oneTooMany.Connect(server.port(), false, 2000));
  EXPECT_TRUE(LogSoonHas(std::to_string(kCap) + " were open")) << server.LogText();
  // Two leave (well within the idle time-out): there is room again.
  open.resize(kCap - 2);
  bool answered = false;
  for (int i = 0; i < 20 && !answered; ++i) {
    answered = Pings(2000);
    if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(answered);
}

TEST_F(BackendAtItsLimitsTest, RequestsPastAFullQueueAreAnsweredBusy) {
  // The one worker sleeps over a slow file; one ping waits in the queue; the next finds it
  // full and is told so at once instead of waiting.
  TlsTestClient slow, queued;
  ASSERT_TRUE(slow.Connect(server.port()));
  ASSERT_TRUE(slow.Send(Get("/files/fault-slow")));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(queued.Connect(server.port()));
  ASSERT_TRUE(queued.Send(Get("/ping")));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  auto busy = Exchange(server.port(), Get("/ping"), 2000);
  ASSERT_TRUE(busy) << "no answer while the queue was full";
  EXPECT_EQ(busy->status, 503);
  // Those already taken are answered in turn.
  auto first = slow.Read();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200);
  auto second = queued.Read();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->body, "pong");
  EXPECT_TRUE(Pings());
  EXPECT_TRUE(LogSoonHas("1 were waiting for a worker")) << server.LogText();
}

}  // namespace
}  // namespace vktest
