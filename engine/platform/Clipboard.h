#pragma once
// The system clipboard. Headless runs have no desktop clipboard, so the text is also kept
// in the process, where tests and later reads find it.
#include <string>
#include <string_view>

namespace engine {

class Clipboard {
 public:
  // True when the desktop clipboard took the text; the process copy is kept either way.
  static bool SetText(std::string_view text);
  static std::string GetText();
};

}  // namespace engine
