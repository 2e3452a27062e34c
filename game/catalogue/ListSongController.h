#pragma once
// The song catalogue behind the song list: the built-in id lists, the songs
// the list offers, lookups by id and position, neighbours, and the merge of
// the shipped songs with the lists the backend delivered. The lists are
// class-level and outlive the screen.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/ISongCatalogue.h"
#include "game/gameplay/Song.h"

class SongData;

// What a free-play round started from the list hands back to the list when it ends.
struct FreePlayOutcome {
  std::string songId;
  std::string songName;
  int score = 0;
  int stars = 0;
  float speed = 10;  // shown divided by 10
  bool failedToLoad = false;
};

// A free-play round started from the list: the song, and once it ended, how.
struct FreePlayRound {
  std::string songId;
  std::optional<FreePlayOutcome> outcome;
};

class ListSongController : public engine::Component, public engine::ui::IRecyclingListDataSource {
 public:
  static constexpr const char* kNoticeId = "text_notice";
  static constexpr const char* kSongCellId = "SongCell";
  static constexpr const char* kNoticeCellId = "NoticeCell";
  static constexpr float kNoticeRowSize = 120;
  static constexpr float kSongRowSize = 400;
  static constexpr int kNoNotice = 9999;
  static constexpr float kListDepth = 220;
  static constexpr const char* kOnlineTabToast = "Cần mạng để chơi bài hát trong khu vực này !!!";
  static constexpr const char* kNewSongsToast = "New songs update!!!";
  static constexpr const char* kCatalogueResource = "Data/SongCatalogue.json";
  static constexpr int ALL_SONGS = 1;
  static constexpr int FAVOURITE_SONGS = 2;
  static constexpr int SEARCH_SONGS = 3;
  static constexpr int YOUTUBE_SONGS = 4;
  static constexpr int NEWS_SONGS = 5;

  // The screen's own song data record; the global state's when not set.
  std::shared_ptr<SongData> songData;
  // Raised by reload; the list view redraws its rows.
  engine::Event<> onReload;
  // Raised when loadListSong shows another tab than before (the screen's tab headers follow).
  engine::Event<int> onTabChanged;

  // ---- the list screen (set where the screen is built) ----
  engine::Ref<engine::ui::RecyclingListView> scroller;
  engine::Template songCellTemplate;
  engine::Template noticeCellTemplate;
  engine::Ref<engine::ui::Slider> verticalSlider;
  engine::Ref<engine::ui::InputField> searchInputField;
  engine::Ref<engine::ui::Toggle> toggleSearchSong, toggleSearchSinger;
  engine::Ref<engine::ui::Text> informText;
  engine::Ref<engine::GameObject> buttonOrderSong, buttonOrderSong2;
  // Shown over a tab without rows (not a search), with the text set for that tab.
  engine::Ref<engine::ui::Text> emptyTabText;
  std::map<int, std::string> emptyTabTexts;
  // Fills a song cell for a row: number text, song, stars, ads remaining, favourite,
  // unlocked, ads needed. The screen sets it (the cell type lives with the screen).
  std::function<void(engine::ui::RecyclingListCell&, const std::string&, const Song&, int, int,
                     bool, bool, int)>
      fillSongCell;

  std::vector<Song> listSongs;
  // The rows of the last search, as positions in listSongsFromData().
  std::vector<std::size_t> listSongsSearched;
  int currentTab = 0;
  int noticeIndex = kNoNotice;
  std::string lastSearchText;

  void Start() override;
  void OnDisable() override;

  void loadListSong(int tab, bool scrollToLock);
  void reloadData();
  void searchSong();
  void searchSongValueChange(const std::string& value);
  void onToggleSearchBySinger();
  void onToggleSearchBySongName();
  // The search of the field's text over the shipped songs (narrowed by the last search):
  // positions in listSongsFromData(), kept as listSongsSearched until the next search.
  const std::vector<std::size_t>& Search(const std::string& text);
  // The row shown first when the list was last hidden (kept across scenes).
  static int savedFirstRow();
  static void setSavedFirstRow(int row);
  // The tab the list showed last in this run (0 before any).
  static int lastShownTab();
  static void setLastShownTab(int tab);

