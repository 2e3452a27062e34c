#pragma once
// One row of the free-play list, and the song panel of the unlock screen: number, name,
// singer, disc picture, stars, best score, lock with the ads still to watch, favourite mark,
// difficulty, character choice and play.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Song.h"
#include "game/ui/MenuAds.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/SelectMode.h"
#include "game/ui/SwapCharacterSelect.h"
#include "game/ui/TabHeader.h"

class MainUI;
class SongDiscAvatar;

class SongUI : public engine::ui::RecyclingListCell {
 public:
  static constexpr const char* kHighScoreChild = "Highscore";
  static constexpr float kStartDelay = 1.0f;
  static constexpr const char* kAddedToFavourites = "Thêm bài hát vào yêu thích thành công !";
  static constexpr const char* kRemovedFromFavourites = "Xoá khỏi yêu thích!";
  static constexpr const char* kUnlockSuccess = "Unlock song success!";
  static constexpr const char* kNoAds = "No ads! Please try again later!";
  static constexpr const char* kUnknownSong = "Không tìm thấy bài hát này!";

  engine::Ref<MainUI> mainUI;
  engine::Ref<engine::ui::Text> indexTxt, songNameTxt, singerTxt, numVoteTxt, rankText;
  engine::Ref<engine::GameObject> rankBg;
  std::vector<engine::Ref<engine::GameObject>> Stars;
  engine::Ref<TabHeader> favoriteStar;
  engine::Ref<engine::GameObject> starContainer;
  engine::Ref<engine::GameObject> guildText;
  engine::Ref<engine::GameObject> playButton, unlockButton, iconLock, gSelectMode;
  engine::Ref<engine::ui::Text> numAdsRemainText;
  engine::Ref<engine::ui::Image> mainBackground;
  engine::Ref<engine::ui::Image> tabHeader;
  std::array<engine::Color, 2> backgroundColor{engine::Color::FromBytes(70, 60, 90),
                                               engine::Color::FromBytes(60, 40, 120)};
  engine::Ref<engine::ui::Image> avatar;
  // A server song's cover picture, shown upright in the disc's place (hidden otherwise).
  engine::Ref<engine::ui::Image> cover;
  engine::Ref<SelectMode> selectMode;
  engine::Ref<SwapCharacterSelect> swapCharacterSelect;
  engine::Ref<SongDiscAvatar> discs;
  std::shared_ptr<IMenuAds> ads;
  // The bar the cell shows while the song's data downloads (its object is hidden otherwise).
  engine::Ref<ProgressBar> downloadBar;

  std::string songID;
  Song song;
  bool hasSong = false;
  int totalNumAdsToUnlock = 0;

  void OnEnable() override;

  void SetInfo(const std::string& number, const Song& shown, int stars, int adsRemaining,
               bool favourite, bool unlocked, int adsNeeded);
  void SetInfo(const std::string& number, const std::string& name, const std::string& singer,
               int stars, const std::string& id, int adsRemaining, bool favourite, bool unlocked,
               int adsNeeded);
  void updateInfo(const Song& shown);
  void SetVoteNumber(int n);

  void toggleLikeSong();
  void viewAdsToUnlock();
  void Play();
  void DownloadSong() {}
  void ShowLeaderBoard() {}

  // The lock state: the unlock button with "x" + the ads still to watch, or play.
  void ShowLockState(bool unlocked, int adsRemaining);
  bool isStarting() const { return starting_; }
  // Starts a free-play round of the song in the "Game" scene behind the loading overlay, with
  // an interstitial on the way once enough games were played. False (the player is told, nothing
  // is loaded) when the level controller does not know the song.
  static bool StartSong(const Song& chosen, DifficultMode difficulty, bool swapCharacter,
                        std::shared_ptr<IMenuAds> served);
  // A song only the server lists whose chart is not in the cache yet.
  static bool NeedsDownload(const Song& chosen);
  bool isDownloading() const;

 private:
  // Counts one watched ad for the song and unlocks it once enough were watched; returns the
  // ads still needed.
  static int CreditAd(const Song& watched, int needed);
  void ShowStars(int stars);
  void OnAdWatched(const Song& watched, int needed);
  // Starts the song, first fetching its data (the cell shows the download) when it needs it.
  void StartWhenReady(const Song& chosen, DifficultMode difficulty, bool swapCharacter);
  void ShowDownload(bool on);
  engine::Routine FollowDownload(std::string id);
  // The server's cover of the song shown, in the disc's place once it is cached and decoded.
  void ShowCover();
  engine::Routine PutUpCover(std::shared_ptr<engine::Sprite> picture, std::string id);
  // The cover in the disc's place; null: the disc again.
  void PutUp(std::shared_ptr<engine::Sprite> picture);
  engine::RoutineHandle cover_;
  engine::RoutineHandle follow_;
  bool starting_ = false;
  int nameFontSize_ = 0, singerFontSize_ = 0;
};
