#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/json/Json.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/config/DeploymentConfig.h"

using namespace engine;

namespace {

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
}

std::vector<Json> ReadEvents() {
  std::ifstream in(Analytics::FilePath());
  std::vector<Json> out;
  for (std::string line; std::getline(in, line);) out.push_back(Json::Parse(line));
  return out;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(std::getenv("VK_TEST_LOG") != nullptr);
    Paths::SetPersistentDataPath(dir.path());
    DeploymentConfig::UseFile("");
    Analytics::Shutdown();
  }
  void TearDown() override { Analytics::Shutdown(); }
  vktest::TempDir dir;
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLine) {
  Analytics::Initialize();
  Analytics::ProgressionEvent(ProgressionStatus::Start, "tutorial0");
  Analytics::ProgressionEvent(ProgressionStatus::Complete, "tutorial0", 1234);
  Analytics::ProgressionEvent(ProgressionStatus::Fail, "tutorial0", 0);
  Analytics::DesignEvent("FreePlay:PlaySong:tutorial");
  Analytics::DesignEvent("Ads:ShowAds:NotMain", 1);
  Analytics::AdEvent(AdAction::FailedShow, AdType::RewardedVideo, "prima", "unit-r");
  Analytics::AdEvent(AdAction::Show, AdType::Interstitial, "secunda", "game-1");

  auto events = ReadEvents();
  ASSERT_EQ(events.size(), 7u);
  for (auto& e : events) EXPECT_GT(e["time"].Int64(), 0);
  EXPECT_EQ(events[0]["category"].String(), "progression");
  EXPECT_EQ(events[0]["status"].String(), "Start");
  EXPECT_EQ(events[0]["event"].String(), "tutorial0");
  EXPECT_FALSE(events[0].Has("score"));
  EXPECT_EQ(events[1]["status"].String(), "Complete");
  EXPECT_EQ(events[1]["score"].Int(), 1234);
  EXPECT_EQ(events[2]["status"].String(), "Fail");
  EXPECT_EQ(events[3]["category"].String(), "design");
  EXPECT_FALSE(events[3].Has("value"));
  EXPECT_DOUBLE_EQ(events[4]["value"].Double(), 1);
  EXPECT_EQ(events[5]["category"].String(), "ad");
  EXPECT_EQ(events[5]["action"].String(), "FailedShow");
  EXPECT_EQ(events[5]["adType"].String(), "RewardedVideo");
  EXPECT_EQ(events[5]["network"].String(), "prima");
  EXPECT_EQ(events[5]["placement"].String(), "unit-r");
  EXPECT_EQ(events[6]["action"].String(), "Show");
  EXPECT_EQ(events[6]["adType"].String(), "Interstitial");
}

TEST_F(AnalyticsTest, TheEventsFileIsCappedAndKeepsOnePreviousFile) {
  Analytics::SetFileCap(2000);
  Analytics::Initialize();
  for (int i = 0; i < 200; ++i) Analytics::DesignEvent("Ads:ShowAds:" + std::to_string(i));
  Analytics::Shutdown();
  Analytics::SetFileCap(Analytics::kDefaultFileCap);
  const std::string file = Analytics::FilePath();
  EXPECT_LE(std::filesystem::file_size(file), 2000u);
  EXPECT_LE(std::filesystem::file_size(file + ".1"), 2000u);
  // The newest events are in the current file, whole lines only.
  auto events = ReadEvents();
  ASSERT_FALSE(events.empty());
  for (auto& e : events) EXPECT_TRUE(e.IsObject());
  EXPECT_EQ(events.back()["event"].String(), "Ads:ShowAds:199");
}

