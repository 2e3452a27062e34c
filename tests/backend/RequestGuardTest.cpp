// What the backend refuses from a request's head, before reading its body.
#include "tools/backend/RequestGuard.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <utility>
#include <vector>

namespace vkbackend {
namespace {

const BackendAuth kAuth{"Tk3yTk3yTk3y", "VK", "S3cretS3cretS3cretS3cretS3cret01"};
const std::string kCallback = "/callback/Tk3yTk3yTk3y/VK/S3cretS3cretS3cretS3cretS3cret01";

struct HeadCase {
  const char* name;
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;
  int status;  // 0: admitted
  bool closeAfter = false;
};

TEST(RequestGuardTest, RefusesFromTheHeadAlone) {
  const std::string gig = "1073741824";
  const std::vector<HeadCase> cases = {
      {"a request body", "POST", kCallback, {{"Content-Length", "44"}}, 0},
      {"the largest callback body",
       "POST",
       kCallback,
       {{"Content-Length", std::to_string(kCallbackBodyLimit)}},
       0},
      {"one byte over",
       "POST",
       kCallback,
       {{"Content-Length", std::to_string(kCallbackBodyLimit + 1)}},
       413},
      {"1 GB with credentials", "POST", kCallback, {{"Content-Length", gig}}, 413},
      {"1 GB without credentials",
       "POST",
       "/callback/x/VK/S3cretS3cretS3cretS3cretS3cret01",
       {{"Content-Length", gig}},
       403},
      {"wrong secret",
       "POST",
       "/callback/Tk3yTk3yTk3y/VK/S3cretS3cretS3cretS3cretS3cret02",
       {{"Content-Length", "2"}},
       403},
      {"secret with a tail", "POST", kCallback + "/more", {{"Content-Length", "2"}}, 403},
      {"secret cut short",
       "POST",
       "/callback/Tk3yTk3yTk3y/VK/S3cret",
       {{"Content-Length", "2"}},
       403},
      {"no secret", "POST", "/callback/Tk3yTk3yTk3y/VK", {{"Content-Length", "2"}}, 403},
      {"chunked", "POST", kCallback, {{"Transfer-Encoding", "chunked"}}, 411},
      {"chunked with a length",
       "POST",
       kCallback,
       {{"Content-Length", "10"}, {"Transfer-Encoding", "chunked"}},
       411},
      {"no length", "POST", kCallback, {}, 411},
      {"gzip", "POST", kCallback, {{"Content-Length", "1000"}, {"Content-Encoding", "gzip"}}, 415},
      {"deflate",
       "POST",
       kCallback,
       {{"Content-Length", "9"}, {"Content-Encoding", "Deflate"}},
       415},
      {"identity",
       "POST",
       kCallback,
       {{"Content-Length", "9"}, {"Content-Encoding", "identity"}},
       0},
      {"length not a number", "POST", kCallback, {{"Content-Length", "12abc"}}, 400},
      {"negative length", "POST", kCallback, {{"Content-Length", "-1"}}, 400},
      {"two lengths",
       "POST",
       kCallback,
       {{"Content-Length", "2"}, {"Content-Length", "2000"}},
       400},
      {"POST to an unknown path", "POST", "/upload", {{"Content-Length", gig}}, 413},
      {"a ping", "GET", "/ping", {}, 0},
      {"a ping with a body", "GET", "/ping", {{"Content-Length", "10"}}, 413},
      {"a picture", "GET", "/files/banner.png", {}, 0},
      {"the backup with the game's JSON",
       "GET",
       "/backup/ads_master.json",
       {{"Content-Length", "60"}},
       0,
       true},
      {"the backup with 1 GB", "GET", "/backup/ads_master.json", {{"Content-Length", gig}}, 413},
  };
  for (const auto& c : cases) {
    httplib::Request req;
    req.method = c.method;
    req.path = c.path;
    for (const auto& [k, v] : c.headers) req.headers.emplace(k, v);
    const RequestVerdict v = Admit(req, kAuth);
    EXPECT_EQ(v.status, c.status) << c.name << ": " << v.reason;
    EXPECT_EQ(v.closeAfter, c.closeAfter) << c.name;
    // The reason goes to the log: never the credentials.
    EXPECT_EQ(v.reason.find(kAuth.secret), std::string::npos) << c.name;
    EXPECT_EQ(v.reason.find(kAuth.apiKey), std::string::npos) << c.name;
  }
}

TEST(RequestGuardTest, RangeListsThatCouldRepeatBytesAreDropped) {
  struct RangeCase {
    const char* name;
    httplib::Ranges ranges;
    bool dropped;
  };
  const std::vector<RangeCase> cases = {
      {"none", {}, false},
      {"one open range", {{0, -1}}, false},
      {"one suffix", {{-1, 500}}, false},
      {"two apart", {{0, 9}, {20, 29}}, false},
      {"apart, the last open", {{0, 9}, {20, -1}}, false},
      {"two open from 0", {{0, -1}, {0, -1}}, true},
      {"overlapping", {{0, 10}, {10, 20}}, true},
      {"descending", {{20, 29}, {0, 9}}, true},
      {"a suffix among others", {{0, 9}, {-1, 5}}, true},
      {"open before another", {{0, -1}, {20, 29}}, true},
      {"reversed bounds", {{9, 0}, {20, 29}}, true},
      {"many apart", {}, true},
  };
  for (auto c : cases) {
    if (std::string(c.name) == "many apart")
      for (ssize_t i = 0; i <= static_cast<ssize_t>(kMaxRanges); ++i)
        c.ranges.push_back({i * 10, i * 10 + 1});
    httplib::Request req;
    req.ranges = c.ranges;
    EXPECT_EQ(BoundRanges(req), c.dropped) << c.name;
    EXPECT_EQ(req.ranges.size(), c.dropped ? 0u : c.ranges.size()) << c.name;
  }
}

TEST(RequestGuardTest, RouteNamesNeverCarryTheCredentials) {
  EXPECT_EQ(RouteName(kCallback), "/callback");
  EXPECT_EQ(RouteName("/files/a.png"), "/files");
  EXPECT_EQ(RouteName("/backup/ads_master.json"), "/backup");
  EXPECT_EQ(RouteName("/ping"), "/ping");
  EXPECT_EQ(RouteName("/etc/passwd"), "an unknown path");
}

}  // namespace
}  // namespace vkbackend
