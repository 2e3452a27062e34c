#pragma once
// Makes any text safe for one log line: control characters are escaped
// (\n, \r, \t, \xNN), so a value cannot forge or cut a line, and bytes that
// are not UTF-8 become U+FFFD.
#include <string>
#include <string_view>

namespace engine {

std::string LogSafeText(std::string_view text);

}  // namespace engine
