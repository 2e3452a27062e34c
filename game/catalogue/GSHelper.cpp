/*
 * Builds the backend requests as JSON bodies and stores what comes back. A catalogue is read in a
 * worker step of the transfer, then stored by a routine that does small ones at once and gives big
 * ones to another thread. In both cases the version is written only if the id lists could be
 * stored, so a failure there leaves the old version in place. Text results hold the reason for a
 * failure and are empty on success.
 */
#include "game/catalogue/GSHelper.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SafeName.h"
#include "engine/text/Utf8.h"
#include "game/catalogue/GSRestAPI.h"
#include "game/catalogue/ImageDownloader.h"
#include "game/catalogue/ListSongController.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"
#include "game/core/GameUtils.h"

namespace {

bool Usable(const std::string& answer) {
  return !answer.empty() && answer.find(GSHelper::kNoFunction) == std::string::npos;
}

// A list is written only when it differs from the stored one.
bool StoreListIfChanged(const std::optional<std::vector<std::string>>& ids,
                        std::optional<std::vector<std::string>> (*load)(),
                        bool (*save)(const std::vector<std::string>&), bool& changed) {
  // An answer without this list is no failure and leaves the stored one untouched.
  if (!ids) return true;
  if (load() == ids) return true;
  // Set before the write, so it means that a new list came, not that it was saved.
  changed = true;
  return save(*ids);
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
  // The client is created on first use and shared by all requests after that.
  if (!GSRestAPI::Instance) engine::GameObject::Create("GSRestAPI")->AddComponent<GSRestAPI>();
  return GSRestAPI::Instance.get();
}

void GSHelper::RQGetSongData(const std::string& songID, std::function<void(bool)> callback) {
  // The callback may be empty; the wrapper lets the paths below report without checking.
  auto report = [callback](bool ok) {
    if (callback) callback(ok);
  };
  // The id becomes part of a file name below, so it is checked before anything is sent.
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
        // Parsing only proves that the answer is an object; the text is written as it came, and
        // the write's result becomes the reported result.
        report(ImageDownloader::writeText("/" + songID + ".json", answer));
      },
      [report] { report(false); }, "");
}

std::string GSHelper::DescribeAnswer(const std::string& answer) {
  return CatalogueAnswer::Describe(answer);
}

GSHelper::CatalogueUpdate GSHelper::ReadCatalogue(const std::string& answer) {
  return CatalogueAnswer::Read(answer);
}

namespace {

// Logs what the answer brought; false when it is no catalogue.
bool LogAnswer(const GSHelper::CatalogueUpdate& update) {
  // Warnings are logged even when the answer is refused; they were only collected while reading,
  // which may happen on another thread.
  for (const std::string& w : update.warnings) engine::Log::Warning(w);
  if (!update.problem.empty()) {
    engine::Log::Warning("ALL SONG DATA DOWNLOAD : the answer is " + update.problem);
    return false;
  }
  engine::Log::Info("ALL SONG DATA DOWNLOAD new song count  : " + std::to_string(update.songCount) +
                    " new version " + std::to_string(update.newVersion));
  return true;
}

}  // namespace

// The songs of [from, to) the store does not already hold as they came; a song never
// described before is one the player has not seen.
GSHelper::FreshSongs GSHelper::Fresh(
    std::vector<std::pair<std::string, std::string>>::const_iterator from,
    std::vector<std::pair<std::string, std::string>>::const_iterator to) {
  FreshSongs out;
  for (auto it = from; it != to; ++it) {
    // With A unchanged, B changed and C not stored, songs holds B and C, and unseen becomes true
    // for the whole batch because of C.
    const std::string stored = GameStatic::getSongInfoText(it->first);
    out.unseen = out.unseen || stored.empty();
    if (stored != it->second) out.songs.push_back(*it);
  }
  return out;
}

std::string GSHelper::StoreCatalogue(const CatalogueUpdate& update) {
  // A refused answer returns here, before any list or song is written.
  if (!LogAnswer(update)) return update.problem;
  return StoreSongsAndLists(update, Fresh(update.songs.begin(), update.songs.end()),
                            StoreLists(update));
}

