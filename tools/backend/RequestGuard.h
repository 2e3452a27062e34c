#pragma once
// What is refused from a request's head alone, before any of its body is read:
// a body past the route's limit, a body of unknown length, an encoded (compressed)
// body, and a callback with wrong credentials. Range lists that could multiply an
// answer are dropped (the whole file is answered instead).
#include <cstddef>
#include <string>

#include "tools/backend/BackendRoutes.h"
#include "tools/backend/ConnectionServer.h"

namespace vkbackend {

// The largest body each route takes. The callback takes the three small request
// bodies with room to spare; a GET carries at most the JSON the game may attach.
constexpr std::size_t kCallbackBodyLimit = 2u << 20;
constexpr std::size_t kBackupBodyLimit = 64u << 10;
// More ranges than this in one request are ignored.
constexpr std::size_t kMaxRanges = 8;

// The route's name for the log: never the callback's credentials.
std::string RouteName(const std::string& path);
std::size_t BodyLimit(const std::string& method, const std::string& path);
// The reason names the method and route (never the credentials). A GET's admitted body is
// not read by the routes, so its connection is not reused.
RequestVerdict Admit(const httplib::Request& req, const BackendAuth& auth);
// Leaves at most kMaxRanges ascending, non-overlapping ranges (or one range of any
// form); otherwise clears them. True when the ranges were dropped.
bool BoundRanges(httplib::Request& req);

}  // namespace vkbackend
