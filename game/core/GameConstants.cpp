/*
 * Checks remote values against a table of tunable members before writing them over the static
 * fields of GameConstants. Each table row joins a remote key to a target pointer, a kind and a
 * range. The three SetRemote functions work alike: Target finds the row and checks its kind, the
 * value is tested, and only then is the pointer written, so a refused value leaves the old one in
 * place. ResetToDefaults writes the fields directly, without the table.
 */
#include "game/core/GameConstants.h"

#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"

namespace {

using Kind = GameConstants::RemoteKind;
using Member = GameConstants::RemoteMember;
// Ranges are held as double, which represents each int exactly. A row with these two bounds
// accepts whatever fits an int, so its range only guards the narrowing in SetRemoteInt.
constexpr double kIntMin = INT_MIN;
constexpr double kIntMax = INT_MAX;

// Each of these three builders sets one target pointer and leaves the other two null; the kind
// records which one may be followed.
Member Int(const char* key, const char* name, int& target, double min, double max) {
  return {key, name, Kind::Integer, &target, nullptr, nullptr, min, max, false};
}
Member Dec(const char* key, const char* name, float& target, double min, double max,
           bool minExclusive = false) {
  return {key, name, Kind::Decimal, nullptr, &target, nullptr, min, max, minExclusive};
}
Member Col(const char* key, const char* name, engine::Color& target) {
  // The 0 to 0 range is only a filler, because SetRemoteColour does not call Accepts.
  return {key, name, Kind::Colour, nullptr, nullptr, &target, 0, 0, false};
}

std::string Range(const Member& m) {
  return std::string(m.minExclusive ? "above " : "") + engine::text::FormatDouble(m.min) + ".." +
         engine::text::FormatDouble(m.max);
}

}  // namespace

bool GameConstants::RemoteMember::Accepts(double value) const {
  if (!std::isfinite(value)) return false;
  // An exclusive minimum is itself refused: baseSpeed takes 0.5 but not 0, while maxHealth takes
  // its minimum of 1. The maximum is accepted in both cases.
  if (minExclusive ? value <= min : value < min) return false;
  return value <= max;
}

// The table is built on the first call and kept for the run. Its rows hold addresses of static
// members, so the returned reference and pointers to rows stay valid.
const std::vector<GameConstants::RemoteMember>& GameConstants::RemoteMembers() {
  using G = GameConstants;
  // Ranges keep out values that would break play or progress: no full health
  // of 0, no zero-sized or motionless notes, no star goal above three stars.
  static const std::vector<RemoteMember> table = {
      Col("maColor", "mainColour", G::mainColour),
      Col("disColor", "greyColour", G::greyColour),
      Col("brColor", "brighterColour", G::brighterColour),
      Col("buColor", "buttonColour", G::buttonColour),
      Col("daColor", "darkerColour", G::darkerColour),
      Int("NATUSONG", "defaultAdsToUnlock", G::defaultAdsToUnlock, 0, 1000),
      Int("NSTUSONG", "starsToUnlockNext", G::starsToUnlockNext, 0, 3),
      Int("NTPGCSADS", "minSongsBeforeInterstitial", G::minSongsBeforeInterstitial, 0, 1000000),
      Int("TBTAVIDEO", "interstitialCooldownMain", G::interstitialCooldownMain, 0, 86400),
      Int("TBTAVIDEO2", "interstitialCooldownMenu", G::interstitialCooldownMenu, 0, 86400),
      Int("NTPGCSRATE", "remoteCountB", G::remoteCountB, kIntMin, kIntMax),
      Int("MNBGEN", "remoteCountA", G::remoteCountA, kIntMin, kIntMax),
      Int("TPGSCSA", "minGamesBeforeMenuAds", G::minGamesBeforeMenuAds, 0, 1000000),
      Int("MAXHEL", "maxHealth", G::maxHealth, 1, 1000000),
      Int("MAXHLNC", "maxLengthClass", G::maxLengthClass, 1, 100),
      Int("HINSAM", "healthGainFactor", G::healthGainFactor, 0, 1000),
      Int("HDCSAM", "healthLossFactor", G::healthLossFactor, 0, 1000),
      Int("ISOPNINTU", "chartParseSwitch", G::chartParseSwitch, kIntMin, kIntMax),
      Int("ISSHADSPU", "bannerFromServer", G::bannerFromServer, kIntMin, kIntMax),
      Int("ISSHOWCHAR", "characterRendererOn", G::characterRendererOn, kIntMin, kIntMax),
      Int("ISBINGAME", "playStartSwitch", G::playStartSwitch, kIntMin, kIntMax),
      Int("ISUSEBSER", "useBackupServer", G::useBackupServer, kIntMin, kIntMax),
      Int("NUMBCFCHAR", "leadInBeats", G::leadInBeats, 1, 1000),
      Int("MAXWSIGAME", "maxWeek", G::maxWeek, 1, kIntMax),
      Dec("DBSPEED", "baseSpeed", G::baseSpeed, 0, 1000, true),
      Dec("DBSIZE", "noteUnitLength", G::noteUnitLength, 0, 100, true),
      Dec("DTPMUSIC", "audioLatencyA", G::audioLatencyA, -2, 2),
      Dec("DTCDEF", "audioLatencyB", G::audioLatencyB, -2, 2),
      Dec("MINTCF", "playTimeWindowA", G::playTimeWindowA, 0, 600),
      Dec("MINDCF", "playTimeWindowB", G::playTimeWindowB, 0, 600),
      Dec("OBOXT", "touchLineTolerance", G::touchLineTolerance, 0, 20, true),
      Dec("LINEPOSY", "tapAreaY", G::tapAreaY, -10, 10),
      Dec("MINTSOAMN", "opponentNoteWindow", G::opponentNoteWindow, 0, 600),
  };
  return table;
}