GSHelper::ListsStored GSHelper::StoreLists(const CatalogueUpdate& update) {
  ListsStored out;
  out.ok = StoreListIfChanged(update.allIds, &GameStatic::GetListAllSongsFromServer,
                              &GameStatic::SetListAllSongsFromServer, out.changed);
  // The call stands before && so that the second list is still tried when the first one failed.
  out.ok = StoreListIfChanged(update.newIds, &GameStatic::GetListNewSongsFromServer,
                              &GameStatic::SetListNewSongsFromServer, out.changed) &&
           out.ok;
  return out;
}

std::optional<int> GSHelper::VersionToWrite(const CatalogueUpdate& update, const FreshSongs& fresh,
                                            const ListsStored& lists, std::string* why) {
  // There are three results: no version with a reason is a failure, no version without a reason
  // means nothing needs writing, and a version means write.
  if (!lists.ok) {
    engine::Log::Error("ALL SONG DATA DOWNLOAD : the server lists could not be stored");
    *why = "the server lists could not be written";
    return std::nullopt;
  }
  const auto known = GameStatic::storedSongDataVersion();
  // The store keeps an int, so 3000000000 becomes 2147483647 and a negative number becomes 0.
  const int version = static_cast<int>(
      std::clamp<long long>(update.newVersion, 0, std::numeric_limits<int>::max()));
  // No stored version counts as new, so even a first catalogue without songs gets its version
  // recorded.
  const bool newVersion = !known || *known != version;
  // A changed list alone is enough to write again, even when songs and version are the same.
  if (fresh.songs.empty() && !newVersion && !lists.changed) return std::nullopt;
  return version;
}

std::string GSHelper::StoreSongsAndLists(const CatalogueUpdate& update, const FreshSongs& fresh,
                                         const ListsStored& lists) {
  std::string why;
  const auto version = VersionToWrite(update, fresh, lists, &why);
  // The reason is still empty when there was nothing to write, so callers take that as success.
  if (!version) return why;
  // The merged song list is built again on its next use.
  ListSongController::ForgetMergedList();
  GameStatic::putSongInfos(fresh.songs, *version, fresh.unseen);
  // Whether the songs reached the store is known only from this save, so its result decides the
  // answer.
  return engine::PlayerPrefs::Save() ? "" : SongsNotWritten();
}

std::string GSHelper::SongsNotWritten() {
  engine::Log::Error("ALL SONG DATA DOWNLOAD : the songs could not be stored");
  return "the songs could not be written";
}

