#pragma once
// A request's head read by the thread that watches connections, as httplib will
// read it in the worker, so the head check runs (and a refusal is answered) before
// a worker or a buffer is given to the body.
#include <cstddef>
#include <optional>
#include <string_view>

#include <httplib.h>

namespace vkbackend {

// The head's length up to and with its blank line; 0 while it is not all in.
std::size_t HeadLength(std::string_view bytes);
// Method, target, decoded path and headers of `head`; false when its first line is
// no request line (httplib then answers it).
bool ParseHead(std::string_view head, httplib::Request& req);
// The one Content-Length as a number; nothing when it is absent, repeated or no number.
std::optional<std::size_t> BodyLength(const httplib::Request& req);

}  // namespace vkbackend
