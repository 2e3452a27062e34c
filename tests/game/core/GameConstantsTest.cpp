/*
 * Pins down the game's tunable values: their defaults, the table through which remote settings may
 * change them, and the checks made on each remote write. The values are mutable globals shared by
 * all tests here, so a test that writes them ends with a reset to the defaults. A remote write
 * looks its key up in the table, must match the entry's kind and must lie in range; otherwise it
 * is logged and the member keeps its value.
 */
#include "game/core/GameConstants.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <set>
#include <string>

#include "TestWorld.h"

namespace {

using G = GameConstants;

// Shared by the start-up and the reset test, so the initial values and ResetToDefaults are held to
// one list. A changed default has to be changed here too.
void ExpectDefaults() {
  EXPECT_FALSE(G::isTestMode);
  EXPECT_EQ(G::playStartSwitch, 0);
  EXPECT_EQ(G::chartParseSwitch, 0);
  EXPECT_EQ(G::useBackupServer, 0);
  EXPECT_EQ(G::bannerFromServer, 1);
  EXPECT_EQ(G::characterRendererOn, 1);
  EXPECT_EQ(G::defaultLastSongId, "tutorial");
  EXPECT_EQ(G::shareText, "Come play this piano game : Perfect");
  EXPECT_EQ(G::songStatusSetupVersion, 16);
  EXPECT_EQ(G::defaultDataVersion, 5);
  EXPECT_EQ(G::defaultSongClientCount, 40);
  EXPECT_EQ(G::maxRevivals, 5);
  EXPECT_EQ(G::defaultStarScore1, 10);
  EXPECT_EQ(G::defaultStarScore2, 20);
  EXPECT_EQ(G::defaultStarScore3, 1000);
  EXPECT_EQ(G::starFraction1, 0.25f);
  EXPECT_EQ(G::starFraction2, 0.5f);
  EXPECT_EQ(G::starFraction3, 1.0f);
  EXPECT_EQ(G::maxLoadingMillis, 15000);
  EXPECT_EQ(G::defaultAdsToUnlock, 3);
  EXPECT_EQ(G::adsToUnlockTable[0][0], 1);
  EXPECT_EQ(G::adsToUnlockTable[1][1], 2);
  // The first column of the last row is a bound far above real counts, so that row catches
  // everything left over.
  EXPECT_EQ(G::adsToUnlockTable[2][0], 99999);
  EXPECT_EQ(G::adsToUnlockTable[2][1], 3);
  EXPECT_EQ(G::starsToUnlockTable[0][1], 1);
  EXPECT_EQ(G::starsToUnlockTable[1][0], 99999);
  EXPECT_EQ(G::starsToUnlockTable[1][1], 3);
  EXPECT_EQ(G::starsToUnlockNext, 3);
  EXPECT_EQ(G::lastUnlockedSongsKept, 2);
  EXPECT_EQ(G::minSongsBeforeInterstitial, 0);
  EXPECT_EQ(G::interstitialCooldownMain, 5);
  EXPECT_EQ(G::interstitialCooldownMenu, 60);
  EXPECT_EQ(G::remoteCountA, 16);
  EXPECT_EQ(G::remoteCountB, 2);
  EXPECT_EQ(G::minGamesBeforeMenuAds, 2);
  EXPECT_EQ(G::maxHealth, 30);
  EXPECT_EQ(G::healthGainFactor, 1);
  EXPECT_EQ(G::healthLossFactor, 2);
  EXPECT_EQ(G::maxLengthClass, 3);
  EXPECT_EQ(G::leadInBeats, 4);
  EXPECT_EQ(G::maxWeek, 100000);
  EXPECT_EQ(G::audioLatencyA, 0.0f);
  EXPECT_EQ(G::audioLatencyB, 0.0f);
  EXPECT_EQ(G::playTimeWindowA, 1.0f);
  EXPECT_EQ(G::playTimeWindowB, 1.0f);
  EXPECT_EQ(G::baseSpeed, 8.0f);
  EXPECT_EQ(G::noteUnitLength, 1.6f);
  EXPECT_EQ(G::touchLineTolerance, 1.0f);
  EXPECT_EQ(G::tapAreaY, -2.9f);
  EXPECT_EQ(G::maxAspect, 0.6f);
  EXPECT_EQ(G::opponentNoteWindow, 0.5f);
  EXPECT_EQ(G::mainColour, engine::Color(160 / 255.0f, 221 / 255.0f, 1, 1));
  EXPECT_EQ(G::greyColour, engine::Color(107 / 255.0f, 107 / 255.0f, 107 / 255.0f, 1));
  EXPECT_EQ(G::buttonColour, engine::Color(0, 0, 0, 1));
  EXPECT_EQ(G::buttonUiColour, engine::Color(8 / 255.0f, 160 / 255.0f, 221 / 255.0f, 1));
  // Sums above 1 stay above 1.
  EXPECT_NEAR(G::brighterColour.r, 1.176471f, 1e-5);
  EXPECT_NEAR(G::brighterColour.g, 1.141177f, 1e-5);
  EXPECT_NEAR(G::brighterColour.b, 1.431373f, 1e-5);
  EXPECT_EQ(G::brighterColour.a, 1.0f);
  // Darker lies as far below the main colour as brighter lies above it. For red, 160/255 is
  // 0.627451 and brighter adds 0.549020 to reach 1.176471; taking the same amount away gives
  // 0.078431. The sums are not exact in floats, hence the tolerance.
  EXPECT_NEAR(G::darkerColour.r, 0.078431f, 1e-5);
  EXPECT_NEAR(G::darkerColour.g, 0.592157f, 1e-5);
  EXPECT_NEAR(G::darkerColour.b, 0.568627f, 1e-5);
}

// Declared first so it sees the values the program starts with.
TEST(GameConstants, StartsWithTheDefaults) {
  // No reset comes first, as it would hide a member whose initial value differs from its default.
  ExpectDefaults();
}

// Disturbs a plain integer, a float, a string, a table cell, a base colour and a derived one, so
// each form of storage has to be restored.
TEST(GameConstants, ResetRestoresEveryDefault) {
  G::maxHealth = 1;
  G::mainColour = engine::Color(1, 0, 0, 1);
  G::brighterColour = engine::Color(0, 0, 0, 0);
  G::adsToUnlockTable[2][1] = 9;
  G::shareText = "x";
  G::tapAreaY = 0;
  G::ResetToDefaults();
  ExpectDefaults();
}

TEST(GameConstants, RemoteTableHasEveryKeyOnceInReadOrder) {
  const char* order[] = {
      "maColor",   "disColor",   "brColor",    "buColor",    "daColor",   "NATUSONG",   "NSTUSONG",
      "NTPGCSADS", "TBTAVIDEO",  "TBTAVIDEO2", "NTPGCSRATE", "MNBGEN",    "TPGSCSA",    "MAXHEL",
      "MAXHLNC",   "HINSAM",     "HDCSAM",     "ISOPNINTU",  "ISSHADSPU", "ISSHOWCHAR", "ISBINGAME",
      "ISUSEBSER", "NUMBCFCHAR", "MAXWSIGAME", "DBSPEED",    "DBSIZE",    "DTPMUSIC",   "DTCDEF",
      "MINTCF",    "MINDCF",     "OBOXT",      "LINEPOSY",   "MINTSOAMN"};
  const auto& table = G::RemoteMembers();
  // Fatal on a mismatch, because the loop below indexes the order array by the table's size.
  ASSERT_EQ(table.size(), std::size(order));
  std::set<const void*> targets;
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_STREQ(table[i].key, order[i]);
    EXPECT_LE(std::string(table[i].key).size(), 12u);
    // An entry points at its member through one of three typed pointers. Taking the one that is
    // set as a plain address lets members of different types go into one set.
    const void* target = table[i].intTarget     ? static_cast<const void*>(table[i].intTarget)
                         : table[i].floatTarget ? static_cast<const void*>(table[i].floatTarget)
                                                : static_cast<const void*>(table[i].colourTarget);
    // The insert reports false when the address is already there, meaning two keys would write the
    // same member.
    EXPECT_TRUE(targets.insert(target).second) << table[i].key << " shares a member";
  }
}

