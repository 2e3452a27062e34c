/*
 * Applies the whole-name rules first, then tests each byte against an ASCII allow-list, so
 * slashes, spaces and non-ASCII UTF-8 bytes are refused.
 */
#include "engine/storage/SafeName.h"

namespace engine {

bool IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace engine
