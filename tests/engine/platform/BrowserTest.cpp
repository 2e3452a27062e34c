#include "engine/platform/Browser.h"

#include <gtest/gtest.h>

#include "TestWorld.h"

using engine::Browser;

namespace {
struct OpenerCapture {
  std::vector<std::string> opened;
  OpenerCapture() {
    Browser::SetOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~OpenerCapture() { Browser::SetOpener(nullptr); }
};
}  // namespace

TEST(Browser, OpensOnlyWebLinks) {
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://play.example.com/store/apps/details?id=vk", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/a#b", true},
      {"https://[::1]:8443/x", true},
      {"https://host:443", true},
      {"", false},
      {"example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=vk", false},
      {"https://", false},
      {"http://", false},
      {"https://:443", false},
      {"https:///path-only", false},
      {"https://user:pw@evil.example/", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n--flag", false},
      {"https://example.com\\@other", false},
      {" https://example.com", false},
  };
  for (const auto& c : cases) {
    OpenerCapture capture;
    vktest::LogCapture log;
    EXPECT_EQ(Browser::OpenURL(c.url), c.opens) << c.url;
    EXPECT_EQ(capture.opened.size(), c.opens ? 1u : 0u) << c.url;
    if (!c.opens) {
      EXPECT_TRUE(log.Contains("refused")) << c.url;
    }
  }
}

TEST(Browser, WithoutADisplayNothingIsLaunched) {
  vktest::LogCapture log;
  EXPECT_FALSE(Browser::OpenURL("https://example.com"));
  EXPECT_TRUE(log.Contains("no display"));
}
