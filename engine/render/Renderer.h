#pragma once
// One drawing path for both targets: an SDL window, or (headless) an SDL software renderer
// drawing into a memory surface, so tests and CI get real pixels without a display. A window on
// a machine without a graphics device is drawn like the headless target and copied to it.
// Coordinates here are screen pixels with the origin at the top-left.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/PixelBlit.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace engine {

class FontLibrary;

// How the headless target puts pixels down. Direct draws straight into its memory (fast);
// SdlBlits leaves every draw to SDL's software renderer, the reference Direct is checked against.
enum class HeadlessDrawing { Direct, SdlBlits };

struct WindowOptions {
  std::string title = "VellumKeys";
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool vsync = true;
};

class Renderer {
 public:
  // Null (logged) when no window can be opened.
  static std::unique_ptr<Renderer> CreateWindowed(const WindowOptions& options);
  static std::unique_ptr<Renderer> CreateHeadless(
      int width, int height, HeadlessDrawing drawing = HeadlessDrawing::Direct);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool headless() const { return window_ == nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  SDL_Window* window() const { return window_; }
  FontLibrary& fonts() { return *fonts_; }

  // Picks up a window resize (and publishes the size to Screen and Input); call once per
  // frame before drawing.
  void BeginFrame();
  void Clear(Color color);
  // src in texture pixels from the top-left (empty = whole texture); dst in screen pixels.
  // Rotates clockwise by angleDegrees about `pivot` (relative to dst's top-left).
  // Tint channels are clamped to 0..1.
  void DrawTexture(const Texture& texture, Rect src, Rect dst, float angleDegrees = 0,
                   Vec2 pivot = {}, bool flipX = false, bool flipY = false,
                   Color tint = Color::White());
  void FillRect(Rect dst, Color color);
  // Draws a laid-out text with its top-left at `origin`, scaled by `scale`, alpha-multiplied;
  // with `clip` (screen pixels from the top-left) nothing of it shows outside that rectangle.
  void DrawText(const TextLayout& layout, Vec2 origin, float scale = 1, float alpha = 1,
                const Rect* clip = nullptr);
  // While tracing, the draw calls above draw nothing: they only add what they would draw to a
  // fingerprint, so a frame that would look like the last one need not be drawn at all.
  // A traced picture that is not decoded yet is asked for, so the real pass finds it under way.
  void BeginTrace();
  std::uint64_t EndTrace();
  bool tracing() const { return tracing_; }
  // What has been drawn so far this frame.
  Image Capture();
  void Present();

  // Textures not drawn for this many frames are dropped from video memory.
  static constexpr std::uint64_t kTextureKeepFrames = 300;
  size_t cachedTextureCount() const { return textures_.size(); }

 private:
  Renderer() = default;
  // Tells Screen and Input the current drawing size.
  void PublishSize();
  // Drawing on the CPU for a window: the memory surface follows the window's size.
  bool FitSurfaceToWindow();
  struct CachedTexture {
    SDL_Texture* sdl = nullptr;
    std::uint64_t version = 0;     // of the pixels below
    std::uint64_t sdlVersion = 0;  // of the pixels in `sdl`
    int width = 0, height = 0;
    std::uint64_t lastFrame = 0;
    bool opaque = false;  // no pixel with alpha below 1: drawn untinted, it needs no blending
    std::weak_ptr<const Texture> owner;
    bool shared = false;    // owner was set: its expiry means the texture is gone
    bool onlyCopy = false;  // the texture dropped its CPU pixels: keep these while it lives
    std::vector<std::uint32_t> argb;  // drawing directly only
    std::vector<PixelRowSpan> rows;   // visible part of each row of `argb`
  };
  struct CachedGlyph {
    SDL_Texture* sdl = nullptr;
    int width = 0, height = 0, offsetX = 0;
    std::vector<std::uint32_t> argb;  // drawing directly only
    std::vector<PixelRowSpan> rows;
  };

  // The texture's pixels as this target draws them, brought up to date; null when empty.
  CachedTexture* Cached(const Texture& texture);
  // The SDL copy of a cached texture (made on demand when drawing directly).
  SDL_Texture* SdlTexture(CachedTexture& c);
  const CachedGlyph* Glyph(int pixelSize, char32_t cp);
  void DropGlyphs();
  PixelTarget Target() const;

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  FontLibrary* fonts_ = nullptr;
  int width_ = 0, height_ = 0;
  void Trace(const void* data, std::size_t size);
  template <typename T>
  void Trace(const T& value) {
    Trace(&value, sizeof value);
  }
  bool tracing_ = false;
  std::uint64_t trace_ = 0;
  bool direct_ = false;    // drawing into surface_ without SDL
  bool toWindow_ = false;  // surface_ is copied to the window at Present
  std::uint64_t frame_ = 0;
  std::unordered_map<std::uint64_t, CachedTexture> textures_;
  std::unordered_map<std::uint64_t, CachedGlyph> glyphs_;
  std::uint64_t glyphGeneration_ = 0;
};

}  // namespace engine
