/*
 * Follows configuration values from a served document into GameConstants. RemoteConfig reads each
 * text from the analytics service, stores it in PlayerPrefs as received, and changes the constant
 * only if the text parses and is in range; stored texts are applied first on the next run. The
 * fixture tests load documents directly, while the online ones fetch them from a local server and
 * must step the world until the answer arrives.
 */
#include "game/catalogue/RemoteConfig.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <string>

#include "OnlineWorld.h"
#include "engine/core/GameObject.h"
#include "engine/net/Web.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/RemoteConfigFetch.h"
#include "engine/platform/config/DeploymentConfig.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameConstants.h"

namespace {

class RemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::ResetToDefaults();
    engine::Analytics::Shutdown();
    engine::PlayerPrefs::Open(world.dataDir());
  }
  void TearDown() override {
    engine::Analytics::Shutdown();
    engine::PlayerPrefs::Close();
    GameConstants::ResetToDefaults();
    // The instance is static, and a component started while one is set gives way to it, so it must
    // not reach the next test.
    RemoteConfig::instance.reset();
  }
  // Shuts the service down first so that keys of an earlier document do not linger. A failed
  // ASSERT leaves only this helper, not the calling test.
  void Serve(const char* doc) {
    engine::Analytics::Shutdown();
    ASSERT_TRUE(engine::Analytics::remoteConfig().LoadText(doc, "test"));
  }
  vktest::TestWorld world;
};

TEST_F(RemoteConfigTest, ReceivedValuesApplyWithinRangeAndAreKeptForTheNextRun) {
  struct Case {
    const char* doc;
    int maxHealth;       // what the member holds afterwards
    const char* stored;  // the stored text under "MAXHEL"
  };
  const Case cases[] = {
      {R"({"MAXHEL": "40"})", 40, "40"},
      {R"({"MAXHEL": "abc"})", 30, "abc"},
      {R"({"MAXHEL": "-5"})", 30, "-5"},  // would end every round at once
      {R"({"MAXHEL": " 35 "})", 35, " 35 "},
      {R"({"OTHER": "1"})", 30, ""},  // no longer sent: empty text, member kept
  };
  for (const Case& c : cases) {
    // A refused text keeps the member as it is, so without this reset "abc" would show the 40 of
    // the case before instead of 30.
    GameConstants::ResetToDefaults();
    Serve(c.doc);
    RemoteConfig::LoadNewConfig();
    EXPECT_EQ(GameConstants::maxHealth, c.maxHealth) << c.doc;
    // The "?" default tells a missing key from one stored with empty text, which is what the last
    // case expects.
    EXPECT_EQ(engine::PlayerPrefs::GetString("MAXHEL", "?"), c.stored) << c.doc;
  }
}

TEST_F(RemoteConfigTest, StoredTextsApplyBeforeTheServiceAnswers) {
  // Stored before the component is added, because adding it applies the texts at once: 44 is in
  // force before any step. The served 50 replaces it on the next step.
  engine::PlayerPrefs::SetString("MAXHEL", "44");
  engine::PlayerPrefs::SetString("DBSPEED", "9.5");
  auto* rc = engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
  EXPECT_EQ(GameConstants::maxHealth, 44);
  EXPECT_FLOAT_EQ(GameConstants::baseSpeed, 9.5f);
  EXPECT_FALSE(rc->loadedFromService);
  Serve(R"({"MAXHEL": "50"})");
  world.Step();
  EXPECT_TRUE(rc->loadedFromService);
  EXPECT_EQ(GameConstants::maxHealth, 50);
  // A second component goes away; the first stays the instance.
  auto* second = engine::GameObject::Create("RemoteConfig2")->AddComponent<RemoteConfig>();
  (void)second;
  world.Step();
  EXPECT_EQ(RemoteConfig::instance.get(), rc);
}

