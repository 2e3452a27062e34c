/*
 * Draws textures, rectangles and text into a window or an in-memory surface. CreateWindowed and
 * CreateHeadless choose the route: SDL's renderer, or direct_ drawing, where PixelBlit writes
 * straight into surface_ and SDL is left with rotated pictures and Capture. A frame runs from
 * BeginFrame, which updates the size and sweeps old textures, through the draws to Present.
 * Between BeginTrace and EndTrace the same draw calls paint nothing and hash their arguments
 * instead. Pictures and glyphs are converted once and kept in textures_ and glyphs_, as ARGB
 * memory for direct drawing and as SDL textures otherwise or on demand.
 */
#include "engine/render/Renderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GpuDevice.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

Uint8 Channel(float v) {
  return Color::Byte(v);
}

SDL_FRect ToSdl(Rect r) {
  return {r.x, r.y, r.width, r.height};
}

// A coordinate as whole pixels, truncated as SDL's software renderer does. Kept far inside the
// int range (a stray huge or NaN value lands off-screen instead of overflowing).
int Whole(float v) {
  constexpr float kFar = 1 << 28;
  // NaN fails both comparisons and takes the last branch. With this bound a position plus a size
  // is at most 2^29, so the blitter's `x + w` cannot overflow an int.
  return v > -kFar && v < kFar ? static_cast<int>(v) : v >= kFar ? 1 << 28 : -(1 << 28);
}

// A float rectangle as whole pixels, at least one pixel each way, as SDL takes it.
PixelRect ToPixels(Rect r) {
  // For example x = 10.9 with width 0.4 becomes column 10, one pixel wide.
  return {Whole(r.x), Whole(r.y), std::max(Whole(r.width), 1), std::max(Whole(r.height), 1)};
}

