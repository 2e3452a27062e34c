#pragma once
// What of an address may reach a log: its host alone. User names, passwords,
// paths and query tokens never leave through a log line.
#include <string>
#include <string_view>

namespace engine {

// "https://user:pw@api.example.com:8443/v1?key=x" -> "api.example.com".
// A text that is not an address gives "(invalid url)"; never the text itself.
std::string UrlHost(std::string_view url);

}  // namespace engine