TEST_F(RemoteConfigTest, ParsersReadPointDecimalsInAnyLocaleAndHtmlColours) {
  // A locale whose decimal separator is a comma, where one is installed.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale() call may overwrite the text behind the returned pointer.
  std::string keep = previous ? previous : "C";
  // The second locale is tried only if the first is not installed. With neither, the checks run in
  // the current locale and must hold there as well.
  const bool comma =
      std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
  EXPECT_EQ(RemoteConfig::ParseDecimal("1.6").value_or(-1), 1.6);
  EXPECT_EQ(RemoteConfig::ParseDecimal("-2.9").value_or(0), -2.9);
  EXPECT_FALSE(RemoteConfig::ParseDecimal("1,6").has_value());
  EXPECT_FALSE(RemoteConfig::ParseDecimal("nan").has_value());
  EXPECT_FALSE(RemoteConfig::ParseDecimal("").has_value());
  std::setlocale(LC_NUMERIC, keep.c_str());
  (void)comma;

  EXPECT_EQ(RemoteConfig::ParseInt("12").value_or(0), 12);
  // The whole text must be a plain integer; a leading number followed by more is refused, not cut
  // to 12 or 1.
  EXPECT_FALSE(RemoteConfig::ParseInt("12.5").has_value());
  EXPECT_FALSE(RemoteConfig::ParseInt("1e3").has_value());

  struct Colour {
    const char* text;
    bool ok;
    engine::Color colour;
  };
  // Hex forms need the leading #, and 3, 4, 6 or 8 digits. In the short forms each digit is
  // doubled, so #FF00 is red 255, green 255, blue 0 and alpha 0; in #FF000080 the last pair gives
  // alpha 128.
  const Colour colours[] = {
      {"#FF0000", true, {1, 0, 0, 1}},
      {"#f00", true, {1, 0, 0, 1}},
      {"#FF000080", true, engine::Color::FromBytes(255, 0, 0, 128)},
      {"red", true, {1, 0, 0, 1}},
      {"FF0000", false, {}},
      {"#FF00", true, engine::Color::FromBytes(255, 255, 0, 0)},
      {"#GG0000", false, {}},
      {"#12345", false, {}},
  };
  for (const Colour& c : colours) {
    auto parsed = RemoteConfig::ParseColour(c.text);
    EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
    if (parsed && c.ok) {
      EXPECT_EQ(*parsed, c.colour) << c.text;
    }
  }
}

TEST_F(RemoteConfigTest, OverLongKeyIsReportedAndStillRead) {
  vktest::LogCapture log;
  // The key has 13 characters, one above the limit of 12, yet its value is still returned.
  Serve(R"({"ABCDEFGHIJKLM": "3"})");
  EXPECT_EQ(RemoteConfig::GetInt("ABCDEFGHIJKLM", 0), 3);
  EXPECT_TRUE(log.Contains("ERROR : KEY IS NOT ALLOW THAN 12"));
}

TEST(RemoteConfigOnline, TheServersDocumentChangesAConstant) {
  GameConstants::ResetToDefaults();
  engine::Analytics::Shutdown();
  vktest::OnlineWorld online;
  ASSERT_TRUE(online.server().running()) << online.server().startError();
  engine::HttpClient* client = engine::Web::Client();
  ASSERT_NE(client, nullptr);
  // Set before Initialize(), which starts the fetch.
  engine::Analytics::SetRemoteConfigFetcher(
      [client](const std::string& url, std::function<void(bool, std::string)> done) {
        engine::HttpRequest r;
        r.url = url;
        // The callback is captured by copy, since the answer comes after the fetcher has returned.
        client->Send(r, [done](const engine::HttpResult& res) { done(res.ok(), res.body); });
      });
  engine::Analytics::Initialize();
  engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
  // The request is still under way here, so the default holds until later steps deliver the
  // document.
  EXPECT_EQ(GameConstants::maxHealth, 30);
  EXPECT_TRUE(online.StepUntil([] { return GameConstants::maxHealth == 40; }));
  EXPECT_EQ(engine::PlayerPrefs::GetString("MAXHEL", ""), "40");
  engine::Analytics::Shutdown();
  RemoteConfig::instance.reset();
  GameConstants::ResetToDefaults();
}

TEST(RemoteConfigOnline, AFailedFetchSaysWhetherTheServerAnswered) {
  struct Case {
    const char* name;
    const char* document;  // the served path the deployment config names
    bool stopped;          // nothing listens any more
    const char* said;
  };
  const Case cases[] = {
      {"missing document", "/files/no_such_remote_config.json", false, " answered HTTP 404"},
      {"server stopped", "/files/remote_config.json", true, " not reachable (ConnectionError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Analytics::Shutdown();
    vktest::OnlineWorld online;
    ASSERT_TRUE(online.server().running()) << online.server().startError();
    std::string text = online.server().ConfigText();
    const std::string served = online.server().Url("/files/remote_config.json");
    // The served address must occur in the text, as replace() throws when find() gives npos. In
    // the stopped-server case it is replaced by itself.
    text.replace(text.find(served), served.size(), online.server().Url(c.document));
    const std::string config = online.dataDir() + "/other_config.json";
    std::ofstream(config) << text;
    engine::DeploymentConfig::UseFile(config);
    // Stopped only after the addresses and the config text were taken from the running server.
    if (c.stopped) online.server().Stop();
    engine::Analytics::SetRemoteConfigFetcher(engine::WebRemoteConfigFetcher());
    vktest::LogCapture log;
    engine::Analytics::Initialize();
    // Waits for either kind of failure message; the next check then tells an answer with an error
    // status from no answer at all.
    EXPECT_TRUE(online.StepUntil([&] { return log.Contains("Remote configuration: localhost"); }));
    EXPECT_TRUE(log.Contains(c.said));
    engine::Analytics::Shutdown();
  }
}

}  // namespace