PixelTint TintOf(Color c, float alpha = 1) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * alpha)};
}

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateWindowed(const WindowOptions& options) {
  // SDL counts these inits, so every later way out has to match this one with a quit: the failures
  // below do it themselves, and once a Renderer holds the window its destructor does.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Renderer: no video: ") + SDL_GetError());
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, flags);
  if (!window) {
    Log::Error(std::string("Renderer: cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // No graphics device: GL would be emulated on the CPU, at a high cost in memory. Draw as the
  // headless target does and copy each frame to the window, unless the player picked a renderer.
  if (!HasGpuDevice() && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's surface without GL too
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = window;
    r->toWindow_ = true;
    r->direct_ = true;
    r->fonts_ = &FontLibrary::Shared();
    if (!r->FitSurfaceToWindow()) {
      Log::Error(std::string("Renderer: no surface for the window: ") + SDL_GetError());
      return nullptr;  // the renderer's end closes the window
    }
    Log::Info("Renderer: no graphics device, drawing on the CPU");
    r->PublishSize();
    return r;
  }
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, rflags);
  // The second try accepts SDL's software renderer and drops the vsync request.
  if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl) {
    Log::Error(std::string("Renderer: no renderer for the window: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  r->window_ = window;
  r->sdl_ = sdl;
  r->fonts_ = &FontLibrary::Shared();
  // SDL's default for fills is to overwrite; FillRect needs its alpha to count.
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  r->PublishSize();
  return r;
}

// Makes a renderer without a window: SDL's software renderer is bound to a surface, and both are
// kept even for Direct, because rotated draws and Capture still go through SDL into that same
// memory.
std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height, HeadlessDrawing drawing) {
  if (width <= 0 || height <= 0) {
    Log::Error("Renderer: refused headless size " + std::to_string(width) + "x" +
               std::to_string(height));
    return nullptr;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!sdl) {
    Log::Error(std::string("Renderer: no software renderer: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  r->surface_ = surface;
  r->sdl_ = sdl;
  r->fonts_ = &FontLibrary::Shared();
  // With no window to ask, PublishSize passes these two on as they are, so they must be set before
  // it runs.
  r->width_ = width;
  r->height_ = height;
  r->direct_ = drawing == HeadlessDrawing::Direct;
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  r->PublishSize();
  return r;
}

Renderer::~Renderer() {
  // Destroying the SDL renderer frees every texture made with it.
  if (sdl_) SDL_DestroyRenderer(sdl_);
  // Freed after the SDL renderer, which draws into this surface.
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

// Makes surface_ and its software renderer match the window's size. The result says whether there
// is a surface to draw on, not whether the size changed, so false can come only before the first
// one exists.
bool Renderer::FitSurfaceToWindow() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // A window without area, or a failed allocation below, leaves the old surface in use.
  if (w <= 0 || h <= 0) return surface_ != nullptr;
  if (surface_ && surface_->w == w && surface_->h == h) return true;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!sdl) {
    if (surface) SDL_FreeSurface(surface);
    return surface_ != nullptr;  // keep drawing at the old size
  }
  // SDL's textures go with the renderer that made them; they are made again on demand.
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
  // These pointers died with the old renderer. The ARGB copies stay, so direct drawing goes on
  // without converting anything again, and SdlTexture rebuilds its texture when a rotated draw
  // asks for it.
  for (auto& [id, c] : textures_) c.sdl = nullptr;
  for (auto& [key, g] : glyphs_) g.sdl = nullptr;
  surface_ = surface;
  sdl_ = sdl;
  width_ = w;
  height_ = h;
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  // Makes the blit in Present copy pixels as they are; a surface with alpha would otherwise be
  // blended over the window's old contents.
  SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
  return true;
}

// Publishes the drawing size in pixels to Screen, and to Input together with the window's own
// size. On a high-DPI display the two differ, for example an 800x600 window with 1600x1200 pixels
// of output; headless and CPU-drawn windows use one size for both.
void Renderer::PublishSize() {
  int ww = width_, wh = height_;
  if (toWindow_) {
    FitSurfaceToWindow();
    ww = width_;
    wh = height_;
  } else if (window_) {
    SDL_GetRendererOutputSize(sdl_, &width_, &height_);
    SDL_GetWindowSize(window_, &ww, &wh);
  }
  Screen::SetSize(width_, height_);
  Input::SetDisplayMetrics(ww, wh, width_, height_);
}

void Renderer::BeginFrame() {
  ++frame_;
  PublishSize();
  // The sweep runs once in 60 frames, so an unused entry can outlive kTextureKeepFrames by up to
  // 59 frames. An evicted picture that is drawn again is rebuilt by Cached.
  if (frame_ % 60 == 0) {
    for (auto it = textures_.begin(); it != textures_.end();) {
      const CachedTexture& c = it->second;
      // Gone with its texture; or unused a while, unless this is the only copy of its pixels.
      if ((c.shared && c.owner.expired()) ||
          (!c.onlyCopy && frame_ - c.lastFrame > kTextureKeepFrames)) {
        if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

// Built afresh for each draw, because FitSurfaceToWindow may replace surface_. SDL's pitch is in
// bytes and PixelTarget's in pixels, hence the division by 4.
PixelTarget Renderer::Target() const {
  return {static_cast<std::uint32_t*>(surface_->pixels), surface_->w, surface_->h,
          surface_->pitch / 4};
}

// Starts from a fixed value and mixes in the size, so equal calls at equal size give equal results
// and a resize changes them.
void Renderer::BeginTrace() {
  tracing_ = true;
  trace_ = 1469598103934665603ull;
  Trace(width_);
  Trace(height_);
}

std::uint64_t Renderer::EndTrace() {
  tracing_ = false;
  return trace_;
}

void Renderer::Trace(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  // Multiplying after each byte makes the order of the bytes count; the unsigned product simply
  // wraps.
  for (std::size_t i = 0; i < size; ++i) trace_ = (trace_ ^ bytes[i]) * 1099511628211ull;
}

void Renderer::Clear(Color color) {
  if (tracing_) {
    Trace(color);
    return;
  }
  if (direct_) {
    // Blending is off, so the target takes the colour's alpha as well, as SDL_RenderClear does.
    FillPixels(Target(), {0, 0, width_, height_}, TintOf(color), false);
    return;
  }
  SDL_SetRenderDrawColor(sdl_, Channel(color.r), Channel(color.g), Channel(color.b),
                         Channel(color.a));
  SDL_RenderClear(sdl_);
}

// Finds or builds the converted copy of a texture, keyed by its id. An entry is reused only while
// both version and size match. Null means the texture has no area or SDL could not make one for
// it.
Renderer::CachedTexture* Renderer::Cached(const Texture& texture) {
  if (texture.pixelWidth() <= 0 || texture.pixelHeight() <= 0) return nullptr;
  CachedTexture& c = textures_[texture.id()];
  // Stamped before the early return, so a picture that is merely reused also counts as used in
  // BeginFrame's sweep.
  c.lastFrame = frame_;
  const bool sized = c.width == texture.pixelWidth() && c.height == texture.pixelHeight();
  if (c.version == texture.version() && sized) return &c;
  // An SDL texture cannot change size, so it is replaced; with the same size it is kept and its
  // pixels are updated in place.
  if (c.sdl && !sized) {
    SDL_DestroyTexture(c.sdl);
    c.sdl = nullptr;
  }
  const Image& pixels = texture.image();
  c.width = pixels.width;
  c.height = pixels.height;
  c.version = texture.version();
  c.owner = texture.weak_from_this();
  // Records whether a shared_ptr owned the texture at this moment. Without it, a texture not held
  // that way would look expired at the first sweep.
  c.shared = !c.owner.expired();
  // The target's own format: blits then take the fast same-format paths.
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(c.width) * c.height);
  // RGBA32 names the byte order in memory and ARGB8888 a 32-bit word, so the conversion is right
  // on either endianness.
  SDL_ConvertPixels(c.width, c.height, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), c.width * 4,
                    SDL_PIXELFORMAT_ARGB8888, argb.data(), c.width * 4);
  const auto& rgba = pixels.rgba;
  c.opaque = true;
  // Alpha is every fourth byte, starting at index 3; the scan stops at the first one below 255.
  for (std::size_t i = 3; i < rgba.size() && c.opaque; i += 4) c.opaque = rgba[i] == 255;
  if (direct_) {
    // The spans have to be taken before the move below empties `argb`.
    c.rows = VisibleRowSpans(argb.data(), c.width, c.height);
    c.argb = std::move(argb);
  } else {
    if (!SdlTexture(c)) return nullptr;
    SDL_UpdateTexture(c.sdl, nullptr, argb.data(), c.width * 4);
    c.sdlVersion = c.version;
  }
  // A picture from a file is now held here; its CPU copy can go (it is read again if needed).
  c.onlyCopy = texture.ReleasePixels();
  return &c;
}

// Gives the SDL texture for a cached picture, making it when absent. In direct mode only rotated
// draws need it, so it is filled here from c.argb; otherwise Cached does the upload.
SDL_Texture* Renderer::SdlTexture(CachedTexture& c) {
  if (!c.sdl) {
    c.sdl = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.width,
                              c.height);
    if (!c.sdl) {
      Log::Error(std::string("Renderer: cannot create texture: ") + SDL_GetError());
      return nullptr;
    }
    // The new texture is still blank. After a window resize sdlVersion would still equal the
    // picture's version, and the upload below would be skipped.
    c.sdlVersion = 0;
  }
  if (direct_ && c.sdlVersion != c.version) {
    SDL_UpdateTexture(c.sdl, nullptr, c.argb.data(), c.width * 4);
    c.sdlVersion = c.version;
  }
  return c.sdl;
}

void Renderer::DrawTexture(const Texture& texture, Rect src, Rect dst, float angleDegrees,
                           Vec2 pivot, bool flipX, bool flipY, Color tint) {
  if (tracing_) {
    // The look-ahead: every picture this frame draws is asked for before any draw waits.
    texture.RequestDecode();
    Trace(texture.id());
    // The version makes the hash change when the pixels do, even if the picture is drawn in the
    // same place.
    Trace(texture.version());
    Trace(src);
    Trace(dst);
    Trace(angleDegrees);
    Trace(pivot);
    Trace(flipX);
    Trace(flipY);
    Trace(tint);
    return;
  }
  CachedTexture* c = Cached(texture);
  // Written as a negated test so that a NaN size is refused too.
  if (!c || !(dst.width > 0 && dst.height > 0)) return;
  // An opaque picture drawn at full alpha is copied: the software target skips the blend.
  const bool copy = c->opaque && Channel(tint.a) == 255;
  // A `src` without area means the whole picture.
  SDL_Rect s{0, 0, c->width, c->height};
  if (src.width > 0 && src.height > 0) {
    // Rects are in the picture's own pixels; a shrunk one holds fewer.
    const float kx = static_cast<float>(c->width) / texture.width();
    const float ky = static_cast<float>(c->height) / texture.height();
    // A 512-wide picture held at 256 has kx = 0.5, so a `src` with x 64 and width 128 becomes x 32
    // and width 64.
    if (kx != 1 || ky != 1) src = {src.x * kx, src.y * ky, src.width * kx, src.height * ky};
    s = {static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width),
         static_cast<int>(src.height)};
  }
  // BlitPixels handles scaling and flips but not rotation; rotated pictures go on to SDL below.
  if (direct_ && angleDegrees == 0) {
    const PixelSource from{c->argb.data(), c->width,  c->height,
                           c->width,       c->opaque, c->rows.data()};
    BlitPixels(Target(), from, {s.x, s.y, s.w, s.h}, ToPixels(dst), flipX, flipY, TintOf(tint),
               !copy);
    return;
  }
  SDL_Texture* t = SdlTexture(*c);
  if (!t) return;
  // These settings stay on the texture, which draws with different tints share, so each draw sets
  // all of them.
  SDL_SetTextureColorMod(t, Channel(tint.r), Channel(tint.g), Channel(tint.b));
  SDL_SetTextureAlphaMod(t, Channel(tint.a));
  SDL_SetTextureBlendMode(t, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_FRect d = ToSdl(dst);
  // SDL measures this point from the top-left corner of `dst`, not of the target.
  const SDL_FPoint center{pivot.x, pivot.y};
  int flip = SDL_FLIP_NONE;
  if (flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (flipY) flip |= SDL_FLIP_VERTICAL;
  if (angleDegrees == 0 && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(sdl_, t, &s, &d);
  } else {
    SDL_RenderCopyExF(sdl_, t, &s, &d, angleDegrees, &center, static_cast<SDL_RendererFlip>(flip));
  }
  // Direct drawing goes on in the same memory: SDL's queued work has to land first.
  if (direct_) SDL_RenderFlush(sdl_);
}

void Renderer::FillRect(Rect dst, Color color) {
  if (tracing_) {
    Trace(dst);
    Trace(color);
    return;
  }
  if (direct_) {
    FillPixels(Target(), ToPixels(dst), TintOf(color), true);
    return;
  }
  SDL_SetRenderDrawColor(sdl_, Channel(color.r), Channel(color.g), Channel(color.b),
                         Channel(color.a));
  const SDL_FRect d = ToSdl(dst);
  SDL_RenderFillRectF(sdl_, &d);
}

void Renderer::DropGlyphs() {
  for (auto& [key, g] : glyphs_)
    if (g.sdl) SDL_DestroyTexture(g.sdl);
  glyphs_.clear();
}

// Returns the cached image of one character at one pixel size, rendering it on first use. A new
// font generation empties the cache first, so a pointer from an earlier call must not be kept.
const Renderer::CachedGlyph* Renderer::Glyph(int pixelSize, char32_t cp) {
  if (glyphGeneration_ != fonts_->generation()) {
    DropGlyphs();
    glyphGeneration_ = fonts_->generation();
  }
  // The size fills the upper 32 bits and the code point the lower 32: size 16 with code point 65
  // gives 16 * 2^32 + 65, so no two pairs share a key.
  const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | cp;
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) {
    CachedGlyph g;
    TTF_Font* font = fonts_->Get(pixelSize);
    // Rendered in white, because tinting multiplies: one cached image then serves every text
    // colour.
    SDL_Surface* rendered =
        font ? TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
    SDL_Surface* s =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (s) {
      int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
      TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv);
      g.width = s->w;
      g.height = s->h;
      // Only an overhang left of the pen shifts the image: minx -2 gives -2, minx 3 gives 0.
      g.offsetX = std::min(0, minx);
      if (direct_) {
        g.argb.resize(static_cast<std::size_t>(s->w) * s->h);
        // Copied row by row, since a surface's rows may be padded while `argb` is packed.
        for (int y = 0; y < s->h; ++y)
          std::memcpy(&g.argb[static_cast<std::size_t>(y) * s->w],
                      static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch, s->w * 4);
        g.rows = VisibleRowSpans(g.argb.data(), g.width, g.height);
      } else {
        g.sdl = SDL_CreateTextureFromSurface(sdl_, s);
        if (g.sdl) SDL_SetTextureBlendMode(g.sdl, SDL_BLENDMODE_BLEND);
      }
      SDL_FreeSurface(s);
    }
    it = glyphs_.emplace(key, std::move(g)).first;  // a failed glyph is remembered as empty
  }
  return &it->second;
}

void Renderer::DrawText(const TextLayout& layout, Vec2 origin, float scale, float alpha,
                        const Rect* clip) {
  if (tracing_) {
    Trace(origin);
    Trace(scale);
    Trace(alpha);
    if (clip) Trace(*clip);
    Trace(layout.pixelSize);
    for (const PlacedGlyph& pg : layout.glyphs) {
      Trace(pg.codepoint);
      Trace(pg.x);
      Trace(pg.y);
      Trace(pg.color);
    }
    return;
  }
  PixelTarget target = direct_ ? Target() : PixelTarget{};
  // Glyphs are cut at the clip's edges: drawn direct, into the part of the target inside it.
  int clipX = 0, clipY = 0;
  if (clip) {
    // The near edges round down and the far ones up, so pixels partly inside count: a clip from
    // 10.4 to 20.2 covers columns 10 to 20. Using x0 and y0 as the lower limits keeps std::clamp's
    // bounds in order when the clip lies outside the target.
    const int x0 = std::clamp(Whole(clip->x), 0, width_);
    const int y0 = std::clamp(Whole(clip->y), 0, height_);
    const int x1 = std::clamp(Whole(std::ceil(clip->xMax())), x0, width_);
    const int y1 = std::clamp(Whole(std::ceil(clip->yMax())), y0, height_);
    if (x1 <= x0 || y1 <= y0) return;
    if (direct_) {
      // The target now begins at the clip's corner but keeps its full pitch, so BlitPixels'
      // ordinary clipping to the target cuts the glyphs at the clip.
      target.pixels += static_cast<std::ptrdiff_t>(y0) * target.pitch + x0;
      target.width = x1 - x0;
      target.height = y1 - y0;
      clipX = x0;
      clipY = y0;
    } else {
      const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
      SDL_RenderSetClipRect(sdl_, &r);
    }
  }
  for (const PlacedGlyph& pg : layout.glyphs) {
    if (pg.codepoint == U' ') continue;
    const CachedGlyph* g = Glyph(layout.pixelSize, pg.codepoint);
    // Glyphs that could not be rendered have neither form and are skipped.
    if (!g->sdl && g->argb.empty()) continue;
    // The overhang scales with the text: origin 100, pg.x 10, offset -2 and scale 2 give x = 100 +
    // 8 * 2 = 116.
    const SDL_FRect d{origin.x + (pg.x + static_cast<float>(g->offsetX)) * scale,
                      origin.y + pg.y * scale, static_cast<float>(g->width) * scale,
                      static_cast<float>(g->height) * scale};
    if (direct_) {
      const PixelSource from{g->argb.data(), g->width, g->height, g->width, false, g->rows.data()};
      PixelRect to = ToPixels({d.x, d.y, d.w, d.h});
      // Shifted after rounding to whole pixels, so a glyph lands on the same pixels with a clip as
      // without one.
      to.x -= clipX;
      to.y -= clipY;
      BlitPixels(target, from, {0, 0, g->width, g->height}, to, false, false,
                 TintOf(pg.color, alpha), true);
      continue;
    }
    SDL_SetTextureColorMod(g->sdl, Channel(pg.color.r), Channel(pg.color.g), Channel(pg.color.b));
    SDL_SetTextureAlphaMod(g->sdl, Channel(pg.color.a * alpha));
    SDL_RenderCopyF(sdl_, g->sdl, nullptr, &d);
  }
  // The clip stays set on the SDL renderer and would cut later draws if left there.
  if (clip && !direct_) SDL_RenderSetClipRect(sdl_, nullptr);
}

// Reads the target back as RGBA bytes, the layout Image holds. Direct drawing is included, since
// the software renderer reads the same surface; a failed read gives an empty Image.
Image Renderer::Capture() {
  Image img;
  img.width = width_;
  img.height = height_;
  img.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
  if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), width_ * 4) !=
      0) {
    Log::Error(std::string("Renderer: cannot read the screen: ") + SDL_GetError());
    return Image();
  }
  return img;
}

void Renderer::Present() {
  if (toWindow_) {
    // Fetched for each frame, because SDL invalidates a window's surface when the window is
    // resized.
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (shown && SDL_BlitSurface(surface_, nullptr, shown, nullptr) == 0)
      SDL_UpdateWindowSurface(window_);
    return;
  }
  SDL_RenderPresent(sdl_);
}

}  // namespace engine
