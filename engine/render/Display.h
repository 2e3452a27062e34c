#pragma once
// The game's drawing target for a world: opens the window (or the headless target) and
// hooks itself into the frame — input polling at the start, drawing the world and then
// the overlays (the UI) in the render phase, presenting at the end.
#include <chrono>
#include <functional>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

class World;

struct DisplayOptions {
  bool headless = false;
  WindowOptions window;  // size is also the headless target's size
  // Keep a copy of every finished frame (for screenshots at the end of a run).
  bool keepLastFrame = false;
  // Headless runs that want no pixels skip drawing (it is most of their cost); a screenshot
  // can still be taken with DrawFrame + SaveScreenshot.
  bool drawEveryFrame = true;
  // Undrawn, a run that ends on a screenshot still has each scene's first-frame pictures
  // decoded ahead on the workers, as a drawn run does.
  bool decodeFirstFramesAhead = false;
};

class Display {
 public:
  // False (logged) when the target cannot be made. Reopening replaces the previous one.
  static bool Open(World& world, const DisplayOptions& options);
  static void Close();
  static bool isOpen();
  static Renderer* renderer();

  // Overlays draw after the world, lower order first; returns an id for RemoveOverlay.
  static int AddOverlay(int order, std::function<void(Renderer&)> draw);
  static void RemoveOverlay(int id);

  // Waits until `until`, reading the window's input as it arrives (a plain sleep headless).
  static void IdleUntil(std::chrono::steady_clock::time_point until);

  // The last finished frame (kept only with keepLastFrame), and writing it as PNG.
  static const Image& lastFrame();
  static bool SaveScreenshot(const std::string& path);
  // The frame being drawn, as far as it has been drawn; a headless run that skips drawing
  // draws it first. Empty without a target.
  static Image CaptureFrame();

  // One frame's drawing without the frame hooks (tools and tests).
  static void DrawFrame(World& world);
};

}  // namespace engine
