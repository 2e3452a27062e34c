/*
 * Resolves which font file to use and keeps one open font per pixel size. Get asks FontPath for
 * the file, which prefers the override and otherwise takes the default face, from the lookup
 * started ahead if there is one. FontLookup makes the worker and the label's thread share a single
 * search, guarded by its own mutex. The library's other members have no lock, so the calls that
 * touch them belong on one thread.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/PictureWorkers.h"

namespace engine {

// The default face's lookup: a worker runs it, unless the first label gets there before any
// worker has begun and runs it on its own thread instead of waiting.
class FontLookup {
 public:
  // Claims the lookup by moving Queued to Running under the lock, so whichever thread comes second
  // returns at once and the search runs once.
  void RunIfQueued() {
    {
      std::lock_guard lock(mutex_);
      if (state_ != State::Queued) return;
      state_ = State::Running;
    }
    // Searched with the mutex released, so another caller can see Running and go on to wait
    // instead of blocking here.
    std::string found = FontLibrary::FindDefaultFontPath();
    {
      std::lock_guard lock(mutex_);
      path_ = std::move(found);
      state_ = State::Done;
    }
    done_.notify_all();
  }

  // Runs the search here if nobody has begun it, otherwise waits for the thread that did. Later
  // calls find Done and return the stored path.
  std::string Take() {
    RunIfQueued();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return state_ == State::Done; });
    return path_;
  }

 private:
  enum class State { Queued, Running, Done };
  std::mutex mutex_;
  std::condition_variable done_;
  State state_ = State::Queued;
  std::string path_;
};

FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) Log::Error(std::string("Fonts: TTF_Init failed: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // The fonts must be closed while SDL_ttf is still up, so this comes before TTF_Quit.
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
  // fontconfig is set up and torn down around each lookup; two at once would share that.
  static std::mutex lookups;
  std::lock_guard lock(lookups);
  std::string found;
  if (FcInit()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans:lang=vi"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    // The string belongs to the matched pattern, so it is copied before the pattern is destroyed.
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

void FontLibrary::FindDefaultAhead() {
  if (ahead_ || (resolved_ && !path_.empty())) return;
  ahead_ = std::make_shared<FontLookup>();
  // The worker holds only a weak reference: a lookup still queued when its library is gone is
  // skipped.
  PictureWorkers::Run([weak = std::weak_ptr<FontLookup>(ahead_)] {
    if (auto lookup = weak.lock()) lookup->RunIfQueued();
  });
}

std::string FontLibrary::DefaultFontPath() {
  return ahead_ ? ahead_->Take() : FindDefaultFontPath();
}

const std::string& FontLibrary::FontPath() {
  if (!resolved_) {
    // Set before the search, so even an empty result is remembered until SetFontPath clears the
    // flag.
    resolved_ = true;
    path_.clear();
    if (!override_.empty()) {
      if (Paths::FileExists(override_)) {
        path_ = override_;
      } else {
        Log::Warning("Fonts: font file " + override_ + " not found, using the default font");
      }
    }
    if (path_.empty()) path_ = DefaultFontPath();
  }
  return path_;
}

TTF_Font* FontLibrary::Get(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  const std::string& path = FontPath();
  TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
  // Only an override falls back; path_ then holds the default face, so later sizes open that
  // directly.
  if (!font && !override_.empty() && path == override_) {
    // The override exists but is no font: fall back rather than draw nothing.
    Log::Warning("Fonts: cannot open " + path + ", using the default font");
    path_ = DefaultFontPath();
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