// Keys are compared by content and case. The result points into the static table, so the caller
// must not free it.
const GameConstants::RemoteMember* GameConstants::FindRemote(std::string_view key) {
  for (const RemoteMember& m : RemoteMembers())
    if (key == m.key) return &m;
  return nullptr;
}

namespace {

// A null result means the refusal is already logged, so the setters just return false.
const Member* Target(std::string_view key, Kind kind) {
  const Member* m = GameConstants::FindRemote(key);
  if (!m) {
    engine::Log::Warning("Remote value for unknown key " + std::string(key) + " ignored");
    return nullptr;
  }
  // This must come before any target is followed, since the pointers for the other kinds are null.
  // SetRemoteInt on the decimal key "DBSPEED" stops here; the number is not converted.
  if (m->kind != kind) {
    engine::Log::Warning("Remote value for " + std::string(key) + " has the wrong type; ignored");
    return nullptr;
  }
  return m;
}

// The constant false lets a setter log and fail in one return statement.
bool Refuse(const Member& m, const std::string& value) {
  engine::Log::Warning("Remote value " + value + " for " + m.key + " (" + m.member +
                       ") refused: outside " + Range(m));
  return false;
}

}  // namespace

bool GameConstants::SetRemoteInt(std::string_view key, long long value) {
  const Member* m = Target(key, Kind::Integer);
  if (!m) return false;
  // The wide value is tested before the cast to int. For maxHealth, 4294967297 would typically be
  // cut down to 1 and look valid, but here it exceeds 1000000 and is refused.
  if (!m->Accepts(static_cast<double>(value))) return Refuse(*m, std::to_string(value));
  *m->intTarget = static_cast<int>(value);
  return true;
}

bool GameConstants::SetRemoteDecimal(std::string_view key, double value) {
  const Member* m = Target(key, Kind::Decimal);
  if (!m) return false;
  if (!m->Accepts(value)) return Refuse(*m, engine::text::FormatDouble(value));
  *m->floatTarget = static_cast<float>(value);
  return true;
}

bool GameConstants::SetRemoteColour(std::string_view key, engine::Color value) {
  const Member* m = Target(key, Kind::Colour);
  if (!m) return false;
  // Colours have no upper or lower limit; only a channel that is not finite is refused. All four
  // are tested before the write, so a colour is never partly replaced.
  for (float c : {value.r, value.g, value.b, value.a})
    if (!std::isfinite(c)) return Refuse(*m, "(not a number)");
  *m->colourTarget = value;
  return true;
}

