/*
 * Turns the raw bytes at the start of a connection into an httplib::Request. HeadLength finds
 * where the head ends, ParseHead fills the request from that slice, and BodyLength then reads the
 * headers ParseHead stored, so it means something only after it.
 */
#include "tools/backend/RequestHead.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace vkbackend {
namespace {

// The back loses any whitespace, which removes the '\r' left when lines are cut at '\n'.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

std::size_t HeadLength(std::string_view bytes) {
  const std::size_t crlf = bytes.find("\r\n\r\n");
  const std::size_t lf = bytes.find("\n\n");
  // npos must stay as it is: npos + 4 would wrap to 3 and win the min below, reporting a head that
  // is not complete.
  const std::size_t a = crlf == std::string_view::npos ? crlf : crlf + 4;
  const std::size_t b = lf == std::string_view::npos ? lf : lf + 2;
  const std::size_t end = std::min(a, b);
  return end == std::string_view::npos ? 0 : end;
}

bool ParseHead(std::string_view head, httplib::Request& req) {
  std::size_t eol = head.find('\n');
  if (eol == std::string_view::npos) return false;
  const std::string_view line = Trim(head.substr(0, eol));
  const std::size_t s1 = line.find(' ');
  const std::size_t s2 = s1 == std::string_view::npos ? s1 : line.find(' ', s1 + 1);
  // Exactly two spaces pass: in "GET /a HTTP/1.1" they stand at 3 and 6.
  if (s1 == 0 || s2 == std::string_view::npos || line.find(' ', s2 + 1) != std::string_view::npos)
    return false;
  req.method = std::string(line.substr(0, s1));
  req.target = std::string(line.substr(s1 + 1, s2 - s1 - 1));
  req.version = std::string(line.substr(s2 + 1));
  const std::string_view target = req.target;
  req.path = httplib::detail::decode_url(std::string(target.substr(0, target.find('?'))), false);
  for (std::size_t at = eol + 1; at < head.size(); at = eol + 1) {
    eol = head.find('\n', at);
    if (eol == std::string_view::npos) eol = head.size();
    const std::string_view header = head.substr(at, eol - at);
    const std::size_t colon = header.find(':');
    // The blank line that ends the head has no colon and is dropped here too.
    if (colon == std::string_view::npos || colon == 0) continue;
    req.headers.emplace(std::string(header.substr(0, colon)),
                        std::string(Trim(header.substr(colon + 1))));
  }
  return true;
}

std::optional<std::size_t> BodyLength(const httplib::Request& req) {
  if (req.get_header_value_count("Content-Length") != 1) return std::nullopt;
  const std::string text = req.get_header_value("Content-Length");
  // Eighteen digits fit in 64 bits, so stoull below cannot overflow and throw.
  if (text.empty() || text.size() > 18) return std::nullopt;
  for (unsigned char c : text)
    if (!std::isdigit(c)) return std::nullopt;
  return static_cast<std::size_t>(std::stoull(text));
}

}  // namespace vkbackend