// Stores the catalogue and calls done exactly once on each normal path. The shared pointer is held
// by value because the routine outlives the call that started it.
engine::Routine GSHelper::StoreCatalogueOffFrame(std::shared_ptr<const CatalogueUpdate> update,
                                                 std::function<void(const std::string&)> done) {
  if (!LogAnswer(*update)) {
    done(update->problem);
    co_return;
  }
  const auto& songs = update->songs;
  // Both id lists count together against the limit, while the songs are measured on their own;
  // passing either limit moves the work to the worker.
  const std::size_t ids =
      (update->allIds ? update->allIds->size() : 0) + (update->newIds ? update->newIds->size() : 0);
  if (songs.size() <= kSongsOnTheFrame && ids <= kSongsOnTheFrame) {
    done(StoreSongsAndLists(*update, Fresh(songs.begin(), songs.end()), StoreLists(*update)));
    co_return;
  }
  // Thousands of songs: compared with the store, and written with their version in one
  // transaction (all or nothing), by a worker while the frames go on; a flush alone can take
  // tens of milliseconds. The id lists' files are written there first.
  struct Stored {
    std::string why;
    bool written = false;
  };
  // The lambda holds its own share of the update, so the data lives as long as the worker needs
  // it. A future from std::async waits in its destructor, so dropping the routine midway blocks
  // until the worker ends.
  std::future<Stored> storing = std::async(std::launch::async, [update] {
    Stored out;
    // The lists go first because VersionToWrite needs their result: if one could not be stored,
    // neither songs nor version are written.
    const ListsStored lists = StoreLists(*update);
    const FreshSongs fresh = Fresh(update->songs.begin(), update->songs.end());
    const auto version = VersionToWrite(*update, fresh, lists, &out.why);
    if (!version) return out;
    // Set before the batch is tried, so the merged list is also rebuilt after a failed write.
    out.written = true;
    if (!engine::PlayerPrefs::SaveBatch(
            GameStatic::songInfoBatch(fresh.songs, *version, fresh.unseen)))
      out.why = SongsNotWritten();
    return out;
  });
  // A wait of zero seconds only asks whether the worker is done and does not hold up the frame.
  // The reference to storing stays valid because both live in the coroutine's frame.
  auto stored = engine::WaitUntil([&storing] {
    return storing.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  co_await stored;
  // Hands over the worker's result and would rethrow an exception raised there.
  const Stored out = storing.get();
  // The merged song list is built again on its next use.
  if (out.written) ListSongController::ForgetMergedList();
  done(out.why);
}

bool GSHelper::StoreCatalogue(const std::string& answer) {
  // Turns the reason into a flag: an empty text is success, including when nothing had to be
  // written.
  return StoreCatalogue(ReadCatalogue(answer)).empty();
}

long long GSHelper::KnownCatalogueVersion() {
  // Zero stands for no catalogue stored so far.
  return GameStatic::storedSongDataVersion().value_or(0);
}

void GSHelper::RQGetAllSongData(long long version, long long id,
                                std::function<void(bool)> callback) {
  RQGetAllSongDataTold(version, id, [callback](CatalogueOutcome outcome, const std::string&) {
    // Unreachable, bad answer and not stored all become false; callers that need the difference
    // use RQGetAllSongDataTold.
    if (callback) callback(outcome == CatalogueOutcome::Stored);
  });
}

// Data passes through two shared objects: the worker step fills them, and the success callback
// reads them once the step is done. The outcome is then reported either there or at the end of the
// storing routine.
void GSHelper::RQGetAllSongDataTold(
    long long version, long long id,
    std::function<void(CatalogueOutcome, const std::string& why)> callback) {
  const std::string body = AllSongDataBody(version, id);
  auto report = [callback](CatalogueOutcome outcome, const std::string& why) {
    if (callback) callback(outcome, why);
  };
  // Read on the transfer thread; the frame only stores what it found.
  auto update = std::make_shared<CatalogueUpdate>();
  // Keeps the description for the log, since the answer itself is gone by then.
  auto size = std::make_shared<std::string>();
  GSRestAPI::WorkerStep read = [update, size](std::string& answer) {
    *size = DescribeAnswer(answer);
    *update = ReadCatalogue(answer);
    // The raw text is dropped as soon as it is read, so a big catalogue is not held twice while it
    // is stored. The callback ignores its argument for this reason.
    answer.clear();
    answer.shrink_to_fit();
    return std::string();
  };
  Client()->GetRequest(
      body,
      [body, update, size, report](const std::string&) {
        engine::Log::Info("ALL SONG DATA DOWNLOAD parrams : " + body);
        engine::Log::Info("ALL SONG DATA DOWNLOAD respons : " + *size);
        if (!update->problem.empty()) {
          // Storing is never started for a refused answer, so its warnings and problem are logged
          // here.
          LogAnswer(*update);
          return report(CatalogueOutcome::BadAnswer, update->problem);
        }
        RoutineStarter::StartRoutine(
            StoreCatalogueOffFrame(update, [report](const std::string& why) {
              // An empty reason also covers a catalogue that was already up to date, which is
              // reported as Stored.
              report(why.empty() ? CatalogueOutcome::Stored : CatalogueOutcome::NotStored, why);
            }));
      },
      [report](const GSRestAPI::Failure& f) {
        // A server that replied but failed counts as a bad answer; Unreachable is kept for no
        // contact at all.
        report(f.reached ? CatalogueOutcome::BadAnswer : CatalogueOutcome::Unreachable, f.what);
      },
      "", std::move(read));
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
        engine::Log::Info("Banner + " + gameId + " - " + adsId + " : " + DescribeAnswer(answer));
        // An answer of exactly {} is treated as no banners and is not parsed.
        if (!Usable(answer) || answer == "{}") return report(std::nullopt);
        engine::Json doc = engine::Json::Parse(answer);
        // The parse result needs no check of its own, as FromJson gives nothing for a document
        // that is not an object.
        report(BannerDataList::FromJson(doc.View()));
      },
      [report] { report(std::nullopt); }, kBannerBackupObject);
}
