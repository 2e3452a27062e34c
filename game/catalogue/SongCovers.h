#pragma once
// The cover pictures of the server's own songs on their cells: fetched once a run from the
// file store through the download cache into "covers/<id>.png" (the name made from the
// song id, never taken from the server), then drawn from the shared texture cache, decoded
// on a picture worker. A song without a cover, or whose cover cannot be had, keeps its disc.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

class SongCovers {
 public:
  // Where the song's cover is cached, relative to the data folder; empty for an unsafe id.
  static std::string CacheName(const std::string& songId);
  // The cover from the cache (its pixels may still be decoding); null when none is cached
  // or the server names none for the song.
  static std::shared_ptr<engine::Sprite> Cached(const std::string& songId);
  // Starts the cover's download when the server names one, it is not cached and it was not
  // asked for yet in this run; `arrived` runs once it is cached. False when nothing started.
  static bool Fetch(const std::string& songId, std::function<void()> arrived);
};