// The value is a double for both kinds; the test converts it to an integer when the entry asks for
// one.
struct RemoteCase {
  const char* key;
  double value;
  bool accepted;
};

class RemoteRanges : public ::testing::TestWithParam<RemoteCase> {};

TEST_P(RemoteRanges, OnlyLivableValuesAreWritten) {
  // Several cases use the same key, so each must start from the default and not from the last
  // accepted value.
  G::ResetToDefaults();
  const RemoteCase& c = GetParam();
  const G::RemoteMember* m = G::FindRemote(c.key);
  ASSERT_NE(m, nullptr);
  // Reads the member through the table entry, so no case has to name it. Cases may use integer and
  // decimal keys only: a colour entry has neither pointer, and this would dereference null.
  auto read = [m] { return m->intTarget ? double(*m->intTarget) : double(*m->floatTarget); };
  double before = read();
  vktest::LogCapture log;
  bool ok = m->kind == G::RemoteKind::Integer
                ? G::SetRemoteInt(c.key, static_cast<long long>(c.value))
                : G::SetRemoteDecimal(c.key, c.value);
  EXPECT_EQ(ok, c.accepted);
  if (c.accepted) {
    // Decimal members are floats, so both sides are narrowed first; 0.01 as a double differs from
    // 0.01 as a float.
    EXPECT_FLOAT_EQ(static_cast<float>(read()), static_cast<float>(c.value));
  } else {
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_EQ(read(), before);
  }
  G::ResetToDefaults();
}

