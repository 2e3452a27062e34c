#include "engine/render/Display.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

struct Overlay {
  int id;
  int order;
  std::function<void(Renderer&)> draw;
};

struct DisplayState {
  std::unique_ptr<Renderer> renderer;
  // The frame hooks check this, so closing never has to reach into a world that may be gone.
  std::shared_ptr<bool> open;
  std::vector<Overlay> overlays;
  int nextOverlay = 1;
  bool keepLastFrame = false;
  Image lastFrame;
  bool minimised = false;
  bool drawEveryFrame = true;
  // A window whose picture has not changed is neither drawn nor presented again; it is
  // redrawn when uncovered and once a second all the same.
  std::uint64_t lastPrint = 0;
  int stillFrames = 0;
  bool exposed = true;
  bool skipPresent = false;
  bool decodeFirstFramesAhead = false;
  // The scene whose first frame an undrawn run has looked ahead at (see the render hook).
  int lookedAhead = 0;
};

constexpr int kRedrawStillEvery = 60;

void DrawContents(World& world, Renderer& renderer);

DisplayState& D() {
  static DisplayState d;
  return d;
}

void PollEvents(World& world) {
  Input::BeginFrame();
  // Headless there is no window, but events pushed by a driver (scripted SDL input) still
  // come through SDL's queue once its event subsystem is up.
  if (!D().renderer) return;
  if (D().renderer->headless() && SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) world.RequestQuit();
    // A minimised window is a paused application, as on a phone sent to the background.
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        D().exposed = true;
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !D().minimised) {
        D().minimised = true;
        world.ApplicationPause(true);
      } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && D().minimised) {
        D().minimised = false;
        world.ApplicationPause(false);
      }
    }
    Input::HandleSdlEvent(e);
  }
}

}  // namespace

bool Display::Open(World& world, const DisplayOptions& options) {
  Close();
  DisplayState& d = D();
  d.renderer = options.headless
                   ? Renderer::CreateHeadless(options.window.width, options.window.height)
                   : Renderer::CreateWindowed(options.window);
  if (!d.renderer) return false;
  TextureCache::SetTarget(d.renderer->width(), d.renderer->height());
  FontLibrary::Shared().FindDefaultAhead();
  d.keepLastFrame = options.keepLastFrame;
  d.drawEveryFrame = options.drawEveryFrame;
  d.decodeFirstFramesAhead = options.decodeFirstFramesAhead;
  d.lookedAhead = 0;
  d.lastFrame = Image();
  d.open = std::make_shared<bool>(true);
  std::weak_ptr<bool> open = d.open;
  world.AddHook(FramePhase::BeginFrame, [open, &world] {
    if (!open.expired()) PollEvents(world);
  });
  world.AddHook(FramePhase::Render, [open, &world] {
    DisplayState& s = D();
    if (open.expired() || !s.renderer) return;
    if (!s.drawEveryFrame) {
      // A scene's first frame is still traced: the pictures it shows are decoded on the
      // workers while the run goes on, ready for the screenshot.
      if (s.decodeFirstFramesAhead && s.lookedAhead != world.activeSceneId()) {
        s.lookedAhead = world.activeSceneId();
        s.renderer->BeginTrace();
        DrawContents(world, *s.renderer);
        s.renderer->EndTrace();
      }
      return;
    }
    s.skipPresent = false;
    if (s.renderer->headless()) {
      DrawFrame(world);
      return;
    }
    s.renderer->BeginFrame();
    s.renderer->BeginTrace();
    DrawContents(world, *s.renderer);
    const std::uint64_t print = s.renderer->EndTrace();
    if (print == s.lastPrint && !s.exposed && s.stillFrames < kRedrawStillEvery) {
      ++s.stillFrames;
      s.skipPresent = true;
      return;
    }
    s.lastPrint = print;
    s.stillFrames = 0;
    s.exposed = false;
    DrawContents(world, *s.renderer);
  });
  world.AddHook(FramePhase::Present, [open] {
    DisplayState& s = D();
    if (open.expired() || !s.renderer || !s.drawEveryFrame || s.skipPresent) return;
    if (s.keepLastFrame) s.lastFrame = s.renderer->Capture();
    s.renderer->Present();
  });
  world.AddHook(FramePhase::Present, [open] {
    if (!open.expired()) TextureCache::EndFrame();
  });
  Log::Info(std::string("Display: ") + (options.headless ? "headless " : "window ") +
            std::to_string(d.renderer->width()) + "x" + std::to_string(d.renderer->height()));
  return true;
}

void Display::Close() {
  DisplayState& d = D();
  d.open.reset();
  d.renderer.reset();
}

bool Display::isOpen() {
  return D().renderer != nullptr;
}
Renderer* Display::renderer() {
  return D().renderer.get();
}

int Display::AddOverlay(int order, std::function<void(Renderer&)> draw) {
  DisplayState& d = D();
  const int id = d.nextOverlay++;
  d.overlays.push_back({id, order, std::move(draw)});
  std::stable_sort(d.overlays.begin(), d.overlays.end(),
                   [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
  return id;
}

void Display::RemoveOverlay(int id) {
  std::erase_if(D().overlays, [id](const Overlay& o) { return o.id == id; });
}

void Display::IdleUntil(std::chrono::steady_clock::time_point until) {
  const bool window = D().renderer && !D().renderer->headless();
  for (;;) {
    if (window) SDL_PumpEvents();  // events queue with the time they were read
    const auto now = std::chrono::steady_clock::now();
    if (now >= until) return;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
        until - now, window ? std::chrono::milliseconds(1) : until - now));
  }
}

const Image& Display::lastFrame() {
  return D().lastFrame;
}

bool Display::SaveScreenshot(const std::string& path) {
  DisplayState& d = D();
  Image shot = d.lastFrame;
  if (shot.empty() && d.renderer) shot = d.renderer->Capture();
  if (shot.empty()) {
    Log::Error("Display: no frame to save to " + path);
    return false;
  }
  if (!shot.SavePng(path)) return false;
  Log::Info("Display: screenshot saved to " + path);
  return true;
}

Image Display::CaptureFrame() {
  DisplayState& d = D();
  if (!d.renderer) return Image();
  if (!d.drawEveryFrame) {
    if (World* world = World::Current()) DrawFrame(*world);
  }
  return d.renderer->Capture();
}

namespace {

void DrawContents(World& world, Renderer& renderer) {
  RenderWorld(world, renderer);
  const std::vector<Overlay> overlays = D().overlays;  // an overlay may remove itself
  for (const Overlay& o : overlays) o.draw(renderer);
}

}  // namespace

void Display::DrawFrame(World& world) {
  DisplayState& d = D();
  if (!d.renderer) return;
  d.renderer->BeginFrame();
  // A traced pass first asks for the pictures not decoded yet, all at once on the workers;
  // the drawing then waits for them, so no frame shows a panel without its art.
  d.renderer->BeginTrace();
  DrawContents(world, *d.renderer);
  d.renderer->EndTrace();
  DrawContents(world, *d.renderer);
}

}  // namespace engine