TEST_F(AnalyticsTest, EventsBeforeStartUpAreWrittenThenAndLaterRunsAppend) {
  Analytics::DesignEvent("early");
  EXPECT_FALSE(Paths::FileExists(Analytics::FilePath()));
  Analytics::Initialize();
  Analytics::DesignEvent("later");
  Analytics::Shutdown();
  Analytics::Initialize();  // the next run keeps what the last one wrote
  Analytics::DesignEvent("next run");
  auto events = ReadEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["event"].String(), "early");
  EXPECT_EQ(events[1]["event"].String(), "later");
  EXPECT_EQ(events[2]["event"].String(), "next run");
}

TEST_F(AnalyticsTest, TextsWithQuotesAndLineBreaksStayOnOneLine) {
  Analytics::Initialize();
  Analytics::DesignEvent("a \"quoted\"\nname");
  auto events = ReadEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"].String(), "a \"quoted\"\nname");
}

TEST_F(AnalyticsTest, TheEarlyBufferKeepsTheNewestEvents) {
  vktest::LogCapture log;
  for (size_t i = 0; i < Analytics::kMaxBufferedEvents + 5; ++i)
    Analytics::DesignEvent("e" + std::to_string(i));
  EXPECT_EQ(log.Count("dropping the oldest"), 1);
  Analytics::Initialize();
  auto events = ReadEvents();
  ASSERT_EQ(events.size(), Analytics::kMaxBufferedEvents);
  EXPECT_EQ(events.front()["event"].String(), "e5");
}

TEST_F(AnalyticsTest, AnUnwritableFolderIsLoggedAndNothingBreaks) {
  Paths::SetPersistentDataPath("/proc/vellumkeys-no-such-folder");
  vktest::LogCapture log;
  Analytics::Initialize();
  Analytics::DesignEvent("lost");
  EXPECT_TRUE(log.Contains("Analytics: cannot open"));
}

struct RemoteCase {
  const char* name;
  const char* file;    // remote_config.json in the data folder; null: none
  const char* config;  // config.json; null: none
  bool ready;
  const char* log;
};

TEST_F(AnalyticsTest, RemoteConfigurationSources) {
  const RemoteCase cases[] = {
      {"nothing configured", nullptr, nullptr, false, "Remote configuration: not configured"},
      {"local file", R"({"TBTAVIDEO": "7"})", nullptr, true, "values from"},
      {"broken local file", "{not json", nullptr, false, "is not a JSON object"},
      {"array document", "[1,2]", nullptr, false, "is not a JSON object"},
      {"plain http refused", nullptr, R"({"analytics": {"remoteConfigUrl": "http://x.test/c"}})",
       false, "only https addresses"},
      {"https without fetcher", nullptr,
       R"({"analytics": {"remoteConfigUrl": "https://x.test/c"}})", false, "not fetched"},
      {"broken deployment config", nullptr, "{oops", false, "not a JSON object"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Analytics::Shutdown();
    std::remove(Paths::Join(dir.path(), "remote_config.json").c_str());
    std::remove(Paths::Join(dir.path(), "config.json").c_str());
    if (c.file) WriteText(Paths::Join(dir.path(), "remote_config.json"), c.file);
    if (c.config) WriteText(Paths::Join(dir.path(), "config.json"), c.config);
    vktest::LogCapture log;
    Analytics::Initialize();
    EXPECT_EQ(Analytics::IsRemoteConfigsReady(), c.ready);
    EXPECT_TRUE(log.Contains(c.log));
  }
}

TEST_F(AnalyticsTest, RemoteValuesReadAsTextWithDefaults) {
  WriteText(Paths::Join(dir.path(), "remote_config.json"),
            R"({"TBTAVIDEO": 5, "DTPMUSIC": 0.05, "maColor": "#A0DDFF", "on": true,
                "nested": {"a": 1}, "none": null})");
  Analytics::Initialize();
  ASSERT_TRUE(Analytics::IsRemoteConfigsReady());
  const struct {
    const char* key;
    const char* expected;
  } cases[] = {{"TBTAVIDEO", "5"}, {"DTPMUSIC", "0.05"}, {"maColor", "#A0DDFF"}, {"on", "true"},
               {"nested", "dflt"}, {"none", "dflt"},     {"missing", "dflt"}};
  for (auto& c : cases)
    EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString(c.key, "dflt"), c.expected) << c.key;
}

