#include "tools/backend/RequestGuard.h"

#include <httplib.h>

#include <cctype>

namespace vkbackend {
namespace {

bool StartsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

// Compares without stopping at the first difference, so timing tells nothing.
bool SameSecret(const std::string& given, const std::string& expected) {
  if (expected.empty() || given.size() != expected.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < given.size(); ++i) diff |= given[i] ^ expected[i];
  return diff == 0;
}

// "<key>/<credential>/<secret>": three non-empty segments.
bool SplitCredentials(const std::string& rest, std::string parts[3]) {
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t slash = rest.find('/', at);
    const bool lastPart = i == 2;
    if (lastPart != (slash == std::string::npos)) return false;
    const std::size_t end = lastPart ? rest.size() : slash;
    if (end == at) return false;
    parts[i] = rest.substr(at, end - at);
    at = end + 1;
  }
  return true;
}

bool AllDigits(const std::string& s) {
  if (s.empty() || s.size() > 19) return false;
  for (unsigned char c : s)
    if (!std::isdigit(c)) return false;
  return true;
}

// Client text going into the log: printable, and short.
std::string Printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text.substr(0, 64))
    out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace

std::string RouteName(const std::string& path) {
  for (const char* route : {"/callback/", "/files/", "/backup/"})
    if (StartsWith(path, route))
      return std::string(route, std::char_traits<char>::length(route) - 1);
  if (path == "/ping") return path;
  return "an unknown path";
}

std::size_t BodyLimit(const std::string& method, const std::string& path) {
  if (method == "POST" && StartsWith(path, "/callback/")) return kCallbackBodyLimit;
  if (method == "GET" && StartsWith(path, "/backup/")) return kBackupBodyLimit;
  return 0;
}

RequestVerdict Admit(const httplib::Request& req, const BackendAuth& auth) {
  auto Refuse = [&](int status, const std::string& why) {
    RequestVerdict v;
    v.status = status;
    v.reason = Printable(req.method) + " " + RouteName(req.path) + ": " + why;
    return v;
  };
  if (StartsWith(req.path, "/callback/")) {
    // /callback/<key>/<credential>/<secret>
    std::string parts[3];
    const std::string rest = req.path.substr(std::char_traits<char>::length("/callback/"));
    if (!SplitCredentials(rest, parts) || !SameSecret(parts[0], auth.apiKey) ||
        !SameSecret(parts[1], auth.credential) || !SameSecret(parts[2], auth.secret))
      return Refuse(403, "wrong credentials");
  }
  // A length the server does not know (chunked, or to the end of the connection) cannot be
  // held to a limit before it is read.
  if (req.has_header("Transfer-Encoding"))
    return Refuse(411, "a body sent in chunks (Transfer-Encoding)");
  const bool takesBody = req.method == "POST" || req.method == "PUT" || req.method == "PATCH" ||
                         req.method == "DELETE" || req.method == "PRI";
  std::size_t length = 0;
  if (req.get_header_value_count("Content-Length") > 1)
    return Refuse(400, "more than one Content-Length");
  if (req.has_header("Content-Length")) {
    const std::string text = req.get_header_value("Content-Length");
    if (!AllDigits(text)) return Refuse(400, "a Content-Length that is not a number");
    length = static_cast<std::size_t>(std::stoull(text));
  } else if (takesBody) {
    return Refuse(411, "a body without a Content-Length");
  }
  if (length > 0 && req.has_header("Content-Encoding")) {
    std::string encoding = req.get_header_value("Content-Encoding");
    for (auto& c : encoding) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // An encoded body is never inflated: a small one can stand for gigabytes.
    if (encoding != "identity")
      return Refuse(415, "an encoded body (Content-Encoding " + Printable(encoding) + ")");
  }
  const std::size_t limit = BodyLimit(req.method, req.path);
  if (length > limit)
    return Refuse(413, "a body of " + std::to_string(length) + " bytes, over the limit of " +
                           std::to_string(limit));
  RequestVerdict ok;
  ok.closeAfter = length > 0 && !takesBody;
  return ok;
}

bool BoundRanges(httplib::Request& req) {
  auto& ranges = req.ranges;
  if (ranges.size() <= 1) return false;
  bool keep = ranges.size() <= kMaxRanges;
  // Each range starts past the end of the one before, so together they never cover a
  // byte twice: the answer stays within the file's size.
  for (std::size_t i = 0; keep && i < ranges.size(); ++i) {
    const auto [first, last] = ranges[i];
    if (first < 0 || (last >= 0 && last < first)) keep = false;
    if (i > 0) {
      const auto previousLast = ranges[i - 1].second;
      if (previousLast < 0 || first <= previousLast) keep = false;
    }
  }
  if (keep) return false;
  ranges.clear();
  return true;
}

}  // namespace vkbackend
