/*
 * Checks how OnlineSettings reads the backend and network sections of a JSON config and what it
 * puts in place of values it refuses. From parses a text directly, while the test of repeated
 * reads goes through DeploymentConfig and a file that it rewrites between loads. That test changes
 * the process-wide config path, so it resets the path at its end.
 */
#include "engine/platform/config/OnlineSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/config/DeploymentConfig.h"

#include "TestWorld.h"

namespace {

using engine::OnlineSettings;

OnlineSettings From(const char* text) {
  engine::Json doc = engine::Json::Parse(text);
  // The second argument is the directory against which a relative path is resolved, so ca.pem
  // becomes /etc/vk/ca.pem.
  return OnlineSettings::FromJson(doc.View(), "/etc/vk");
}

TEST(OnlineSettings, ReadsTheBackendAndNetworkSections) {
  OnlineSettings s = From(R"({"backend": {"host": "api.example.net:8443", "stage": "PREVIEW",
      "apiKey": "Abc123Def456", "credential": "VK", "secret": "s3cret",
      "backupServerUrl": "https://files.example.net/backup/", "fileStoreUrl": "https://f.example.net"},
      "network": {"caFile": "ca.pem", "pingUrl": "https://example.net/ping", "pingPeriod": 4,
                  "pingCount": 2}, "appId": "vn.vellumkeys"})");
  EXPECT_TRUE(s.HasBackend());
  EXPECT_EQ(s.host, "api.example.net:8443");
  EXPECT_EQ(s.stage, "PREVIEW");
  // The trailing slash in the config is dropped.
  EXPECT_EQ(s.backupServerUrl, "https://files.example.net/backup");
  EXPECT_EQ(s.caFile, "/etc/vk/ca.pem");
  EXPECT_EQ(s.pingPeriod, 4.0);
  EXPECT_EQ(s.pingCount, 2);
  EXPECT_EQ(s.appId, "vn.vellumkeys");
}

TEST(OnlineSettings, UnsafeValuesStayEmptyAndAreNotShown) {
  vktest::LogCapture log;
  OnlineSettings s = From(R"({"backend": {"host": "evil.net/x?", "stage": "DEV",
      "apiKey": "key/../x", "credential": "VK", "secret": "p@ss word",
      "backupServerUrl": "http://files.example.net", "fileStoreUrl": "ftp://x"},
      "network": {"pingUrl": "http://example.net/ping", "pingPeriod": 0}})");
  EXPECT_FALSE(s.HasBackend());
  EXPECT_EQ(s.host, "");
  // A refused stage falls back to LIVE and a ping period of 0 to 10, whereas refused texts such as
  // the host are left empty.
  EXPECT_EQ(s.stage, "LIVE");
  EXPECT_EQ(s.apiKey, "");
  EXPECT_EQ(s.secret, "");
  EXPECT_EQ(s.backupServerUrl, "");
  EXPECT_EQ(s.fileStoreUrl, "");
  EXPECT_EQ(s.pingUrl, "");
  EXPECT_EQ(s.pingPeriod, 10.0);
  EXPECT_FALSE(log.Contains("p@ss word"));
  EXPECT_FALSE(log.Contains("key/../x"));
  // The complaint names the key but not its value.
  EXPECT_TRUE(log.Contains("\"secret\""));
}

TEST(OnlineSettings, TheConfigIsReadOnceARunAndAgainOnlyWhenItChanges) {
  vktest::TempDir dir;
  const std::string path = dir.path() + "/config.json";
  // The temporary stream is closed at the end of the statement, so the text is written out before
  // the next Load.
  auto write = [&](const std::string& text) { std::ofstream(path, std::ios::trunc) << text; };
  write(R"({"backend": {"host": "a.example.net", "stage": "DEV"}})");
  engine::DeploymentConfig::UseFile(path);
  vktest::LogCapture log;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(OnlineSettings::Load().host, "a.example.net");
  engine::DeploymentConfig::Load();
  EXPECT_EQ(log.Count("stage must be LIVE or PREVIEW"), 1);

  // Written since: read again, and its new complaint told once.
  write(R"({"backend": {"host": "b.example.net", "stage": "TEST"}})");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(OnlineSettings::Load().host, "b.example.net");
  // The count runs on from the first file: one complaint for DEV and one for TEST.
  EXPECT_EQ(log.Count("stage must be LIVE or PREVIEW"), 2);

  // A broken file is said to be broken once, not at every reader.
  write("{\"backend\": ");
  // A broken file yields an empty host; the one read before does not stay in force.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(OnlineSettings::Load().host, "");
  EXPECT_EQ(log.Count("is not a JSON object"), 1);
  engine::DeploymentConfig::UseFile("");
}

TEST(OnlineSettings, NothingConfiguredMeansOffline) {
  OnlineSettings s = From("{}");
  EXPECT_FALSE(s.HasBackend());
  EXPECT_TRUE(s.pingUrl.empty());
}

}  // namespace
