/*
 * Reads the drawn frame, cuts out the wanted part, writes it as a PNG into the data folder and
 * passes the path to the share sheet. CaptureAndShare is the routine that ties these steps
 * together and waits for the frame's end; the other methods run straight through. A failed step
 * returns null or false, which the routine turns into an error text in the outcome.
 */
#include "game/ui/ScreenshotSharer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Display.h"
#include "game/services/IntentShare.h"
#include "game/ui/TextureScaler.h"

using engine::Log;

std::string ScreenshotSharer::GetSaveFolder() {
  return engine::Paths::PersistentDataPath();
}

std::shared_ptr<engine::Texture> ScreenshotSharer::ReadScreenRect(
    std::optional<engine::Rect> rect) {
  engine::Image frame = engine::Display::CaptureFrame();
  if (frame.empty()) {
    Log::Warning("Screenshot: there is no frame to read");
    return nullptr;
  }
  if (!rect) return engine::Texture::FromImage(std::move(frame));
  // Screen rectangles count rows from the bottom; the frame's rows run from the top.
  const int x0 = std::clamp(static_cast<int>(std::floor(rect->x)), 0, frame.width);
  // The edges are floored, not the size: a rectangle from x 10.6 to 20.4 covers columns 10 to 19,
  // ten in all. Clamping then trims whatever hangs over the frame.
  const int x1 = std::clamp(static_cast<int>(std::floor(rect->xMax())), 0, frame.width);
  const int yBottom = std::clamp(static_cast<int>(std::floor(rect->y)), 0, frame.height);
  const int yTop = std::clamp(static_cast<int>(std::floor(rect->yMax())), 0, frame.height);
  const int w = x1 - x0, h = yTop - yBottom;
  // A rectangle wholly off the screen has both edges clamped to the same border, which leaves a
  // size of 0.
  if (w <= 0 || h <= 0) {
    Log::Warning("Screenshot: the rectangle lies outside the screen");
    return nullptr;
  }
  engine::Image part(w, h);
  // In a frame 1000 rows high, a rectangle from y 100 to 300 has its top at 300, so copying starts
  // at row 700 and ends with row 899.
  const int firstRow = frame.height - yTop;
  for (int row = 0; row < h; ++row) {
    const std::uint8_t* src = frame.PixelBytes(x0, firstRow + row);
    // Four bytes a pixel; the casts make the products size_t, so a large picture does not overflow
    // int.
    std::copy(src, src + static_cast<size_t>(w) * 4, &part.rgba[static_cast<size_t>(row) * w * 4]);
  }
  // An RGB capture: the frame's alpha carries nothing.
  for (size_t i = 3; i < part.rgba.size(); i += 4) part.rgba[i] = 255;
  return engine::Texture::FromImage(std::move(part));
}

bool ScreenshotSharer::SaveTexture(engine::Texture& texture, const std::string& name, float scale) {
  // Scales the caller's texture itself, not a copy. The new sizes are cut to whole pixels, so 101
  // at scale 0.5 becomes 50.
  if (scale != 1.0f) {
    TextureScaler::ScalePoint(texture, static_cast<int>(texture.width() * scale),
                              static_cast<int>(texture.height() * scale));
  }
  const std::string file = name.empty() ? "image" : name;
  const std::string folder = GetSaveFolder();
  // The folder has to exist before the PNG can be written into it.
  if (!engine::Paths::EnsureDirectory(folder)) {
    Log::Error("Screenshot: the data folder cannot be made");
    return false;
  }
  return texture.image().SavePng(engine::Paths::Join(folder, file));
}

bool ScreenshotSharer::CaptureRectToFile(std::optional<engine::Rect> rect,
                                         const std::string& fileName) {
  std::shared_ptr<engine::Texture> texture = ReadScreenRect(rect);
  // A null texture stops here, so nothing is written when the capture failed.
  return texture && SaveTexture(*texture, fileName, 1);
}

engine::ShareOutcome ScreenshotSharer::ShareFile(const std::string& text,
                                                 const std::string& filePath) {
  return IntentShare::Share(text, "", filePath);
}

engine::Routine ScreenshotSharer::CaptureAndShare(std::string text,
                                                  std::optional<engine::Rect> rect, Done done) {
  // The text, rectangle and callback are taken by value, since the routine outlives the call that
  // started it.
  co_await engine::WaitForEndOfFrame();
  const std::string path = engine::Paths::Join(GetSaveFolder(), SCREENSHOT_FILE);
  // Never share an older picture when this capture fails.
  std::error_code ec;
  // The error_code form does not throw, and having no old file to remove is the normal case on a
  // first capture.
  std::filesystem::remove(path, ec);
  const bool written = CaptureRectToFile(rect, SCREENSHOT_FILE);
  co_await engine::WaitForEndOfFrame();
  engine::ShareOutcome outcome;
  // Both checks matter: the write has to report success and the file has to be there a frame
  // later.
  if (written && engine::Paths::FileExists(path)) {
    outcome = ShareFile(text, path);
  } else {
    outcome.error = "the screenshot could not be saved";
    Log::Error("Screenshot: could not write " + path);
  }
  // Called after success and failure alike, so a caller can rely on it to end its waiting state.
  if (done) done(outcome);
}
