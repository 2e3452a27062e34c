#pragma once
// Opens the game font at the sizes labels ask for. The default face is Noto Sans (it covers
// Vietnamese), found through fontconfig; SetFontPath overrides it from the settings.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLookup;

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The one the renderer and the UI measure with.
  static FontLibrary& Shared();

  // Empty path goes back to the fontconfig choice. A path that does not open is logged and
  // the default face is used instead.
  void SetFontPath(const std::string& path);
  // The file in use (resolved on first need).
  const std::string& FontPath();
  static std::string FindDefaultFontPath();
  // Starts looking the default face up on a picture worker, so the first label need not wait
  // for fontconfig to read its configuration.
  void FindDefaultAhead();

  // Null (logged once) when no font can be opened. Sizes are clamped to 1..512 pixels.
  TTF_Font* Get(int pixelSize);
  // Bumps whenever fonts are reopened, so glyph caches know to drop their textures.
  std::uint64_t generation() const { return generation_; }

 private:
  void CloseAll();
  std::string DefaultFontPath();

  std::string override_;
  std::string path_;
  bool resolved_ = false;
  bool warned_ = false;
  std::shared_ptr<FontLookup> ahead_;  // the default face, looked up on a worker
  std::map<int, TTF_Font*> fonts_;
  std::uint64_t generation_ = 1;
};

}  // namespace engine
