#include "engine/net/HttpClient.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestBackend.h"
#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/net/UrlParts.h"

namespace {

using engine::HttpOutcome;
using engine::HttpRequest;
using engine::HttpResult;

// Polls like the frame does until every request has answered (bounded).
void Drain(engine::HttpClient& client) {
  for (int i = 0; i < 1000 && client.InFlight() > 0; ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.running()) << server.startError(); }
  HttpResult Fetch(HttpRequest request) {
    HttpResult out;
    bool called = false;
    client.Send(std::move(request), [&](const HttpResult& r) {
      out = r;
      called = true;
    });
    Drain(client);
    EXPECT_TRUE(called);
    return out;
  }
  std::string Callback() const {
    return server.Url(std::string("/callback/") + vktest::TestBackend::kApiKey + "/" +
                      vktest::TestBackend::kCredential + "/" + vktest::TestBackend::kSecret);
  }
  vktest::TestBackend server;
  engine::HttpClient client{{server.caFile()}};
};

TEST_F(HttpClientTest, GetAndPostReachOurServer) {
  HttpRequest get;
  get.url = server.Url("/ping");
  HttpResult pong = Fetch(get);
  EXPECT_TRUE(pong.ok()) << pong.Describe();
  EXPECT_EQ(pong.status, 200);
  EXPECT_EQ(pong.body, "pong");

  HttpRequest post;
  post.method = "POST";
  post.url = Callback();
  post.body = R"({"get_song_data":true,"song_id":"dj-may_dem-trang-bac"})";
  post.headers.emplace_back("Content-Type", "application/json;charset=utf-8");
  HttpResult song = Fetch(post);
  EXPECT_TRUE(song.ok()) << song.Describe();
  EXPECT_NE(song.body.find("\"bpm\""), std::string::npos);
}

TEST_F(HttpClientTest, EachFailureHasItsOwnOutcomeAndNoBody) {
  struct Case {
    const char* name;
    std::string url;
    double timeout;
    std::size_t cap;
    HttpOutcome outcome;
    long status;
  };
  const Case cases[] = {
      {"500 answer", server.Url("/files/fault-500"), 10, 1 << 20, HttpOutcome::HttpError, 500},
      {"404 answer", server.Url("/files/missing.png"), 10, 1 << 20, HttpOutcome::HttpError, 404},
      {"time-out", server.Url("/files/fault-slow"), 0.5, 1 << 20, HttpOutcome::TimedOut, 0},
      {"truncated body", server.Url("/files/fault-truncated"), 10, 1 << 20,
       HttpOutcome::ProtocolError, 200},
      {"oversized body", server.Url("/files/fault-big"), 10, 1 << 20, HttpOutcome::TooLarge, 200},
      // No Content-Length to refuse it by: cut off once the bytes pass the cap.
      {"oversized body in chunks", server.Url("/files/fault-chunked"), 10, 1 << 20,
       HttpOutcome::TooLarge, 200},
      {"plain http", "http://localhost:" + std::to_string(server.port()) + "/ping", 10, 1 << 20,
       HttpOutcome::Refused, 0},
      {"not a web address", "file:///etc/passwd", 10, 1 << 20, HttpOutcome::Refused, 0},
  };
  for (const Case& c : cases) {
    HttpRequest r;
    r.url = c.url;
    r.timeoutSeconds = c.timeout;
    r.maxResponseBytes = c.cap;
    HttpResult result = Fetch(r);
    EXPECT_EQ(result.outcome, c.outcome) << c.name << ": " << result.Describe();
    EXPECT_FALSE(result.ok()) << c.name;
    if (c.status) {
      EXPECT_EQ(result.status, c.status) << c.name;
    }
    if (c.outcome != HttpOutcome::HttpError) {
      EXPECT_TRUE(result.body.empty()) << c.name;
    }
  }
}

TEST_F(HttpClientTest, ProgressFollowsTheBodyAgainstItsLength) {
  HttpRequest r;
  r.url = server.Url("/files/ca-si-linh_canh-dieu-bay.png");
  r.progress = std::make_shared<engine::HttpProgress>();
  EXPECT_EQ(r.progress->Fraction(), 0.0f);
  auto progress = r.progress;
  HttpResult result = Fetch(r);
  ASSERT_TRUE(result.ok()) << result.Describe();
  ASSERT_GT(result.body.size(), 0u);
  EXPECT_EQ(progress->expected.load(), result.body.size());
  EXPECT_EQ(progress->received.load(), result.body.size());
  EXPECT_EQ(progress->Fraction(), 1.0f);
}

