#pragma once
// The player's stored progress and the classic song list's global switches:
// the one reader and writer of the global stored keys, the song unlock rules,
// catalogue-order questions and the readiness check before a song starts.
// Key accessors are class-level: they only touch the preference store, and
// every setter flushes it at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/Json.h"
#include "engine/routine/Routine.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/ISongCatalogue.h"
#include "game/gameplay/Song.h"

class SongData;
class GameController;
class StoreController;
class Tutorial;
class AdsModule;
class RatePopup;

enum class ScreenType { MAIN_MENU_SCREEN = 0, GAME_SCREEN = 1 };

class GameStatic : public engine::Component {
 public:
  // The running instance; empty once its object is destroyed.
  static inline engine::Ref<GameStatic> ins;
  static inline bool IsConnectedGooglePlayService = false;

  // ---- scene references ----
  ScreenType currentScreen = ScreenType::MAIN_MENU_SCREEN;
  // The classic song list screen (MainUI); it answers ISongUnlockScreen.
  engine::Ref<engine::Component> mainUI;
  engine::Ref<engine::Transform> boxScoreArea;
  engine::Ref<GameController> gameController;
  engine::Ref<StoreController> storeController;
  engine::Ref<Tutorial> tutorial;
  engine::Ref<AdsModule> adsPopup;
  bool isFirstTime = false;
  bool isShowCustomAds = false;
  int numberRevival = 0;
  std::shared_ptr<SongData> songData;
  engine::Ref<RatePopup> ratePopup;
  engine::Ref<engine::GameObject> toastPool;
  // Shows the player a toast; set by the scene layout (a song that cannot start says so).
  std::function<void(const std::string&)> toast;
  // Set by the scene layout before the object is activated.
  std::shared_ptr<ISongCatalogue> catalogue;
  // The play scene carries its own instance for the session's services; counting a launch
  // there too would count every song as one, so its layout switches this off.
  bool countsLaunch = true;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- settings ----
  static bool isMusicEnale();
  static void saveMusicSetting(bool on);
  static bool isSoundEnale();
  static void saveSoundSetting(bool on);
  static bool isTutorial();
  static void setTutorial(int value);

  // ---- coins, diamonds, purchases ----
  static int getPlayerCoin();
  static void setPlayerCoin(int coins);
  static void addPlayerCoin(int delta);
  static bool isInitPlayerCoin();
  static void setInitPlayerCoinStatus(int status);
  static int getNumDiamond();
  static int addDiamond(int delta);
  // A JSON array; a missing, empty or unreadable log reads as an empty one.
  static engine::Json getLogBuyCoinData();
  static void logBuyCoin(const std::string& packId, int coinsAdded, int playerCoins,
                         const std::string& transactionId, bool flag);
  static void clearLogBuyCoinData();
  static bool isRemoveAds();
  static void setRemoveAdsFlag(int flag);
  static bool isBanned();
  static void setBannedStatus(int status);
  static bool isClickAdsID(int n);
  static void setClickAdsID(int n, int value);

  // ---- balls ----
  static int getBallSelected();
  static void saveBallSelected(int ball);
  static bool isUnlockBall(int n);
  static void unLockBall(int n);

  // ---- per song ----
  static bool isSongUnlock(const std::string& id);
  static void setSongStatus(const std::string& id, int status);
  static int getNumberAdsOfSong(const std::string& id);
  static void setNumberAdsOfSong(const std::string& id, int count);
  // "high_score_" + key; saving writes only a higher score and says whether it wrote.
  static int getHighScore(const std::string& key);
  static bool saveHighScore(const std::string& key, int score);
  // 0..3; saving lowers a higher count to 3 first.
  static int getHighScoreStar(const std::string& id);
  static bool saveHighScoreStar(const std::string& id, int stars);
  static bool isFavoriteSong(const std::string& id);
  static void setFavoriteSong(const std::string& id, int value);
  static std::string getSongName(const std::string& id);
  static void setSongName(const std::string& id, const std::string& name);
  static std::string getSingerName(const std::string& id);
  static void setSingerName(const std::string& id, const std::string& name);
  // The stored server record as a JSON object; nothing when absent or unreadable.
  static std::optional<engine::Json> getSongInfo(const std::string& id);
  static void setSongInfo(const std::string& id, const std::string& text);
  static std::string getSongInfoText(const std::string& id);
  // A catalogue's songs (id, record text), the version they bring and, when it brought songs
  // never described before, the new-songs flag, written in one transaction: a catalogue is
  // stored whole or not at all. False when the store could not write them (they stay pending
  // for its next save).
  static bool setSongInfos(const std::vector<std::pair<std::string, std::string>>& songs,
                           std::optional<int> dataVersion, bool newSongs);
  // The same, put into the store for its next save (which the caller starts).
  static void putSongInfos(const std::vector<std::pair<std::string, std::string>>& songs,
                           std::optional<int> dataVersion, bool newSongs);
  // The same as the store's keys and values, for a worker's PlayerPrefs::SaveBatch.
  static engine::PlayerPrefs::Batch songInfoBatch(
      const std::vector<std::pair<std::string, std::string>>& songs, std::optional<int> dataVersion,
      bool newSongs);
  // The song data version a stored catalogue brought; nothing before the first one.
  static std::optional<int> storedSongDataVersion();

