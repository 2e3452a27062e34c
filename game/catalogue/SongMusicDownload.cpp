/*
 * Finds which tracks of a song are in neither disk location and downloads them as one group with a
 * single result. Fetch first builds every request, so a bad name or missing file store ends it
 * before anything is sent. Each body is then checked and written on the transfer thread, and the
 * callbacks count down a shared record until the last one reports.
 */
#include "game/catalogue/SongMusicDownload.h"

#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlParts.h"
#include "engine/net/Web.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SafeName.h"
#include "game/catalogue/ImageDownloader.h"

namespace {

// A song whose vocal track has the same name as the instrumental one yields a single entry, so the
// file is not fetched twice.
std::vector<std::string> TrackNames(const Song& song) {
  std::vector<std::string> names{song.GetInstFileName()};
  if (song.hasVocal && song.GetVoicesFileName() != names.front())
    names.push_back(song.GetVoicesFileName());
  return names;
}

bool Exists(const std::string& folder, const std::string& track) {
  return engine::Paths::FileExists(folder + "/MusicData/" + track + ".mp3");
}

}  // namespace

std::vector<std::string> SongMusicDownload::MissingTracks(const Song& song) {
  std::vector<std::string> missing;
  // An unsafe name counts as missing without being put into a path.
  for (const std::string& track : TrackNames(song))
    if (!engine::IsSafeName(track) || (!Exists(engine::Paths::ContentPath(), track) &&
                                       !Exists(engine::Paths::PersistentDataPath(), track)))
      missing.push_back(track);
  return missing;
}

std::string SongMusicDownload::CacheName(const std::string& track) {
  return "MusicData/" + track + ".mp3";
}

// The whole track is decoded just to prove it is music, and the samples are dropped. An empty
// string means it passed, the convention onWorker below relies on.
std::string SongMusicDownload::CheckTrack(const std::string& bytes) {
  if (bytes.empty()) return "an empty body";
  engine::DecodeResult decoded = engine::DecodeMp3(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                   bytes.size(), engine::SampleFormat::Int16);
  if (!decoded.ok) return "not music: " + decoded.error;
  if (decoded.pcm.empty()) return "not music: no sound in it";
  return "";
}

bool SongMusicDownload::Fetch(const std::vector<std::string>& tracks,
                              const std::vector<std::shared_ptr<engine::HttpProgress>>& progress,
                              std::function<void(bool)> done) {
  engine::HttpClient* client = engine::Web::Client();
  if (!client || tracks.empty()) return false;
  std::vector<engine::HttpRequest> requests;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const std::string& track = tracks[i];
    const std::string url = ImageDownloader::FileStoreUrl(track + ".mp3");
    const std::string path = ImageDownloader::CachePath(CacheName(track));
    if (url.empty() || path.empty()) return false;
    engine::Paths::EnsureDirectory(engine::Paths::PersistentDataPath() + "/MusicData");
    engine::HttpRequest r;
    r.url = url;
    r.timeoutSeconds = kTimeoutSeconds;
    r.maxResponseBytes = kMaxTrackBytes;
    if (i < progress.size()) r.progress = progress[i];
    // Checked and written on the transfer thread: the frame only hears how it went.
    r.onWorker = [path](std::string& body) -> std::string {
      std::string why = CheckTrack(body);
      if (why.empty() && !engine::AtomicFile::Write(path, body)) why = "cannot be written";
      // The result then carries no track bytes back; the callback needs only success or the
      // reason.
      body.clear();
      return why;
    };
    requests.push_back(std::move(r));
  }
  struct Pending {
    std::size_t left = 0;
    bool ok = true;
    std::function<void(bool)> done;
  };
  auto pending = std::make_shared<Pending>();
  // Set to the full number before the first send, so an early reply cannot reach zero while others
  // are unsent. Two tracks go 2, 1, 0; a failed one clears ok but the other is still kept on disk.
  // The count has no lock, so the callbacks must run on one thread.
  pending->left = requests.size();
  pending->done = std::move(done);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const std::string track = tracks[i];
    const std::string host = engine::UrlHost(requests[i].url);
    client->Send(std::move(requests[i]), [pending, track, host](const engine::HttpResult& r) {
      if (!r.ok()) {
        engine::Log::Warning("Song music: " + track + " from " + host +
                             " not stored: " + r.Describe());
        pending->ok = false;
      } else {
        engine::Log::Info("Song music: " + track + " stored");
      }
      if (--pending->left == 0 && pending->done) pending->done(pending->ok);
    });
  }
  return true;
}
