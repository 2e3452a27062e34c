// Request heads read by the watching thread, the way the worker will read them.
#include "tools/backend/RequestHead.h"

#include <gtest/gtest.h>

#include <vector>

namespace vkbackend {
namespace {

TEST(RequestHeadTest, HeadsAreMeasuredReadAndTheirBodyLengthFound) {
  struct Case {
    const char* name;
    std::string head;
    bool whole;  // false: the head is not all in yet
    bool parsed;
    std::string method, path;
    std::optional<std::size_t> body;
  };
  const std::vector<Case> cases = {
      {"a GET", "GET /files/a%20b.png?x=1 HTTP/1.1\r\nHost: h\r\n\r\n", true, true, "GET",
       "/files/a b.png", std::nullopt},
      {"cut off", "POST /callback/k HTTP/1.1\r\nContent-Length: 5\r\n", false, false, "", "", {}},
      {"a POST, any case", "POST /callback/k/c/s HTTP/1.1\r\ncontent-length:  12 \r\n\r\n", true,
       true, "POST", "/callback/k/c/s", 12},
      {"bare line feeds", "POST /x HTTP/1.1\nContent-Length: 3\n\n", true, true, "POST", "/x", 3},
      {"two lengths", "POST /x HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 9\r\n\r\n", true,
       true, "POST", "/x", std::nullopt},
      {"a length that is no number", "POST /x HTTP/1.1\r\nContent-Length: -3\r\n\r\n", true, true,
       "POST", "/x", std::nullopt},
      {"no request line", "hello\r\n\r\n", true, false, "", "", {}},
      {"too many parts", "GET / HTTP/1.1 x\r\n\r\n", true, false, "", "", {}},
  };
  for (const auto& c : cases) {
    // What follows the head (a body, the next request) is not part of it.
    const std::size_t length =
        HeadLength(c.whole ? c.head + "{\"a\":1}\r\n\r\nGET / HTTP/1.1" : c.head);
    EXPECT_EQ(length, c.whole ? c.head.size() : 0) << c.name;
    if (!length) continue;
    httplib::Request req;
    ASSERT_EQ(ParseHead(c.head, req), c.parsed) << c.name;
    if (!c.parsed) continue;
    EXPECT_EQ(req.method, c.method) << c.name;
    EXPECT_EQ(req.path, c.path) << c.name;
    EXPECT_EQ(BodyLength(req), c.body) << c.name;
  }
}

}  // namespace
}  // namespace vkbackend
