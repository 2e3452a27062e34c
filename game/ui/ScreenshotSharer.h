#pragma once
// Captures the screen (or a rectangle of it) into "VellumKeys.png" in the data folder and
// hands the file with a text to the share sheet.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"

class ScreenshotSharer {
 public:
  static constexpr const char* SCREENSHOT_FILE = "VellumKeys.png";

  using Done = std::function<void(const engine::ShareOutcome&)>;

  // Waits for the frame to be drawn, captures, writes, shares; `done` hears how it went.
  // `rect` is in screen pixels from the bottom-left; absent means the whole screen.
  static engine::Routine CaptureAndShare(std::string text,
                                         std::optional<engine::Rect> rect = std::nullopt,
                                         Done done = nullptr);
  static std::string GetSaveFolder();
  static bool CaptureRectToFile(std::optional<engine::Rect> rect, const std::string& fileName);
  // The rectangle clamped to the frame; null when nothing of it is on the screen.
  static std::shared_ptr<engine::Texture> ReadScreenRect(std::optional<engine::Rect> rect);
  // Writes a PNG into the data folder (an empty name writes "image"); false when it failed.
  static bool SaveTexture(engine::Texture& texture, const std::string& name, float scale);
  static engine::ShareOutcome ShareFile(const std::string& text, const std::string& filePath);
};