void GameConstants::SetStoreLinks(std::string_view detailsPrefix, std::string_view applicationId,
                                  std::string_view developerPage) {
  // The two parts are joined with no separator, so the prefix must already end with whatever
  // belongs before the id. Both links are copied, so the views need not outlive the call.
  storeLink = std::string(detailsPrefix) + std::string(applicationId);
  developerPageLink = std::string(developerPage);
}

// Repeats the initial values from the member declarations, so a default changed in one place must
// be changed in the other too.
void GameConstants::ResetToDefaults() {
  using G = GameConstants;
  G::isTestMode = false;
  G::playStartSwitch = 0;
  G::chartParseSwitch = 0;
  G::useBackupServer = 0;
  G::bannerFromServer = 1;
  G::characterRendererOn = 1;
  G::defaultLastSongId = "tutorial";
  G::storeLink.clear();
  G::developerPageLink.clear();
  G::shareText = std::string("Come play this piano game : ") + "Perfect";
  G::songStatusSetupVersion = 16;
  G::defaultDataVersion = 5;
  G::defaultSongClientCount = 40;
  G::maxRevivals = 5;
  G::chartMaxTextBytes = 8 * 1024 * 1024;
  G::chartMaxNotes = 20000;
  G::chartMaxNotesPerSecond = 40;
  G::chartMaxSeconds = 30 * 60;
  G::defaultStarScore1 = 10;
  G::defaultStarScore2 = 20;
  G::defaultStarScore3 = 1000;
  G::starFraction1 = 0.25f;
  G::starFraction2 = 0.5f;
  G::starFraction3 = 1.0f;
  G::maxLoadingMillis = 15000;
  G::defaultAdsToUnlock = 3;
  // Built-in arrays cannot be assigned whole, so local copies are written back cell by cell. By
  // the bound rule, the stars table gives 1 for a count of 0 and 3 for a count of 1.
  const int ads[3][2] = {{1, 1}, {1, 2}, {99999, 3}};
  const int stars[2][2] = {{1, 1}, {99999, 3}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) G::adsToUnlockTable[r][c] = ads[r][c];
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) G::starsToUnlockTable[r][c] = stars[r][c];
  G::starsToUnlockNext = 3;
  G::lastUnlockedSongsKept = 2;
  G::minSongsBeforeInterstitial = 0;
  G::interstitialCooldownMain = 5;
  G::interstitialCooldownMenu = 60;
  G::remoteCountA = 16;
  G::remoteCountB = 2;
  G::minGamesBeforeMenuAds = 2;
  G::maxHealth = 30;
  G::healthGainFactor = 1;
  G::healthLossFactor = 2;
  G::maxLengthClass = 3;
  G::leadInBeats = 4;
  G::maxWeek = 100000;
  G::audioLatencyA = 0.0f;
  G::audioLatencyB = 0.0f;
  G::playTimeWindowA = 1.0f;
  G::playTimeWindowB = 1.0f;
  G::baseSpeed = 8.0f;
  G::noteUnitLength = 1.6f;
  G::touchLineTolerance = 1.0f;
  G::tapAreaY = -2.9f;
  G::maxAspect = 0.6f;
  G::opponentNoteWindow = 0.5f;
  G::mainColour = kMainColourDefault;
  G::greyColour = engine::Color::FromBytes(107, 107, 107);
  G::buttonColour = engine::Color(0, 0, 0, 1);
  G::buttonUiColour = engine::Color::FromBytes(8, 160, 221);
  // Computed from the constant, so a remote main colour does not shift it. Red is 160 + 140 = 300
  // in 255ths, about 1.18, and stays above 1.
  G::brighterColour =
      engine::Color(kMainColourDefault.r + kShadeStep.r, kMainColourDefault.g + kShadeStep.g,
                    kMainColourDefault.b + kShadeStep.b, 1);
  // In 255ths the channels are 20, 151 and 145, so none falls below 0.
  G::darkerColour =
      engine::Color(kMainColourDefault.r - kShadeStep.r, kMainColourDefault.g - kShadeStep.g,
                    kMainColourDefault.b - kShadeStep.b, 1);
}
