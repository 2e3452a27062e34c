#pragma once
// The download cache in the persistent data folder: downloads pictures and JSON
// documents there, checks for cached files and loads them back as text, sprites
// or textures. File names come from callers and from the network; each folder
// of a name must pass the safe-name check, or the operation is refused (logged).
// Downloads are capped in bytes (pictures also in pixels) and land atomically:
// a cut-off download leaves no file behind.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RawImage.h"

class ImageDownloader {
 public:
  static constexpr std::size_t kMaxDownloadBytes = 8u << 20;
  static constexpr int kMaxImageSide = 4096;
  static constexpr double kTimeoutSeconds = 30.0;

  // Where a picture named by the backend ("banner-home.png") is fetched: the
  // deployment's file store + "/" + name; an https address stays as it is;
  // empty (logged) for anything else or when no file store is configured.
  static std::string FileStoreUrl(const std::string& nameOrUrl);

  // `name` relative to the data folder; a leading "/" is allowed. Empty when refused.
  static std::string CachePath(const std::string& name);

  static bool isFileExist(const std::string& name);
  // True once the whole text is on disk.
  static bool writeText(const std::string& name, const std::string& text);
  // Empty (logged) when the file cannot be read.
  static std::string loadText(const std::string& name);
  // Null for a missing or empty file (quietly) or bytes that are no picture (logged).
  static std::shared_ptr<engine::Sprite> loadSprite(const std::string& name);
  static std::shared_ptr<engine::Texture> loadTexture(const std::string& name);
  // Puts the cached picture on the view; false when there is none.
  static bool loadImage(engine::ui::RawImage* view, const std::string& name);

  // Kind "image": stored re-encoded as PNG; "json": the bytes as they came. The
  // callback gets true once the file is written, false on any failure.
  static void download(const std::string& url, const std::string& name, const std::string& kind,
                       std::function<void(bool)> callback);
  // Same, without a callback, and never over a file already cached.
  static void download(const std::string& url, const std::string& name, const std::string& kind);
  // The decoded picture, or null on failure.
  static void LoadImgFromURL(const std::string& url,
                             std::function<void(std::shared_ptr<engine::Texture>)> callback);

  // A checked picture from downloaded bytes: null (logged) when the header is not
  // PNG or JPEG, says more than kMaxImageSide pixels a side, or the bytes do not decode.
  static std::shared_ptr<engine::Texture> DecodePicture(const std::string& bytes,
                                                        const std::string& what);
  // Why the header refuses the bytes as a picture; empty when it does not.
  // Touches nothing shared: safe on the transfer thread.
  static std::string CheckPicture(const std::string& bytes);

 private:
  // A downloaded picture checked, decoded and written on a picture worker.
  struct PictureStore {
    std::string body;
    std::string why;  // empty once written
    std::atomic<bool> done{false};
    void Run(const std::string& path);
  };
  static engine::Routine SaveDownloadRoutine(std::string url, std::string name, std::string kind,
                                             std::function<void(bool)> callback, bool overwrite);
  static engine::Routine LoadImageRoutine(
      std::string url, std::function<void(std::shared_ptr<engine::Texture>)> callback);
};