// Zero is refused for sizes, speeds and the health limit, while LINEPOSY and DTPMUSIC may go below
// zero. NaN and infinity need their own rows, since NaN fails every ordered comparison. 3e9 fits
// the long long parameter but not a 32-bit int, whose largest value is 2147483647, so it must be
// refused before narrowing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteRanges,
    ::testing::Values(RemoteCase{"MAXHEL", 40, true}, RemoteCase{"MAXHEL", 0, false},
                      RemoteCase{"MAXHEL", -5, false}, RemoteCase{"MAXHLNC", 1, true},
                      RemoteCase{"MAXHLNC", 0, false}, RemoteCase{"NSTUSONG", 4, false},
                      RemoteCase{"NUMBCFCHAR", 0, false}, RemoteCase{"ISBINGAME", 1, true},
                      RemoteCase{"DBSPEED", 12.5, true}, RemoteCase{"DBSPEED", 0, false},
                      RemoteCase{"DBSIZE", 0, false}, RemoteCase{"DBSIZE", 0.01, true},
                      RemoteCase{"OBOXT", 2.5, true}, RemoteCase{"OBOXT", 0, false},
                      RemoteCase{"LINEPOSY", -3.5, true}, RemoteCase{"DTPMUSIC", -0.1, true},
                      RemoteCase{"DBSPEED", std::numeric_limits<double>::quiet_NaN(), false},
                      RemoteCase{"DBSPEED", std::numeric_limits<double>::infinity(), false},
                      RemoteCase{"MAXWSIGAME", 3e9, false}));

TEST(GameConstants, RemoteWritesRefuseUnknownKeysAndWrongKinds) {
  G::ResetToDefaults();
  vktest::LogCapture log;
  EXPECT_FALSE(G::SetRemoteInt("NOPE", 1));
  // 40 is accepted for this key through the integer setter, so only the kind is wrong here.
  EXPECT_FALSE(G::SetRemoteDecimal("MAXHEL", 40.0));  // an integer member
  EXPECT_FALSE(G::SetRemoteInt("maColor", 1));
  EXPECT_EQ(G::maxHealth, 30);
  // An unknown key or a wrong kind is logged as ignored, a value out of range as refused.
  EXPECT_EQ(log.Count("ignored"), 3);
  EXPECT_TRUE(G::SetRemoteColour("maColor", engine::Color(1, 0, 0, 1)));
  EXPECT_EQ(G::mainColour, engine::Color(1, 0, 0, 1));
  // The derived shades keep their defaults.
  EXPECT_NEAR(G::brighterColour.r, 1.176471f, 1e-5);
  G::ResetToDefaults();
}

TEST(GameConstants, StoreLinksComeFromSettings) {
  G::SetStoreLinks("https://store.example/details?id=", "com.example.vk",
                   "https://store.example/dev");
  // The first two arguments are joined with nothing between them, so the base must already end
  // where the id begins. The developer page is taken as given.
  EXPECT_EQ(G::storeLink, "https://store.example/details?id=com.example.vk");
  EXPECT_EQ(G::developerPageLink, "https://store.example/dev");
  G::ResetToDefaults();
  EXPECT_EQ(G::storeLink, "");
}

}  // namespace
