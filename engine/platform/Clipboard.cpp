/*
 * Writes go to a process-wide string first and then to SDL's clipboard; reads prefer SDL's text
 * and fall back to that string.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string& ProcessCopy() {
  static std::string text;
  return text;
}

bool DesktopClipboard() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string_view d(driver);
  return d != "dummy" && d != "offscreen";
}

}  // namespace

bool Clipboard::SetText(std::string_view text) {
  ProcessCopy() = std::string(text);
  if (!DesktopClipboard()) return false;
  // Passes the stored copy because SDL needs a null-terminated string, which a string_view does
  // not promise.
  if (SDL_SetClipboardText(ProcessCopy().c_str()) != 0) {
    Log::Warning(std::string("Clipboard: the desktop refused the text: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::string Clipboard::GetText() {
  if (DesktopClipboard() && SDL_HasClipboardText()) {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // SDL allocated this text, so it is copied out first and released with SDL_free.
    SDL_free(text);
    return out;
  }
  return ProcessCopy();
}

}  // namespace engine
