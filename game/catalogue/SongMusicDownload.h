#pragma once
// A server song's music when none ships with the game: each track the music player loads
// ("<file>_Inst.mp3", "<file>_Voices.mp3") is fetched from the deployment's file store into
// the data folder's "MusicData/", where the player looks first. The names come from the
// song's file id (checked), never from the server; a track is kept only once it decodes as
// music, and lands whole or not at all.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpTypes.h"
#include "game/gameplay/Song.h"

class SongMusicDownload {
 public:
  static constexpr std::size_t kMaxTrackBytes = 16u << 20;
  static constexpr double kTimeoutSeconds = 60.0;

  // The track names of the song that neither ship nor are cached yet.
  static std::vector<std::string> MissingTracks(const Song& song);
  // Where a track is cached: "MusicData/<name>.mp3" under the data folder.
  static std::string CacheName(const std::string& track);

  // Fetches the tracks side by side; `done` gets true once every one is on disk. Each track's
  // bytes show in its entry of `progress` (one per track, in order). False, `done` never
  // called, when there is nowhere to fetch from (no file store, no web client, a bad name).
  static bool Fetch(const std::vector<std::string>& tracks,
                    const std::vector<std::shared_ptr<engine::HttpProgress>>& progress,
                    std::function<void(bool)> done);

  // Why downloaded bytes are no music track; empty when they decode. Safe on the transfer
  // thread.
  static std::string CheckTrack(const std::string& bytes);
};
