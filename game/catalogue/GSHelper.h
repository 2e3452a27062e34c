#pragma once
// The three requests the game sends to its backend, and what is done with the
// answers: one song's data (stored as "<id>.json" in the data folder), the whole
// catalogue (each song's description under "song_info_<id>", and the server's
// id lists), and a slot's banner list. A request reports true only once its
// answer parsed and everything it carried was written.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "engine/routine/Routine.h"
#include "game/catalogue/BannerDataList.h"
#include "game/catalogue/CatalogueAnswer.h"
#include "game/core/Singleton.h"

class GSHelper : public Singleton<GSHelper> {
 public:
  static constexpr const char* kNoFunction = "No have function";
  static constexpr const char* kBannerBackupObject = "ads_master.json";

  static engine::Json GetRequestBaseData();

  void RQGetSongData(const std::string& songID, std::function<void(bool)> callback);
  void RQGetAllSongData(long long version, long long id, std::function<void(bool)> callback);
  // How a catalogue request ended, for a caller that tells the player's log why.
  enum class CatalogueOutcome { Stored, Unreachable, BadAnswer, NotStored };
  void RQGetAllSongDataTold(long long version, long long id,
                            std::function<void(CatalogueOutcome, const std::string& why)> callback);
  void RQGetAdsData(const std::string& gameId, const std::string& adsId,
                    std::function<void(std::optional<BannerDataList>)> callback);

  // The request bodies, members in the backend's order, written compactly.
  static std::string SongDataBody(const std::string& songID);
  static std::string AllSongDataBody(long long version, long long id);
  static std::string BannerBody(const std::string& gameId, const std::string& adsId);

  // A catalogue answer read into what is to be stored (off the frame: see CatalogueAnswer).
  using CatalogueUpdate = CatalogueAnswer;
  static CatalogueUpdate ReadCatalogue(const std::string& answer);
  // Stores what changed, in one transaction; empty, or why it could not be stored.
  static std::string StoreCatalogue(const CatalogueUpdate& update);
  // The most songs (and ids) a catalogue may have to be stored on the frame.
  static constexpr std::size_t kSongsOnTheFrame = 1000;
  // Stores what changed, in one transaction; a catalogue bigger than kSongsOnTheFrame on a
  // worker while the frames go on. `done` gets what StoreCatalogue returns, on the main thread.
  static engine::Routine StoreCatalogueOffFrame(std::shared_ptr<const CatalogueUpdate> update,
                                                std::function<void(const std::string&)> done);
  // Stores a catalogue answer; false when it is not a usable catalogue or a write failed.
  static bool StoreCatalogue(const std::string& answer);
  // The catalogue version to ask for: the one last stored, 0 before any.
  static long long KnownCatalogueVersion();

  // "3817 bytes, a JSON object": what the log says of a server's answer instead of the
  // answer itself.
  static std::string DescribeAnswer(const std::string& answer);

 private:
  struct FreshSongs {
    std::vector<std::pair<std::string, std::string>> songs;  // not stored as they came
    bool unseen = false;                                     // one never described before
  };
  static FreshSongs Fresh(std::vector<std::pair<std::string, std::string>>::const_iterator from,
                          std::vector<std::pair<std::string, std::string>>::const_iterator to);
  struct ListsStored {
    bool ok = true;
    bool changed = false;  // a list differed from the stored one
  };
  // Writes the server's id lists that changed. Touches only their files, so it may run on
  // another thread while the frame goes on.
  static ListsStored StoreLists(const CatalogueUpdate& update);
  static std::string StoreSongsAndLists(const CatalogueUpdate& update, const FreshSongs& fresh,
                                        const ListsStored& lists);
  // The version to store with the fresh songs; nothing when there is nothing to store or, with
  // *why said, when the lists could not be. Any thread.
  static std::optional<int> VersionToWrite(const CatalogueUpdate& update, const FreshSongs& fresh,
                                           const ListsStored& lists, std::string* why);
  static std::string SongsNotWritten();
  // The shared client, made when there is none yet.
  static class GSRestAPI* Client();
};
