#include "engine/render/Renderer.h"

#include <SDL_ttf.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

Uint8 Channel(float v) {
  return Color::Byte(v);
}

SDL_FRect ToSdl(Rect r) {
  return {r.x, r.y, r.width, r.height};
}

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateWindowed(const WindowOptions& options) {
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
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, rflags);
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
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  r->PublishSize();
  return r;
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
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
  r->width_ = width;
  r->height_ = height;
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  r->PublishSize();
  return r;
}

Renderer::~Renderer() {
  // Destroying the SDL renderer frees every texture made with it.
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

void Renderer::PublishSize() {
  int ww = width_, wh = height_;
  if (window_) {
    SDL_GetRendererOutputSize(sdl_, &width_, &height_);
    SDL_GetWindowSize(window_, &ww, &wh);
  }
  Screen::SetSize(width_, height_);
  Input::SetDisplayMetrics(ww, wh, width_, height_);
}

void Renderer::BeginFrame() {
  ++frame_;
  PublishSize();
  if (frame_ % 60 == 0) {
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (frame_ - it->second.lastFrame > kTextureKeepFrames) {
        SDL_DestroyTexture(it->second.sdl);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void Renderer::Clear(Color color) {
  SDL_SetRenderDrawColor(sdl_, Channel(color.r), Channel(color.g), Channel(color.b),
                         Channel(color.a));
  SDL_RenderClear(sdl_);
}

SDL_Texture* Renderer::Upload(const Texture& texture) {
  if (texture.width() <= 0 || texture.height() <= 0) return nullptr;
  CachedTexture& c = textures_[texture.id()];
  c.lastFrame = frame_;
  if (c.sdl && c.version == texture.version() && c.width == texture.width() &&
      c.height == texture.height())
    return c.sdl;
  if (c.sdl && (c.width != texture.width() || c.height != texture.height())) {
    SDL_DestroyTexture(c.sdl);
    c.sdl = nullptr;
  }
  if (!c.sdl) {
    // The target's own format: blits then take SDL's fast same-format paths.
    c.sdl = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              texture.width(), texture.height());
    if (!c.sdl) {
      Log::Error(std::string("Renderer: cannot create texture: ") + SDL_GetError());
      textures_.erase(texture.id());
      return nullptr;
    }
    SDL_SetTextureBlendMode(c.sdl, SDL_BLENDMODE_BLEND);
    c.width = texture.width();
    c.height = texture.height();
  }
  std::vector<std::uint8_t> argb(texture.image().rgba.size());
  SDL_ConvertPixels(texture.width(), texture.height(), SDL_PIXELFORMAT_RGBA32,
                    texture.image().rgba.data(), texture.width() * 4, SDL_PIXELFORMAT_ARGB8888,
                    argb.data(), texture.width() * 4);
  SDL_UpdateTexture(c.sdl, nullptr, argb.data(), texture.width() * 4);
  c.version = texture.version();
  const auto& rgba = texture.image().rgba;
  c.opaque = true;
  for (std::size_t i = 3; i < rgba.size() && c.opaque; i += 4) c.opaque = rgba[i] == 255;
  return c.sdl;
}

void Renderer::DrawTexture(const Texture& texture, Rect src, Rect dst, float angleDegrees,
                           Vec2 pivot, bool flipX, bool flipY, Color tint) {
  SDL_Texture* t = Upload(texture);
  if (!t || dst.width <= 0 || dst.height <= 0) return;
  SDL_SetTextureColorMod(t, Channel(tint.r), Channel(tint.g), Channel(tint.b));
  SDL_SetTextureAlphaMod(t, Channel(tint.a));
  // An opaque picture drawn at full alpha is copied: the software target skips the blend.
  const bool copy = textures_[texture.id()].opaque && Channel(tint.a) == 255;
  SDL_SetTextureBlendMode(t, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_Rect s{0, 0, texture.width(), texture.height()};
  if (src.width > 0 && src.height > 0)
    s = {static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width),
         static_cast<int>(src.height)};
  const SDL_FRect d = ToSdl(dst);
  const SDL_FPoint center{pivot.x, pivot.y};
  int flip = SDL_FLIP_NONE;
  if (flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (flipY) flip |= SDL_FLIP_VERTICAL;
  if (angleDegrees == 0 && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(sdl_, t, &s, &d);
    return;
  }
  SDL_RenderCopyExF(sdl_, t, &s, &d, angleDegrees, &center, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::FillRect(Rect dst, Color color) {
  SDL_SetRenderDrawColor(sdl_, Channel(color.r), Channel(color.g), Channel(color.b),
                         Channel(color.a));
  const SDL_FRect d = ToSdl(dst);
  SDL_RenderFillRectF(sdl_, &d);
}

void Renderer::DropGlyphs() {
  for (auto& [key, g] : glyphs_) SDL_DestroyTexture(g.sdl);
  glyphs_.clear();
}

SDL_Texture* Renderer::Glyph(int pixelSize, char32_t cp, int* w, int* h, int* offsetX) {
  if (glyphGeneration_ != fonts_->generation()) {
    DropGlyphs();
    glyphGeneration_ = fonts_->generation();
  }
  const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | cp;
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) {
    CachedGlyph g;
    TTF_Font* font = fonts_->Get(pixelSize);
    SDL_Surface* s =
        font ? TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
    if (s) {
      int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
      TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv);
      g.sdl = SDL_CreateTextureFromSurface(sdl_, s);
      g.width = s->w;
      g.height = s->h;
      g.offsetX = std::min(0, minx);
      SDL_FreeSurface(s);
      if (g.sdl) SDL_SetTextureBlendMode(g.sdl, SDL_BLENDMODE_BLEND);
    }
    it = glyphs_.emplace(key, g).first;  // a failed glyph is remembered as empty
  }
  *w = it->second.width;
  *h = it->second.height;
  *offsetX = it->second.offsetX;
  return it->second.sdl;
}

void Renderer::DrawText(const TextLayout& layout, Vec2 origin, float scale, float alpha) {
  for (const PlacedGlyph& g : layout.glyphs) {
    if (g.codepoint == U' ') continue;
    int w = 0, h = 0, ox = 0;
    SDL_Texture* t = Glyph(layout.pixelSize, g.codepoint, &w, &h, &ox);
    if (!t) continue;
    SDL_SetTextureColorMod(t, Channel(g.color.r), Channel(g.color.g), Channel(g.color.b));
    SDL_SetTextureAlphaMod(t, Channel(g.color.a * alpha));
    const SDL_FRect d{origin.x + (g.x + static_cast<float>(ox)) * scale, origin.y + g.y * scale,
                      static_cast<float>(w) * scale, static_cast<float>(h) * scale};
    SDL_RenderCopyF(sdl_, t, nullptr, &d);
  }
}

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
  SDL_RenderPresent(sdl_);
}

}  // namespace engine
