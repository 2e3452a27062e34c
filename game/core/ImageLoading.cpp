/*
 * Downloads pictures into raw images and fits image heights to sprites. ImageLoad is a routine
 * that checks the address, asks the installed fetcher for a download, waits for it, has the bytes
 * decoded and waits again before it touches the image. Each path that runs to its end calls one of
 * the two callbacks, if set.
 */
#include "game/core/ImageLoading.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/UrlParts.h"
#include "engine/render/DownloadedPicture.h"
#include "engine/render/ImageSize.h"
#include "engine/render/Texture.h"
#include "engine/ui/LayoutElement.h"
#include "game/core/AlphaLoading.h"

namespace {

// The function-local static is built on first use, so SetFetcher works however early it is called.
// Until then the fetcher is empty and ImageLoad fails.
ImageFetcher& Fetcher() {
  static ImageFetcher fetcher;
  return fetcher;
}

void Call(const std::function<void()>& cb) {
  if (cb) cb();
}

}  // namespace

void ImageLoading::SetFetcher(ImageFetcher fetcher) {
  Fetcher() = std::move(fetcher);
}

bool ImageLoading::IsWebAddress(const std::string& url) {
  std::string head = url.substr(0, 8);
  std::transform(head.begin(), head.end(), head.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool https = head.rfind("https://", 0) == 0 && url.size() > 8;
  const bool http = head.rfind("http://", 0) == 0 && url.size() > 7;
  return https || http;
}

engine::Routine ImageLoading::ImageLoad(engine::Ref<engine::ui::RawImage> _rawImage,
                                        std::string _imagePath, std::function<void()> _completeCb,
                                        std::function<void()> _failCb, bool showLoading) {
  if (!IsWebAddress(_imagePath)) {
    engine::Log::Warning("ImageLoad: refused an address that is not http or https");
    Call(_failCb);
    co_return;
  }
  // Addresses may carry tokens: log lines name the host only.
  const std::string host = engine::UrlHost(_imagePath);
  std::shared_ptr<ImageFetch> fetch = Fetcher() ? Fetcher()(_imagePath) : nullptr;
  if (!fetch) {
    engine::Log::Warning("ImageLoad: no web client for " + host);
    Call(_failCb);
    co_return;
  }
  if (showLoading)
    if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->StartLoading();
  auto fetched = engine::WaitUntil([fetch] { return fetch->done; });
  co_await fetched;
  // The overlay is looked up again because it may have changed during the wait. It is closed
  // before the result is examined, so failures close it too.
  if (showLoading)
    if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->EndLoading();
  if (!fetch->error.empty()) {
    engine::Log::Warning("ImageLoad: " + host + ": " + fetch->error);
    Call(_failCb);
    co_return;
  }
  // Rejects an answer without a readable picture size before any decoding work starts.
  if (!engine::PeekImageSize(fetch->body.data(), fetch->body.size())) {
    engine::Log::Warning("ImageLoad: the answer from " + host + " is not a picture");
    Call(_failCb);
    co_return;
  }
  // Decoded on a picture worker and held no larger than a screen shows.
  auto decoded = std::make_shared<std::optional<std::optional<engine::Image>>>();
  engine::DecodeDownloadedPictureAsync(
      std::make_shared<const std::string>(fetch->body.begin(), fetch->body.end()),
      [decoded](std::optional<engine::Image> image) { *decoded = std::move(image); });
  // The decoder has its own copy of the bytes, so this one can go.
  fetch->body.clear();
  auto ready = engine::WaitUntil([decoded] { return decoded->has_value(); });
  co_await ready;
  if (!**decoded) {
    engine::Log::Warning("ImageLoad: the answer from " + host + " is not a picture");
    Call(_failCb);
    co_return;
  }
  auto texture = engine::Texture::FromImage(std::move(***decoded));
  // The image may have been destroyed during either wait, so it is checked only now, just before
  // use.
  if (!_rawImage) {
    engine::Log::Warning("ImageLoad: the image for a picture from " + host + " is gone");
    Call(_failCb);
    co_return;
  }
  _rawImage->texture = texture;
  if (auto* layout = _rawImage->GetComponent<engine::ui::LayoutElement>()) {
    const float width = _rawImage->rectTransform()->rect().width;
    layout->preferredHeight =
        width * static_cast<float>(texture->height()) / static_cast<float>(texture->width());
  }
  Call(_completeCb);
}

void ImageLoading::FitHeightToSprite(engine::ui::Image* image) {
  if (!image || !image->sprite) return;
  const engine::Rect r = image->sprite->rect;
  // Square and tall sprites leave the image untouched. A 400 x 100 sprite in an image 200 wide
  // gives a height of 50.
  if (r.width <= r.height || r.width <= 0) return;
  engine::RectTransform* rt = image->rectTransform();
  if (!rt) return;
  const float width = rt->rect().width;
  rt->SetSize({width, width * r.height / r.width});
}
