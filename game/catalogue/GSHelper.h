#pragma once
// The three requests the game sends to its backend, and what is done with the
// answers: one song's data (stored as "<id>.json" in the data folder), the whole
// catalogue (each song's description under "song_info_<id>", and the server's
// id lists), and a slot's banner list. A request reports true only once its
// answer parsed and everything it carried was written.
#include <functional>
#include <optional>
#include <string>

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
  void RQGetAdsData(const std::string& gameId, const std::string& adsId,
                    std::function<void(std::optional<BannerDataList>)> callback);

  // The request bodies, members in the backend's order, written compactly.
  static std::string SongDataBody(const std::string& songID);
  static std::string AllSongDataBody(long long version, long long id);
  static std::string BannerBody(const std::string& gameId, const std::string& adsId);

  // Stores a catalogue answer; false when it is not a usable catalogue or a write failed.
  static bool StoreCatalogue(const std::string& answer);

 private:
  // The shared client, made when there is none yet.
  static class GSRestAPI* Client();
};
