/*
 * Checks the form of a link, then hands it to a replaceable opener or, when none is set, to SDL.
 * The check comes first on both routes, so a replacement opener never sees a refused link.
 */
#include "engine/platform/Browser.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/Log.h"
#include "engine/net/UrlParts.h"
#include "engine/text/AsciiCase.h"

namespace engine {
namespace {

Browser::Opener& CustomOpener() {
  static Browser::Opener opener;
  return opener;
}

// Video that was never initialised counts as headless too, so a link requested before SDL video
// starts is not opened.
bool HeadlessVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return true;
  std::string_view d(driver);
  return d == "dummy" || d == "offscreen";
}

bool SystemOpen(const std::string& url) {
  // No window means no desktop to show a browser on (headless runs, CI).
  if (HeadlessVideo()) {
    Log::Info("Browser: no display, not opening a link to " + UrlHost(url));
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("Browser: could not open a link to " + UrlHost(url) + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace

bool Browser::IsWebLink(std::string_view url) {
  std::size_t rest = 0;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  // The unsigned type keeps UTF-8 bytes above 0x7f from turning negative and failing the c <= 0x20
  // test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f || c == '\\') return false;
  std::string_view authority = url.substr(rest);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // Credentials in a link are a phishing trick, not something the game sends.
  if (authority.find('@') != std::string_view::npos) return false;
  if (authority.empty()) return false;
  std::string_view host = authority.substr(0, authority.rfind(':'));
  // In "[::1]" the last colon belongs to the address, so the cut above does not apply.
  if (authority.front() == '[') host = authority;  // IPv6 literal
  return !host.empty();
}

bool Browser::OpenURL(std::string_view url) {
  if (!IsWebLink(url)) {
    Log::Warning("Browser: refused to open a link to " + UrlHost(url) +
                 " (only http and https links)");
    return false;
  }
  std::string link(url);
  if (CustomOpener()) return CustomOpener()(link);
  return SystemOpen(link);
}

void Browser::SetOpener(Opener opener) {
  CustomOpener() = std::move(opener);
}

}  // namespace engine
