#pragma once
// The one check for names that come from data (song ids, chart names, image
// ids) before they become part of a path. Callers log what they refuse.
#include <string_view>

namespace engine {

// Non-empty, at most 128 bytes, only [A-Za-z0-9._-], not starting with '.', no "..".
bool IsSafeName(std::string_view name);

}  // namespace engine
