#pragma once
// The three requests the game sends to its backend, and what is done with the
// answers: one song's data (stored as "<id>.json" in the data folder), the whole
// catalogue (each song's description under "song_info_<id>", and the server's
// id lists), and a slot's banner list. A request reports true only once its
// answer parsed and everything it carried was written.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "game/catalogue/BannerDataList.h"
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

  // A catalogue answer read into what is to be stored. Touches nothing shared, so it
  // runs on the transfer thread: a big catalogue is parsed off the frame.
  struct CatalogueUpdate {
    std::string problem;  // why it is no catalogue; empty when it is one
    long long newVersion = 0;
    std::size_t songCount = 0;                               // elements of "list_songs"
    std::vector<std::pair<std::string, std::string>> songs;  // id, record text
    std::optional<std::vector<std::string>> allIds, newIds;
    std::vector<std::string> warnings;  // for the log, written on the main thread
  };
  static CatalogueUpdate ReadCatalogue(const std::string& answer);
  // Stores what changed, in one transaction; empty, or why it could not be stored.
  static std::string StoreCatalogue(const CatalogueUpdate& update);
  // Stores a catalogue answer; false when it is not a usable catalogue or a write failed.
  static bool StoreCatalogue(const std::string& answer);
  // The catalogue version to ask for: the one last stored, 0 before any.
  static long long KnownCatalogueVersion();

  // "3817 bytes, a JSON object": what the log says of a server's answer instead of the
  // answer itself.
  static std::string DescribeAnswer(const std::string& answer);

 private:
  // The shared client, made when there is none yet.
  static class GSRestAPI* Client();
};
