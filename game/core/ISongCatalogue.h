#pragma once
// What the global state asks of the song catalogue: the songs the list offers,
// the built-in id lists and the files a song needs under the names the chart
// and music loaders use. The catalogue module provides it; the scene layout
// hands it to GameStatic.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/net/HttpTypes.h"
#include "game/gameplay/Song.h"

// How far a fetch of a song's files has come, for a download bar: one part per file.
struct SongFetchProgress {
  struct Part {
    std::shared_ptr<engine::HttpProgress> bytes;  // null: only its end is known
    bool done = false;
  };
  std::vector<Part> parts;
  // 0..1, each file counting alike.
  float Fraction() const {
    if (parts.empty()) return 0;
    float sum = 0;
    for (const Part& p : parts) sum += p.done ? 1.0f : p.bytes ? p.bytes->Fraction() : 0.0f;
    return sum / static_cast<float>(parts.size());
  }
};

class ISongCatalogue {
 public:
  virtual ~ISongCatalogue() = default;

  // The catalogue's song list in order (listSongsFromData): the list every
  // catalogue-order question of the global state walks.
  virtual const std::vector<Song>& PlayableSongs() = 0;
  // The id has a chart shipped with the game.
  virtual bool IsBuiltInSong(std::string_view id) = 0;
  // The id counts as unlocked from the start.
  virtual bool IsDefaultUnlocked(std::string_view id) = 0;
  // A downloaded chart "<id>.json" is in the data folder (false for unsafe ids).
  virtual bool HasDownloadedChart(std::string_view id) = 0;
  // The chart loader will find the song's chart (downloaded or shipped).
  virtual bool HasChart(const Song& song) = 0;
  // Every music track the player loads for the song is in the data folder's
  // "MusicData/" (downloaded), or in the content folder's (packaged).
  virtual bool HasDownloadedMusic(const Song& song) = 0;
  virtual bool HasPackagedMusic(const Song& song) = 0;
  // The songs the free-play list offers, in its order (the server's songs among them).
  virtual std::vector<Song> OfferedSongs() { return {}; }
  // The song with that id: shipped first, then those known only from the server.
  virtual std::optional<Song> FindSong(std::string_view id) {
    (void)id;
    return std::nullopt;
  }
  // Asks the song list view to redraw its rows.
  virtual void Reload() = 0;
  // Starts fetching what the song lacks from the backend into the download cache: its
  // chart, and its music when none ships; `done` later gets whether all of it is there
  // now. With `progress`, the fetch shows there how far it came. False when no fetch was
  // started (nothing to fetch from): `done` is then never called.
  virtual bool FetchSongData(const Song& song, std::function<void(bool)> done,
                             std::shared_ptr<SongFetchProgress> progress = nullptr) {
    (void)song;
    (void)done;
    (void)progress;
    return false;
  }
};

// The classic song list screen, for the unlock notice.
class ISongUnlockScreen {
 public:
  virtual ~ISongUnlockScreen() = default;
  virtual void SetUnlockSongID(const std::string& id) = 0;
  virtual void checkAndShowUnlockSong() = 0;
};
