#pragma once
// Image helpers for the screens: download a picture into a raw image, and fit an image's
// height to its sprite's shape.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

// One download as ImageLoad sees it: `done` turns true once the body or the error is in.
struct ImageFetch {
  bool done = false;
  std::string error;  // empty on success
  std::vector<std::uint8_t> body;
};
// Starts a GET of `url`; the web client installs the real one with SetFetcher.
using ImageFetcher = std::function<std::shared_ptr<ImageFetch>(const std::string& url)>;

class ImageLoading {
 public:
  // Downloads `_imagePath` (http or https only) into `_rawImage`, sets the preferred height
  // of the layout element beside it to keep the picture's shape, then `_completeCb`. A failed
  // request, a body that does not decode or decodes to no pixels, or a raw image gone in the
  // meantime ends in `_failCb`.
  static engine::Routine ImageLoad(engine::Ref<engine::ui::RawImage> _rawImage,
                                   std::string _imagePath, std::function<void()> _completeCb,
                                   std::function<void()> _failCb, bool showLoading);
  // For a sprite wider than high, height := width x sprite height / sprite width.
  static void FitHeightToSprite(engine::ui::Image* image);

  static void SetFetcher(ImageFetcher fetcher);
  static bool IsWebAddress(const std::string& url);
};
