#include "engine/core/UrlHost.h"

#include <gtest/gtest.h>

namespace {

struct HostCase {
  const char* url;
  const char* host;
};

class UrlHostTest : public ::testing::TestWithParam<HostCase> {};

TEST_P(UrlHostTest, KeepsTheHostAndNothingElse) {
  EXPECT_EQ(engine::UrlHost(GetParam().url), GetParam().host);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlHostTest,
    ::testing::Values(HostCase{"https://api.example.com/v1/songs", "api.example.com"},
                      HostCase{"https://user:secret@api.example.com:8443/x", "api.example.com"},
                      HostCase{"https://cfg.example.com/remote.json?token=abc123",
                               "cfg.example.com"},
                      HostCase{"https://a@b@host.test#frag", "host.test"},
                      HostCase{"https://[::1]:9443/x", "[::1]"},
                      HostCase{"host.only:80", "host.only"}, HostCase{"", "(invalid url)"},
                      HostCase{"https://user:pw@/path", "(invalid url)"},
                      HostCase{"https://ho st\n[ERROR] forged/", "(invalid url)"}));

}  // namespace
