#pragma once
// Pieces of a web address for checks and log lines. Addresses may carry keys in
// their path, so logs name the host only.
#include <string>
#include <string_view>

namespace engine {

// True for "https://" followed by a non-empty host.
bool IsHttpsUrl(std::string_view url);
// The host (and port) of an http(s) address; "" when there is none.
std::string UrlHost(std::string_view url);

}  // namespace engine
