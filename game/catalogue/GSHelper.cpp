#include "game/catalogue/GSHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/SafeName.h"
#include "game/catalogue/GSRestAPI.h"
#include "game/catalogue/ImageDownloader.h"
#include "game/catalogue/ListSongController.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"

namespace {

bool Usable(const std::string& answer) {
  return !answer.empty() && answer.find(GSHelper::kNoFunction) == std::string::npos;
}

// Ids of a server list that may become names; the others are logged and dropped.
std::optional<std::vector<std::string>> IdList(engine::JsonView list, const char* what) {
  if (!list.IsArray()) return std::nullopt;
  std::vector<std::string> ids;
  for (auto item : list.Items()) {
    std::string id = item.String();
    if (engine::IsSafeName(id)) {
      ids.push_back(id);
    } else {
      engine::Log::Warning(std::string("Catalogue: refused id \"") + id + "\" in " + what);
    }
  }
  return ids;
}

}  // namespace

engine::Json GSHelper::GetRequestBaseData() {
  return engine::Json::Object();
}

std::string GSHelper::SongDataBody(const std::string& songID) {
  engine::Json body = GetRequestBaseData();
  body.Set("get_song_data", true);
  body.Set("song_id", songID);
  return body.Dump();
}

std::string GSHelper::AllSongDataBody(long long version, long long id) {
  engine::Json body = GetRequestBaseData();
  body.Set("get_all_song_data", true);
  body.Set("version", static_cast<std::int64_t>(version));
  body.Set("id", static_cast<std::int64_t>(id));
  return body.Dump();
}

std::string GSHelper::BannerBody(const std::string& gameId, const std::string& adsId) {
  engine::Json body = GetRequestBaseData();
  body.Set("get_banner_ads", true);
  body.Set("gameId", gameId);
  body.Set("adsId", adsId);
  return body.Dump();
}

GSRestAPI* GSHelper::Client() {
  if (!GSRestAPI::Instance) engine::GameObject::Create("GSRestAPI")->AddComponent<GSRestAPI>();
  return GSRestAPI::Instance.get();
}

void GSHelper::RQGetSongData(const std::string& songID, std::function<void(bool)> callback) {
  auto report = [callback](bool ok) {
    if (callback) callback(ok);
  };
  if (!engine::IsSafeName(songID)) {
    engine::Log::Warning("Song data: refused song id \"" + songID + "\"");
    report(false);
    return;
  }
  engine::Log::Info("Song data: asking the backend for " + songID);
  Client()->GetRequest(
      SongDataBody(songID),
      [songID, report](const std::string& answer) {
        if (!Usable(answer)) {
          engine::Log::Warning("Song data: the backend has no data for " + songID);
          return report(false);
        }
        std::string error;
        engine::Json doc = engine::Json::Parse(answer, &error);
        if (!doc.IsObject()) {
          engine::Log::Warning("Song data: the answer for " + songID + " is not a JSON object");
          return report(false);
        }
        report(ImageDownloader::writeText("/" + songID + ".json", answer));
      },
      [report] { report(false); }, "");
}

bool GSHelper::StoreCatalogue(const std::string& answer) {
  engine::Json doc = engine::Json::Parse(answer);
  if (!doc.IsObject() || !doc["list_songs"].IsArray()) {
    engine::Log::Warning("ALL SONG DATA DOWNLOAD : the answer is not a catalogue");
    return false;
  }
  engine::JsonView songs = doc["list_songs"];
  engine::Log::Info("ALL SONG DATA DOWNLOAD new song count  : " + std::to_string(songs.Size()) +
                    " new version " + std::to_string(doc["new_version"].Int64()));
  int stored = 0;
  bool unseen = false;
  for (auto song : songs.Items()) {
    if (!song.IsObject()) continue;
    std::string id = song["song_id"].String();
    if (!engine::IsSafeName(id)) {
      engine::Log::Warning("ALL SONG DATA DOWNLOAD : skipped a song with the id \"" + id + "\"");
      continue;
    }
    // A song never described before is one the player has not seen.
    unseen = unseen || !GameStatic::getSongInfo(id).has_value();
    GameStatic::setSongInfo(id, engine::Json(song).Dump());
    ++stored;
  }
  bool ok = true;
  if (auto all = IdList(doc["list_all_song_ids"], GameStatic::kListAllSongsFromServer))
    ok = GameStatic::SetListAllSongsFromServer(*all) && ok;
  if (auto fresh = IdList(doc["list_new_song_ids"], GameStatic::kListNewSongsFromServer))
    ok = GameStatic::SetListNewSongsFromServer(*fresh) && ok;
  if (!ok) engine::Log::Error("ALL SONG DATA DOWNLOAD : the server lists could not be stored");
  // The merged song list is built again on its next use; the list tells the player only
  // when songs arrived that were not described before.
  ListSongController::ForgetMergedList();
  if (unseen) GameStatic::SetRecentAddNewSongsFlag(1);
  return ok;
}

void GSHelper::RQGetAllSongData(long long version, long long id,
                                std::function<void(bool)> callback) {
  const std::string body = AllSongDataBody(version, id);
  auto report = [callback](bool ok) {
    if (callback) callback(ok);
  };
  Client()->GetRequest(
      body,
      [body, report](const std::string& answer) {
        engine::Log::Info("ALL SONG DATA DOWNLOAD parrams : " + body);
        engine::Log::Info("ALL SONG DATA DOWNLOAD respons : " + answer);
        if (!Usable(answer)) return report(false);
        report(StoreCatalogue(answer));
      },
      [report] { report(false); }, "");
}

void GSHelper::RQGetAdsData(const std::string& gameId, const std::string& adsId,
                            std::function<void(std::optional<BannerDataList>)> callback) {
  auto report = [callback](std::optional<BannerDataList> list) {
    if (callback) callback(std::move(list));
  };
  GSRestAPI* client = Client();
  client->isUseBackupServer = GameConstants::useBackupServer > 0;
  client->GetRequest(
      BannerBody(gameId, adsId),
      [gameId, adsId, report](const std::string& answer) {
        engine::Log::Info("Banner + " + gameId + " - " + adsId + " : " + answer);
        if (!Usable(answer) || answer == "{}") return report(std::nullopt);
        engine::Json doc = engine::Json::Parse(answer);
        report(BannerDataList::FromJson(doc.View()));
      },
      [report] { report(std::nullopt); }, kBannerBackupObject);
}