TEST_F(HttpClientTest, UntrustedCertificateAndStoppedServerAreConnectionErrors) {
  engine::HttpClient stranger;  // the system's trust store does not know our CA
  HttpRequest r;
  r.url = server.Url("/ping");
  HttpResult out;
  stranger.Send(r, [&](const HttpResult& res) { out = res; });
  Drain(stranger);
  EXPECT_EQ(out.outcome, HttpOutcome::ConnectionError) << out.Describe();

  server.Stop();
  EXPECT_EQ(Fetch(r).outcome, HttpOutcome::ConnectionError);
}

TEST_F(HttpClientTest, ManyInFlightAllAnswer) {
  int answered = 0;
  for (int i = 0; i < 40; ++i) {
    HttpRequest r;
    r.url = server.Url("/files/ca-si-linh_canh-dieu-bay.png");
    client.Send(r, [&](const HttpResult& res) { answered += res.ok() ? 1 : 0; });
  }
  EXPECT_EQ(client.InFlight(), 40u);
  Drain(client);
  EXPECT_EQ(answered, 40);
}

TEST_F(HttpClientTest, DestroyedOwnerOrCancelMeansNoCallback) {
  vktest::TestWorld world;
  engine::GameObject* owner = engine::GameObject::Create("Owner");
  int calls = 0;
  HttpRequest slow;
  slow.url = server.Url("/files/fault-slow");
  client.Send(
      slow, [&](const HttpResult&) { ++calls; }, owner);
  const auto id = client.Send(slow, [&](const HttpResult&) { ++calls; });
  engine::Object::DestroyImmediate(owner);
  client.Cancel(id);
  HttpRequest ping;
  ping.url = server.Url("/ping");
  bool pinged = false;
  client.Send(ping, [&](const HttpResult&) { pinged = true; });
  Drain(client);
  EXPECT_TRUE(pinged);
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, CallbacksRunOnlyFromPoll) {
  HttpRequest r;
  r.url = "http://refused.example/";  // refused without any traffic
  bool called = false;
  client.Send(r, [&](const HttpResult&) { called = true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(called);
  Drain(client);
  EXPECT_TRUE(called);
}

TEST(HttpClientBudget, ABurstOfAnswersSpreadsOverPolls) {
  engine::HttpClient client;
  int ran = 0;
  for (int i = 0; i < 20; ++i) {
    HttpRequest r;
    r.url = "http://refused.example/";  // answered at once, without traffic
    client.Send(r, [&](const HttpResult&) {
      ++ran;
      const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(400);
      while (std::chrono::steady_clock::now() < until) {
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // all finished by now
  const int first = client.Poll(1.0);
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 20);
  Drain(client);
  EXPECT_EQ(ran, 20);
}

// Loading libcurl holds the dynamic linker for milliseconds (a thread started meanwhile waits):
// a client nothing has been sent through yet, as at start-up or offline, leaves it unloaded.
TEST(HttpClientStart, LibcurlIsLoadedForTheFirstRequestOnly) {
  auto loaded = [] {
    void* lib = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD);
    if (lib) dlclose(lib);
    return lib != nullptr;
  };
  ASSERT_FALSE(loaded()) << "loaded before any client";
  {
    engine::HttpClient idle;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(loaded());
  }
  engine::HttpClient client;
  HttpRequest r;
  r.url = "http://refused.example/";  // answered without traffic
  bool called = false;
  client.Send(r, [&](const HttpResult& result) {
    called = true;
    EXPECT_EQ(result.outcome, HttpOutcome::Refused);
  });
  Drain(client);
  EXPECT_TRUE(called);
  EXPECT_TRUE(loaded());
}

TEST(UrlParts, HostsAndHttpsChecks) {
  struct Case {
    const char* url;
    const char* host;
    bool https;
  };
  const Case cases[] = {
      {"https://KEY.LIVE.example.net/callback/KEY/CR/SECRET", "KEY.LIVE.example.net", true},
      {"https://localhost:8443", "localhost:8443", true},
      {"https://user:pw@host.net/x", "host.net", true},
      {"https://", "", false},
      {"https:///path", "", false},
      {"http://host.net/a", "host.net", false},
      {"https://host.net/a b", "host.net", false},
      {"ftp://host.net", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::UrlHost(c.url), c.host) << c.url;
    EXPECT_EQ(engine::IsHttpsUrl(c.url), c.https) << c.url;
  }
}

}  // namespace
