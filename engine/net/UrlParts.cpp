/*
 * Picks the host out of a web address and decides whether the address may be fetched.
 */
#include "engine/net/UrlParts.h"

#include "engine/text/AsciiCase.h"

namespace engine {
namespace {}  // namespace

std::string UrlHost(std::string_view url) {
  std::size_t start = 0;
  if (StartsWithNoCase(url, "https://"))
    start = 8;
  else if (StartsWithNoCase(url, "http://"))
    start = 7;
  else
    return "";
  std::string_view rest = url.substr(start);
  // The path is cut first, so an '@' in it cannot count: "u:p@host:8443/x@y" gives "host:8443".
  rest = rest.substr(0, rest.find_first_of("/?#"));
  // Credentials before '@' are never part of what is shown.
  if (auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  return std::string(rest);
}

bool IsHttpsUrl(std::string_view url) {
  if (!StartsWithNoCase(url, "https://")) return false;
  // Unsigned, so bytes above 0x7f do not turn negative and fail as control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  std::string host = UrlHost(url);
  return !host.empty() && host.front() != ':';
}

}  // namespace engine
