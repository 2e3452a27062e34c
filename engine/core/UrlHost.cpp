/*
 * Cuts the host out of an address by dropping the scheme, everything after the authority, the user
 * part and the port, in that order. What is left must consist of host characters, or a fixed text
 * is returned.
 */
#include "engine/core/UrlHost.h"

#include <cctype>

namespace engine {

std::string UrlHost(std::string_view url) {
  std::string_view rest = url;
  if (auto scheme = rest.find("://"); scheme != std::string_view::npos)
    rest.remove_prefix(scheme + 3);
  // The authority ends at the first path, query or fragment mark.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  // The last @ counts, so "a@b@host" gives "host".
  if (auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  std::string_view host = rest;
  if (!host.empty() && host.front() == '[') {
    auto close = host.find(']');
    // Brackets are kept: "[::1]:80" gives "[::1]".
    host = close == std::string_view::npos ? std::string_view{} : host.substr(0, close + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  if (host.empty()) return "(invalid url)";
  for (unsigned char c : host) {
    if (!(std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == '[' || c == ']' || c == ':'))
      return "(invalid url)";
  }
  return std::string(host);
}

}  // namespace engine
