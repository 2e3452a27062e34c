#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {

FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) Log::Error(std::string("Fonts: TTF_Init failed: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  CloseAll();
  TTF_Quit();
}

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library;
  return library;
}

void FontLibrary::CloseAll() {
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  ++generation_;
}

void FontLibrary::SetFontPath(const std::string& path) {
  override_ = path;
  resolved_ = false;
  warned_ = false;
  CloseAll();
}

std::string FontLibrary::FindDefaultFontPath() {
  std::string found;
  if (FcInit()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans:lang=vi"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
      found = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcFini();  // only this lookup uses fontconfig; keeping its cache would look like a leak
  }
  const std::string debian = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
  if (found.empty() && Paths::FileExists(debian)) found = debian;
  return found;
}

const std::string& FontLibrary::FontPath() {
  if (!resolved_) {
    resolved_ = true;
    path_.clear();
    if (!override_.empty()) {
      if (Paths::FileExists(override_)) {
        path_ = override_;
      } else {
        Log::Warning("Fonts: font file " + override_ + " not found, using the default font");
      }
    }
    if (path_.empty()) path_ = FindDefaultFontPath();
  }
  return path_;
}

TTF_Font* FontLibrary::Get(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  const std::string& path = FontPath();
  TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
  if (!font && !override_.empty() && path == override_) {
    // The override exists but is no font: fall back rather than draw nothing.
    Log::Warning("Fonts: cannot open " + path + ", using the default font");
    path_ = FindDefaultFontPath();
    font = path_.empty() ? nullptr : TTF_OpenFont(path_.c_str(), pixelSize);
  }
  if (!font) {
    if (!warned_) Log::Error("Fonts: no usable font (" + path_ + "): " + TTF_GetError());
    warned_ = true;
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_[pixelSize] = font;
  return font;
}

}  // namespace engine
