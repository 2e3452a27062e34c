/*
 * Keeps downloaded pictures and JSON documents as files below the data folder and reads them back.
 * File names go through CachePath, which answers a refused name with an empty path, and its
 * callers stop on that. Downloads run as routines: the transfer thread fetches and checks, a
 * picture worker decodes and writes, and the frame learns the outcome. CheckPicture guards both
 * stored and downloaded pictures, so their size is limited before their pixels are decoded.
 */
#include "game/catalogue/ImageDownloader.h"

#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/net/UrlParts.h"
#include "engine/net/Web.h"
#include "engine/platform/config/OnlineSettings.h"
#include "engine/render/DownloadedPicture.h"
#include "engine/render/Image.h"
#include "engine/render/ImageSize.h"
#include "engine/render/PictureWorkers.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/OwnFiles.h"
#include "engine/storage/SafeName.h"
#include "game/core/GameUtils.h"

namespace {

// Drops one leading slash, then puts each part between slashes to IsSafeName: "/covers/a.png" is
// tested as "covers" and "a.png". An empty name, or a lone "/", is refused.
bool SafeRelative(const std::string& name) {
  std::string rest = name;
  if (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
  if (rest.empty()) return false;
  std::size_t start = 0;
  // The bound includes the end of the text so that a trailing slash still yields a last, empty
  // part to test: for "a/" the second round starts at 2, which equals the size.
  while (start <= rest.size()) {
    std::size_t slash = rest.find('/', start);
    std::string part =
        rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!engine::IsSafeName(part)) return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

void EnsureParent(const std::string& path) {
  engine::Paths::EnsureDirectory(std::filesystem::path(path).parent_path().string());
}

}  // namespace

std::string ImageDownloader::FileStoreUrl(const std::string& nameOrUrl) {
  // A full https address skips both the name check and the file store.
  if (engine::IsHttpsUrl(nameOrUrl)) return nameOrUrl;
  if (!engine::IsSafeName(nameOrUrl)) {
    engine::Log::Warning("Download cache: refused picture address \"" + nameOrUrl + "\"");
    return "";
  }
  const std::string store = engine::OnlineSettings::Load().fileStoreUrl;
  if (store.empty()) {
    engine::Log::Info("Download cache: no file store configured for " + nameOrUrl);
    return "";
  }
  return store + "/" + nameOrUrl;
}

std::string ImageDownloader::CachePath(const std::string& name) {
  if (!SafeRelative(name)) {
    engine::Log::Warning("Download cache: refused file name \"" + name + "\"");
    return "";
  }
  // SafeRelative has refused an empty name, so front() is valid here. For "covers/a.png" the test
  // below sees only "covers"; without a slash, find gives npos and the whole name is tested.
  const std::string rest = name.front() == '/' ? name.substr(1) : name;
  // A download never takes the place of the game's own files (config.json, the store, ...).
  if (engine::IsOwnFileName(rest.substr(0, rest.find('/')))) {
    engine::Log::Warning("Download cache: refused file name \"" + name +
                         "\" (one of the game's own files)");
    return "";
  }
  return engine::Paths::PersistentDataPath() + "/" + rest;
}

// A refused name counts as a missing file.
bool ImageDownloader::isFileExist(const std::string& name) {
  const std::string path = CachePath(name);
  return !path.empty() && engine::Paths::FileExists(path);
}

bool ImageDownloader::writeText(const std::string& name, const std::string& text) {
  const std::string path = CachePath(name);
  if (path.empty()) return false;
  EnsureParent(path);
  return engine::AtomicFile::Write(path, text);
}

// A refused name, an unreadable file and an empty file all give the same empty text.
std::string ImageDownloader::loadText(const std::string& name) {
  const std::string path = CachePath(name);
  if (path.empty()) return "";
  auto text = engine::ReadFile(path);
  if (!text) {
    engine::Log::Warning("Download cache: cannot read " + path);
    return "";
  }
  return *text;
}

std::shared_ptr<engine::Texture> ImageDownloader::DecodePicture(const std::string& bytes,
                                                                const std::string& what) {
  // The header is checked first so that a small file claiming huge dimensions is turned away
  // before it is decoded.
  if (std::string why = CheckPicture(bytes); !why.empty()) {
    engine::Log::Warning("Download cache: " + what + ": " + why);
    return nullptr;
  }
  auto texture = std::make_shared<engine::Texture>();
  if (!texture->LoadImage(bytes.data(), bytes.size()) || texture->width() <= 0) {
    engine::Log::Warning("Download cache: " + what + " does not decode");
    return nullptr;
  }
  return texture;
}

// The existence test comes before the read, so the warning below is kept for a file that is there
// but cannot be read.
std::shared_ptr<engine::Texture> ImageDownloader::loadTexture(const std::string& name) {
  const std::string path = CachePath(name);
  if (path.empty() || !engine::Paths::FileExists(path)) return nullptr;
  auto bytes = engine::ReadFile(path);
  if (!bytes) {
    engine::Log::Warning("Download cache: cannot read " + path);
    return nullptr;
  }
  if (bytes->empty()) return nullptr;
  if (std::string why = CheckPicture(*bytes); !why.empty()) {
    engine::Log::Warning("Download cache: " + path + ": " + why);
    return nullptr;
  }
  // Decoded on a picture worker, held no larger than a screen shows; the size it reports
  // stays the file's.
  const auto size = engine::PeekImageSize(bytes->data(), bytes->size());
  // CheckPicture has just accepted these same bytes, so size holds a value.
  return engine::Texture::FromFile(path, size->width, size->height,
                                   engine::DownloadedPictureScale(size->width, size->height));
}

std::shared_ptr<engine::Sprite> ImageDownloader::loadSprite(const std::string& name) {
  auto texture = loadTexture(name);
  if (!texture) return nullptr;
  return engine::Sprite::Create(texture, {}, {0.5f, 0.5f});
}

bool ImageDownloader::loadImage(engine::ui::RawImage* view, const std::string& name) {
  auto texture = loadTexture(name);
  // On failure the view keeps the texture it had.
  if (!texture || !view) return false;
  view->texture = texture;
  return true;
}

void ImageDownloader::download(const std::string& url, const std::string& name,
                               const std::string& kind, std::function<void(bool)> callback) {
  engine::Log::Info("Downloading...");
  engine::Log::Info("URL :: " + engine::UrlHost(url));
  // The last argument lets this overload replace a file already stored under the name.
  RoutineStarter::StartRoutine(SaveDownloadRoutine(url, name, kind, std::move(callback), true));
}

void ImageDownloader::download(const std::string& url, const std::string& name,
                               const std::string& kind) {
  engine::Log::Info("Downloading...");
  RoutineStarter::StartRoutine(SaveDownloadRoutine(url, name, kind, nullptr, false));
}

void ImageDownloader::LoadImgFromURL(
    const std::string& url, std::function<void(std::shared_ptr<engine::Texture>)> callback) {
  RoutineStarter::StartRoutine(LoadImageRoutine(url, std::move(callback)));
}

// Reads the header only, so a damaged picture can pass here and still fail to decode later. The
// limit itself is allowed: 4096x4096 passes, 4097x10 does not.
std::string ImageDownloader::CheckPicture(const std::string& bytes) {
  auto size = engine::PeekImageSize(bytes.data(), bytes.size());
  if (!size) return "not a PNG or JPEG picture";
  if (size->width > kMaxImageSide || size->height > kMaxImageSide)
    return std::to_string(size->width) + "x" + std::to_string(size->height) +
           " pixels, more than " + std::to_string(kMaxImageSide) + " a side";
  return "";
}

// Runs away from the frame and reports through why and done; the waiting routine reads why only
// after done is set.
void ImageDownloader::PictureStore::Run(const std::string& path) {
  auto image = engine::DecodeDownloadedPicture(body.data(), body.size());
  if (!image) {
    why = "does not decode";
  } else {
    // A PNG kept at its size is stored as it came; anything else is written anew as PNG.
    const auto size = engine::PeekImageSize(body.data(), body.size());
    // The letters "PNG" stand at bytes 1 to 3 of the eight-byte PNG signature. An 800x600 PNG
    // decoded at 800x600 keeps its own bytes, while a JPEG or a picture that was shrunk goes
    // through SavePng.
    const bool asItCame = body.size() > 8 && body.compare(1, 3, "PNG") == 0 && size &&
                          size->width == image->width && size->height == image->height;
    if (!(asItCame ? engine::AtomicFile::Write(path, body) : image->SavePng(path)))
      why = "cannot be written";
  }
  body.clear();
  // This has to stay the last step. The release pairs with the acquire in SaveDownloadRoutine, so
  // whoever sees done also sees the final why.
  done.store(true, std::memory_order_release);
}

// The texts are taken by value because the routine goes on after its caller has returned, and
// references could dangle across the waits. The name and the kind are settled before anything is
// fetched.
engine::Routine ImageDownloader::SaveDownloadRoutine(std::string url, std::string name,
                                                     std::string kind,
                                                     std::function<void(bool)> callback,
                                                     bool overwrite) {
  auto finish = [&callback](bool ok) {
    if (callback) callback(ok);
  };
  const std::string path = CachePath(name);
  if (path.empty()) {
    finish(false);
    co_return;
  }
  if (kind != "image" && kind != "json") {
    engine::Log::Warning("Download cache: unknown kind \"" + kind + "\"; nothing is stored");
    finish(false);
    co_return;
  }
  EnsureParent(path);
  engine::HttpRequest request;
  request.url = url;
  request.timeoutSeconds = kTimeoutSeconds;
  request.maxResponseBytes = kMaxDownloadBytes;
  // Checking, converting and writing happen on the transfer thread; the frame only
  // hears the outcome. A file already there is kept when asked not to overwrite.
  // The transfer thread only checks the header (and writes a JSON document); a picture is
  // decoded, shrunk when bigger than a screen shows, and written on a picture worker.
  auto kept = std::make_shared<bool>(false);
  // The file is looked for after the transfer, so one that appeared meanwhile is kept too. A kept
  // file returns an empty reason, just as success does, which is why kept has to carry that case
  // to the routine.
  request.onWorker = [path, kind, overwrite, kept](std::string& body) -> std::string {
    if (!overwrite && engine::Paths::FileExists(path)) {
      *kept = true;
      return "";
    }
    if (kind == "json") return engine::AtomicFile::Write(path, body) ? "" : "cannot be written";
    return CheckPicture(body);
  };
  auto fetch = engine::Web::Fetch(std::move(request));
  auto fetched = engine::WaitUntil([fetch] { return fetch->done; });
  co_await fetched;
  if (!fetch->result.ok()) {
    engine::Log::Error("Download of " + name + " from " + engine::UrlHost(url) +
                       " failed: " + fetch->result.Describe());
    finish(false);
    co_return;
  }
  // Ends without calling finish: only the overload without a callback asks not to overwrite, so
  // nobody is waiting for an outcome.
  if (*kept) {
    engine::Log::Info("File exists :: " + path);
    co_return;
  }
  if (kind == "image") {
    // The job is shared between the worker and this routine, so it stays alive until both have let
    // go of it. The body is moved into it rather than copied, which leaves the fetch without its
    // bytes.
    auto job = std::make_shared<PictureStore>();
    job->body = std::move(fetch->result.body);
    engine::PictureWorkers::Run([job, path] { job->Run(path); });
    auto stored = engine::WaitUntil([job] { return job->done.load(std::memory_order_acquire); });
    co_await stored;
    if (!job->why.empty()) {
      engine::Log::Error("Download of " + name + " from " + engine::UrlHost(url) +
                         " failed: " + job->why);
      finish(false);
      co_return;
    }
  }
  engine::Log::Info("Download 100%, save image to disc ...");
  finish(true);
  engine::Log::Info("Downloaded finish" + path);
}

// Nothing is written to disk here. The failure branches leave texture null and fall through to the
// single callback at the end.
engine::Routine ImageDownloader::LoadImageRoutine(
    std::string url, std::function<void(std::shared_ptr<engine::Texture>)> callback) {
  engine::HttpRequest request;
  request.url = url;
  request.timeoutSeconds = kTimeoutSeconds;
  request.maxResponseBytes = kMaxDownloadBytes;
  auto fetch = engine::Web::Fetch(std::move(request));
  auto fetched = engine::WaitUntil([fetch] { return fetch->done; });
  co_await fetched;
  std::shared_ptr<engine::Texture> texture;
  if (!fetch->result.ok()) {
    engine::Log::Error("Picture from " + engine::UrlHost(url) +
                       " failed: " + fetch->result.Describe());
  } else if (std::string why = CheckPicture(fetch->result.body); !why.empty()) {
    engine::Log::Warning("Download cache: " + engine::UrlHost(url) + ": " + why);
  } else {
    // Two levels tell three states apart: the outer one empty while decoding runs, the outer set
    // with the inner empty when the bytes did not decode, and both set when there is a picture.
    auto decoded = std::make_shared<std::optional<std::optional<engine::Image>>>();
    engine::DecodeDownloadedPictureAsync(
        std::make_shared<const std::string>(std::move(fetch->result.body)),
        [decoded](std::optional<engine::Image> image) { *decoded = std::move(image); });
    auto ready = engine::WaitUntil([decoded] { return decoded->has_value(); });
    co_await ready;
    // The first star follows the shared pointer and the second opens the outer value, so this
    // tests whether a picture came out. The wait above guarantees that the outer value is set.
    if (**decoded) {
      texture = engine::Texture::FromImage(std::move(***decoded));
    } else {
      engine::Log::Warning("Download cache: " + engine::UrlHost(url) + " does not decode");
    }
  }
  if (callback) callback(texture);
}
