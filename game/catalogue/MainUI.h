#pragma once
// The classic song list screen: the menu with the tabs and the song list, the bottom bar with
// the current song, the counters, the unlock screen with its queue, the music and sound
// toggles, the game-over decision (best scores, revival or result, the next song unlocked)
// and the hand-over of a chosen song to the play session.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/catalogue/ListSongController.h"
#include "game/core/ISongCatalogue.h"
#include "game/gameplay/TextScoreBonusEffect.h"
#include "game/ui/GameResult.h"
#include "game/ui/MenuAds.h"
#include "game/ui/TabHeader.h"

class SongUI;

class MainUI : public engine::Component, public ISongUnlockScreen {
 public:
  static constexpr const char* kScoreAnimation = "ScoreAnimation";
  static constexpr const char* kErrorToast = "Mạng làm sao thế nhể, vui lòng thử lại sau!";
  static constexpr float kUnlockScaleTime = 0.5f;

  engine::Ref<engine::Animator> scoreAnim, numberBallAnim, numberDiamondAnim;
  engine::Ref<engine::GameObject> mainMenu, starMenu, mainMenuBack;
  engine::Ref<engine::GameObject> bottomInfo;
  engine::Ref<engine::GameObject> unlockSongScreen;
  engine::Ref<engine::GameObject> gameUIContainer;
  engine::Ref<engine::GameObject> continueButton;
  engine::Ref<engine::ui::Text> scoreText, highScoreText, numberBallText, numberDiamondText;
  engine::Ref<engine::ui::Text> musicSettingText, soundSettingText;
  engine::Ref<engine::ui::Text> nameSongBottom, highScoreBottom;
  engine::Ref<TextScoreBonusEffect> boxTouchedStateText;
  engine::Ref<TabHeader> tabAllSongs, tabNewsSongs, tabFavoriteSongs, tabYoutubeSongs;
  engine::Ref<GameResult> gameResult;
  engine::Ref<SongUI> unlockSongUI;
  engine::Ref<ListSongController> listSongController;
  std::shared_ptr<IMenuAds> ads;
  // The scene's way back to the mode selection (behind the loading overlay).
  std::function<void()> backHandler;
  // The signed-in player's leaderboard (the screen's rank board).
  std::function<void()> leaderBoard;
  // The sign-in the leaderboard needs failed: the player is told and asked for a name.
  std::function<void()> signInFailed;
  // How many balls the player owns, for the ball counter.
  std::function<int()> numberOfBalls;

  std::string unlockSongID;
  std::vector<std::string> unlockSongList;
  int headerTabDefault = ListSongController::ALL_SONGS;
  int currentTab = -1;

  void Start() override;
  void OnDestroy() override;

  void selectListSong(int tab);
  void showMainMenu();
  void hideMainMenu();
  void loadNewGame(const Song& song);
  void loadNewGame(const Song& song, const std::string& name, bool flag);
  void loadOldGame();
  void showGameOver(const std::string& songName, int score, int stars, const std::string& songId,
                    float speed);
  void SetUnlockSongID(const std::string& id) override { unlockSongID = id; }
  void checkAndShowUnlockSong() override;
  void hideUnlockSongScreen();
  void playUnlockSong();
  void updateScore(int score, bool animate);
  void updateHighScore(int score, bool animate);
  void updateNumberDiamond(int n, bool animate);
  void updateNumberBall(int n, bool animate);
  void updateBottomInfo(const std::string& name, const std::string& songId);
  // The bottom bar and best score of the song played last, once the list knows it.
  void ShowLastSong();
  void toggleMusicSetting();
  void toggleSoundSetting();
  void HandleGameErrorHappened();
  void showTutorial();
  void showLeaderBoard();
  void OnBackButtonClick();
  void OpenDevSite();
  void openStore();
  void contactSupport();
  void PlayBoxTouchedStateTextEffect(HitJudgement state, const std::string& text);
  // Debug builds only: everything on scaled time runs twice as fast.
  void increaseSpeed();
  void quitGame();
  // The label of a toggle after it switched from `wasOn`.
  static std::string ToggleLabel(const char* what, bool wasOn);

 private:
  void ShowUnlockScreen(const Song& song);
  void OnTabChanged(int tab);
  void ShowTabHeaders(int tab);
  int tabHandler_ = 0;
  int reloadHandler_ = 0;
};