TEST_F(AnalyticsTest, AFetchedDocumentReplacesTheLocalOneAndAFailedFetchKeepsIt) {
  WriteText(Paths::Join(dir.path(), "remote_config.json"), R"({"K": "local"})");
  WriteText(Paths::Join(dir.path(), "config.json"),
            R"({"analytics": {"remoteConfigUrl": "https://config.test/remote.json"}})");
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    Analytics::Shutdown();
    std::string asked;
    Analytics::SetRemoteConfigFetcher(
        [&](const std::string& url, std::function<void(bool, std::string)> done) {
          asked = url;
          done(ok, ok ? R"({"K": "fetched"})" : "answered HTTP 500");
        });
    vktest::LogCapture log;
    Analytics::Initialize();
    EXPECT_EQ(asked, "https://config.test/remote.json");
    EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("K", ""), ok ? "fetched" : "local");
    EXPECT_EQ(log.Contains("Remote configuration: config.test answered HTTP 500"), !ok);
  }
}

TEST_F(AnalyticsTest, SecretsInTheConfigurationNeverReachTheLog) {
  const struct {
    const char* name;
    const char* config;
  } cases[] = {
      {"address with credentials and token",
       R"({"analytics": {"remoteConfigUrl": "https://user:hunter2@cfg.test/r.json?token=hunter2"}})"},
      {"plain http with token",
       R"({"analytics": {"remoteConfigUrl": "http://cfg.test/?k=hunter2"}})"},
      {"broken config around a key", R"({"backend": {"key": "hunter2", "host": tru hunter2})"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Analytics::Shutdown();
    WriteText(Paths::Join(dir.path(), "config.json"), c.config);
    vktest::LogCapture log;
    Analytics::SetRemoteConfigFetcher(
        [](const std::string&, std::function<void(bool, std::string)> done) { done(false, ""); });
    Analytics::Initialize();
    EXPECT_FALSE(log.Contains("hunter2"));
    EXPECT_FALSE(log.lines().empty());
  }
}

TEST(RemoteConfigSource, ABadDocumentKeepsThePreviousValues) {
  RemoteConfigSource src;
  EXPECT_FALSE(src.IsReady());
  EXPECT_TRUE(src.LoadText(R"({"A": "1"})", "first"));
  EXPECT_FALSE(src.LoadText("not json", "second"));
  EXPECT_TRUE(src.IsReady());
  EXPECT_EQ(src.GetString("A", "x"), "1");
  EXPECT_FALSE(src.LoadFile("/no/such/file.json"));
  src.Reset();
  EXPECT_FALSE(src.IsReady());
  EXPECT_EQ(src.GetString("A", "x"), "x");
}

TEST(DeploymentConfig, MissingBrokenAndGivenFiles) {
  vktest::TempDir dir;
  Paths::SetPersistentDataPath(dir.path());
  DeploymentConfig::UseFile("");
  EXPECT_EQ(DeploymentConfig::FilePath(), Paths::Join(dir.path(), "config.json"));
  EXPECT_TRUE(DeploymentConfig::Load().IsObject());
  EXPECT_EQ(DeploymentConfig::Load().Size(), 0u);

  WriteText(Paths::Join(dir.path(), "config.json"), "[true]");
  vktest::LogCapture log;
  EXPECT_EQ(DeploymentConfig::Load().Size(), 0u);
  EXPECT_TRUE(log.Contains("is not a JSON object"));

  const std::string given = Paths::Join(dir.path(), "other.json");
  WriteText(given, R"({"ads": {"secunda": {"gameId": "g-9"}}})");
  DeploymentConfig::UseFile(given);
  EXPECT_EQ(DeploymentConfig::Load()["ads"]["secunda"]["gameId"].String(), "g-9");
  DeploymentConfig::UseFile("");
}

}  // namespace