  // ---- unlock counters and id lists ----
  static int getTotalNumberSongUnlock();
  static void setTotalNumberSongUnlock(int total);
  static void countTotalNumberSongUnlock();
  static std::string getLastSongID();
  static void setLastSongID(const std::string& id);
  // Comma lists: empty text is an empty list and empty entries are dropped.
  static std::vector<std::string> getListLastSongsUnlock();
  static void setListLastSongsUnlock(const std::string& text);
  // Keeps the newest ids, oldest first (at most GameConstants::lastUnlockedSongsKept).
  static void setLastSongsUnlock(const std::string& id);
  static std::vector<std::string> getListNewSongs();
  static void setListNewSong(const std::string& text);
  static std::vector<std::string> getListSongsExtra();
  static void setListSongsExtra(const std::string& text);
  static void addSongExtra(const std::string& id);
  static void SetRecentAddNewSongsFlag(int flag);
  static int getHighNumber();
  static bool saveHighNumber(int n);

  // ---- data versions ----
  static bool isSetupStatusListSong(int version);
  static void setupStatusListSong(int version);
  static int GetSongDataVersion();
  static void SetSongDataVersion(int version);
  static int getListSongVersion();
  static void setListSongVersion(int version);
  static int getNumberSongClient();
  static void setNumberSongClient(int count);

  // ---- saved texts ----
  static std::string getGameData();
  static void saveGameData(const std::string& text);
  static bool canContinue();
  static std::string getGameConfig();
  static void SetGameConfig(const std::string& text);
  static void setGameConfig(const std::string& text);
  static std::string getOneSignalPlayerID();
  static void setOneSignalPlayerID(const std::string& id);
  static int getNumberTimePlayGame();

  // ---- server song lists (save files) ----
  static std::optional<std::vector<std::string>> GetListAllSongsFromServer();
  static bool SetListAllSongsFromServer(const std::vector<std::string>& ids);
  static std::optional<std::vector<std::string>> GetListNewSongsFromServer();
  static bool SetListNewSongsFromServer(const std::vector<std::string>& ids);

  // ---- unlock rules ----
  static int getNumberAdsNeedToUnLock(int unlocked);
  static int getNumberStarNeedToUnLock(int unlocked);

  // ---- catalogue order (the playable list) ----
  std::optional<Song> getSongByID(const std::string& id);
  std::optional<Song> getNextSong(const std::string& id);
  std::optional<Song> getPreviousSong(const std::string& id);
  int getFirstSongLock();
  std::vector<Song> getListSongLocked();
  std::vector<Song> getListSongUnLocked();
  std::vector<std::string> getListSongIDToUnlock(const std::string& exceptId, int count);
  void UnlockSong(const std::string& id, bool showUnlockScreen);
  void unlockRandomSong(bool showUnlockScreen);

  // ---- song files and the readiness check ----
  bool hasSongData(const std::string& id);
  bool HasSongAudioFile(const Song& song);
  // Shows the loading overlay until the song's chart and music are there, then
  // calls onReady; gives up (overlay ended, no call) on a missing file or
  // after GameConstants::maxLoadingMillis.
  void PlaySong(const Song& song, std::function<void()> onReady);

  // ---- platform ----
  // `then` (optional) hears this call's outcome, on the main thread; true at once when
  // already signed in.
  static void ConnectToGooglePlayService(std::function<void(bool)> then = {});
  static void openStore();
  static void postScore(int /*score*/, int /*value*/) {}
  void saveGameData() {}
  void addListSongExtends(const std::string& /*id*/) {}

  // The unlock-status set-up; runs when the component is created.
  void applySongUnlockRules();

  static constexpr const char* kListAllSongsFromServer = "list_all_songs_from_server";
  static constexpr const char* kListNewSongsFromServer = "list_new_songs_from_server";

 private:
  const std::vector<Song>& Playable();
  engine::Routine PlaySongRoutine(Song song, std::function<void()> onReady);
  bool isError_ = false;
  engine::RoutineHandle playSong_;
};
