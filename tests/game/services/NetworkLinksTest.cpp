// Links that arrive from the network open only as https links; the rest never reach the browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Browser.h"
#include "game/services/NetworkLinks.h"

namespace {

TEST(NetworkLinks, OnlyHttpsLinksWithAHostAreOpened) {
  std::vector<std::string> opened;
  engine::Browser::SetOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    std::string url;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"https://vellumkeys.example/store", true},
      {"HTTPS://vellumkeys.example", true},
      {"http://vellumkeys.example/store", false},
      {"https://", false},
      {"https:///path", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://user:pw@vellumkeys.example", false},
      {"https://vellum keys.example", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the count below is 0 or 1 for this link alone.
    opened.clear();
    EXPECT_EQ(NetworkLinks::Open(c.url, "Test"), c.opens) << c.url;
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
  }
  // The opener holds a reference to the local vector, so it has to be removed before that vector
  // goes away.
  engine::Browser::SetOpener(nullptr);
}

}  // namespace
