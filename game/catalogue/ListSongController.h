#pragma once
// The song catalogue behind the song list: the built-in id lists, the songs
// the list offers, lookups by id and position, neighbours, and the merge of
// the shipped songs with the lists the backend delivered. The lists are
// class-level and outlive the screen.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/ISongCatalogue.h"
#include "game/gameplay/Song.h"

class SongData;

class ListSongController : public engine::Component {
 public:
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

  void Start() override;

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

  // Takes the song data record (the global state's when null), refreshes the
  // search names and offers the songs up to the week limit.
  static void StartCatalogue(std::shared_ptr<SongData> data);
  // The catalogue as the global state asks for it.
  static std::shared_ptr<ISongCatalogue> Catalogue();
  // Forgets every list (tests, a fresh run).
  static void ResetCatalogue();
};