  // A free-play round started from a song cell, for the way back to the list.
  static void BeginFreePlayRound(const std::string& songId);
  static FreePlayRound* CurrentFreePlayRound();
  static std::optional<FreePlayOutcome> TakeFreePlayOutcome();
  static void EndFreePlayRound(FreePlayOutcome outcome);

  int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
  float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
  engine::ui::RecyclingListCell* GetCellView(engine::ui::RecyclingListView& list,
                                             int dataIndex) override;

  // ---- built-in id lists (from the content's catalogue file) ----
  static const std::vector<std::string>& listSongIds();
  static const std::vector<std::string>& listSongIdsDefaultUnlock();
  static const std::vector<std::string>& listNewsSongIds();
  // Ids for the news tab; empty until the merged list is built.
  static const std::vector<std::string>& newSongIds();

  // ---- song lists ----
  static const std::vector<Song>& listSongsFromData();
  // Built on first use and rebuilt when "recent_add_new_songs" is 1.
  static const std::vector<Song>& listSongsFromData2();
  static const std::vector<Song>& playableSongs();
  static const std::vector<Song>& onlineSongs();

  // ---- lookups (exact ids) ----
  static std::optional<Song> getSongByID(const std::string& id);
  static int GetSongIndex(const std::string& id);
  static std::optional<Song> getNextSong(const std::string& id);
  static std::optional<Song> getPreviousSong(const std::string& id);
  static int getStarOfNextSong(const std::string& id);
  static int getStarOfLastSong(const std::string& id);
  static int getFirstSongLock();

  void reload();
  void unlockAllSong();
  // Authoring: rebuilds the record's song list from the built-in ids and their charts
  // (file id, name and singer from each chart; locked, offline, with data and vocals).
  static void UpdateNewSongData(SongData& songData);

  // The list offers the merged list: its songs up to the week limit, then the online songs
  // it does not hold already.
  static void OfferMergedList();
  // The next use of the merged list builds it again (a fresh catalogue was stored).
  static void ForgetMergedList();
  // One fetch of a song's data at a time: false when one is already running.
  static bool BeginSongFetch(const std::string& id);
  static void EndSongFetch(const std::string& id);
  static bool IsFetchingSong(const std::string& id);
  // The cover picture the server names for one of its own songs ("image"); empty for the
  // shipped songs and a server song without one.
  static std::string CoverOf(const std::string& id);
  // True the first time in a run that the song's cover is asked for (fetched once a run).
  static bool FirstCoverAsk(const std::string& id);
  // How far the running fetch of the song came; null when none runs.
  static std::shared_ptr<SongFetchProgress> SongFetchProgressOf(const std::string& id);
  // Taps the play button of the row at `row` of the live list (a console command); a server
  // catalogue still being fetched is waited for first.
  static void TapPlayOnRow(int row);

  // Takes the song data record (the global state's when null), refreshes the
  // search names and offers the songs up to the week limit.
  static void StartCatalogue(std::shared_ptr<SongData> data);
  // The catalogue as the global state asks for it.
  static std::shared_ptr<ISongCatalogue> Catalogue();
  // Forgets every list (tests, a fresh run).
  static void ResetCatalogue();

 private:
  // Builds the merged list again when the catalogue changed and offers it; remembers that
  // new songs arrived for the next tab shown.
  void TakeCatalogue();
  // The text over the online tab when it has no rows: what the catalogue fetch came to, or
  // `none` once it brought the catalogue.
  static std::string OnlineTabText(const std::string& none);
  void OnScrolled(engine::Vec2 normalized);
  bool newSongsPending_ = false;
  void OnSliderMoved(float value);
  bool syncing_ = false;
};
