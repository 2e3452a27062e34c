/*
 * Turns a song id into a cached cover file and a sprite, and starts the download when the file is
 * absent. Both steps need a cover named by the server and a safe id, and both use CacheName, so
 * the file one writes is the file the other reads.
 */
#include "game/catalogue/SongCovers.h"

#include "engine/core/Paths.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SafeName.h"
#include "game/catalogue/ImageDownloader.h"
#include "game/catalogue/ListSongController.h"

std::string SongCovers::CacheName(const std::string& songId) {
  if (!engine::IsSafeName(songId)) return "";
  return "covers/" + songId + ".png";
}

std::shared_ptr<engine::Sprite> SongCovers::Cached(const std::string& songId) {
  if (ListSongController::CoverOf(songId).empty()) return nullptr;
  const std::string name = CacheName(songId);
  const std::string path = name.empty() ? "" : ImageDownloader::CachePath(name);
  if (path.empty() || !engine::Paths::FileExists(path)) return nullptr;
  auto texture = engine::TextureCache::LoadFile(path);
  if (!texture) return nullptr;
  return engine::Sprite::Create(texture, {}, {0.5f, 0.5f});
}

bool SongCovers::Fetch(const std::string& songId, std::function<void()> arrived) {
  const std::string cover = ListSongController::CoverOf(songId);
  const std::string name = CacheName(songId);
  if (cover.empty() || name.empty() || ImageDownloader::isFileExist(name)) return false;
  // Asked after the tests above, so only a song that needs a download gets here; a cover that
  // failed once is not requested again in this run.
  if (!ListSongController::FirstCoverAsk(songId)) return false;
  const std::string url = ImageDownloader::FileStoreUrl(cover);
  if (url.empty()) return false;
  ImageDownloader::download(url, name, "image", [arrived](bool ok) {
    if (ok && arrived) arrived();
  });
  return true;
}
