#pragma once
// Opens web links in the system browser. Only http and https links are
// opened; anything else (file:, javascript:, app schemes, malformed text) is
// refused and logged.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Browser {
 public:
  using Opener = std::function<bool(const std::string& url)>;

  // True when the link was handed to the system.
  static bool OpenURL(std::string_view url);
  // An absolute http(s) link with a host and no spaces or control characters.
  static bool IsWebLink(std::string_view url);

  // Replaces what actually opens a checked link (tests, headless runs); an
  // empty opener restores the system one.
  static void SetOpener(Opener opener);
};

}  // namespace engine
