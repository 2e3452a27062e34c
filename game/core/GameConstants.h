#pragma once
// The game's tuning values, texts, links and colours. Every member starts at
// its default; the remote configuration overwrites the members listed in
// RemoteMembers(), and nothing else writes them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct GameConstants {
  // Switches.
  static inline bool isTestMode = false;
  static inline int playStartSwitch = 0;
  static inline int chartParseSwitch = 0;
  static inline int useBackupServer = 0;
  static inline int bannerFromServer = 1;
  static inline int characterRendererOn = 1;

  // Texts and links. The store links are deployment settings (SetStoreLinks);
  // empty until the deployment names them, which keeps those buttons quiet.
  static inline std::string defaultLastSongId = "tutorial";
  static inline std::string storeLink;
  static inline std::string developerPageLink;
  static inline std::string shareText = std::string("Come play this piano game : ") + "Perfect";

  // Counts and versions.
  static inline int songStatusSetupVersion = 16;
  static inline int defaultDataVersion = 5;
  static inline int defaultSongClientCount = 40;
  static inline int maxRevivals = 5;
  static inline int defaultStarScore1 = 10;
  static inline int defaultStarScore2 = 20;
  static inline int defaultStarScore3 = 1000;
  static inline float starFraction1 = 0.25f;
  static inline float starFraction2 = 0.5f;
  static inline float starFraction3 = 1.0f;
  static inline int maxLoadingMillis = 15000;
  static inline int defaultAdsToUnlock = 3;
  // Rows (bound, value): the first row whose bound is above the count applies.
  static inline int adsToUnlockTable[3][2] = {{1, 1}, {1, 2}, {99999, 3}};
  static inline int starsToUnlockTable[2][2] = {{1, 1}, {99999, 3}};
  static inline int starsToUnlockNext = 3;
  static inline int lastUnlockedSongsKept = 2;
  static inline int minSongsBeforeInterstitial = 0;
  static inline int interstitialCooldownMain = 5;
  static inline int interstitialCooldownMenu = 60;
  static inline int remoteCountA = 16;
  static inline int remoteCountB = 2;
  static inline int minGamesBeforeMenuAds = 2;
  static inline int maxHealth = 30;
  static inline int healthGainFactor = 1;
  static inline int healthLossFactor = 2;
  static inline int maxLengthClass = 3;
  static inline int leadInBeats = 4;
  static inline int maxWeek = 100000;
  // A chart beyond these is refused at load: no song of ours comes near, and a
  // hostile one must not hang or exhaust the game. Stress tests raise them.
  static inline int chartMaxTextBytes = 8 * 1024 * 1024;
  static inline int chartMaxNotes = 20000;
  static inline int chartMaxNotesPerSecond = 40;
  static inline float chartMaxSeconds = 30 * 60;

  // Timing and geometry.
  // Extra arrival offsets, remote-tunable. 0 here: the song clock already reports the
  // sample being heard, so the device's output latency is accounted for once, there.
  static inline float audioLatencyA = 0.0f;
  static inline float audioLatencyB = 0.0f;
  static inline float playTimeWindowA = 1.0f;
  static inline float playTimeWindowB = 1.0f;
  static inline float baseSpeed = 8.0f;
  static inline float noteUnitLength = 1.6f;
  static inline float touchLineTolerance = 1.0f;
  static inline float tapAreaY = -2.9f;
  static inline float maxAspect = 0.6f;
  static inline float opponentNoteWindow = 0.5f;

  // Colours. Brighter and darker derive from the main colour's default only
  // and are not clamped.
  static constexpr engine::Color kMainColourDefault = engine::Color::FromBytes(160, 221, 255);
  static constexpr engine::Color kShadeStep{140 / 255.0f, 70 / 255.0f, 110 / 255.0f, 0.0f};
  static inline engine::Color mainColour = kMainColourDefault;
  static inline engine::Color greyColour = engine::Color::FromBytes(107, 107, 107);
  static inline engine::Color buttonColour{0, 0, 0, 1};
  static inline engine::Color buttonUiColour = engine::Color::FromBytes(8, 160, 221);
  static inline engine::Color brighterColour{kMainColourDefault.r + kShadeStep.r,
                                             kMainColourDefault.g + kShadeStep.g,
                                             kMainColourDefault.b + kShadeStep.b, 1};
  static inline engine::Color darkerColour{kMainColourDefault.r - kShadeStep.r,
                                           kMainColourDefault.g - kShadeStep.g,
                                           kMainColourDefault.b - kShadeStep.b, 1};

  // Puts every member back to its default (tests, and a fresh start).
  static void ResetToDefaults();
  // The store details page is `detailsPrefix` + `applicationId`.
  static void SetStoreLinks(std::string_view detailsPrefix, std::string_view applicationId,
                            std::string_view developerPage);

  // ---- remote members ----
  enum class RemoteKind { Integer, Decimal, Colour };

  struct RemoteMember {
    const char* key;     // remote key, also the stored setting's name
    const char* member;  // member name, for logs
    RemoteKind kind;
    int* intTarget;
    float* floatTarget;
    engine::Color* colourTarget;
    // Numbers the game can live with: min (exclusive when minExclusive) .. max.
    double min;
    double max;
    bool minExclusive;

    bool Accepts(double value) const;
  };

  // In the order the remote configuration reads them.
  static const std::vector<RemoteMember>& RemoteMembers();
  static const RemoteMember* FindRemote(std::string_view key);
  // Writes a received value over the member; refused (false, logged) when the key
  // is unknown, of another kind, or the value is outside the member's range.
  static bool SetRemoteInt(std::string_view key, long long value);
  static bool SetRemoteDecimal(std::string_view key, double value);
  static bool SetRemoteColour(std::string_view key, engine::Color value);
};
