#include "tools/backend/RequestFields.h"

#include <vector>

namespace vkbackend {

class RequestFieldsSax {
 public:
  using number_integer_t = nlohmann::json::number_integer_t;
  using number_unsigned_t = nlohmann::json::number_unsigned_t;
  using number_float_t = nlohmann::json::number_float_t;
  using string_t = nlohmann::json::string_t;
  using binary_t = nlohmann::json::binary_t;

  explicit RequestFieldsSax(RequestFields& out) : out_(out) {}

  bool null() { return Scalar(nullptr); }
  bool boolean(bool v) { return Scalar(v); }
  bool number_integer(number_integer_t v) { return Scalar(v); }
  bool number_unsigned(number_unsigned_t v) { return Scalar(v); }
  bool number_float(number_float_t v, const string_t&) { return Scalar(v); }
  bool string(string_t& v) { return Scalar(std::move(v)); }
  bool binary(binary_t&) { return Scalar(nullptr); }
  bool start_object(std::size_t) { return Open(true); }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(false); }
  bool end_array() { return Close(); }
  bool key(string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) {
    return false;
  }

  bool rootWasObject = false;

 private:
  bool Scalar(nlohmann::json v) {
    if (depth_ == 1) out_.members_[key_] = std::move(v);
    return depth_ > 0;  // a bare scalar is not a request
  }
  bool Open(bool object) {
    if (depth_ == 0) {
      if (!object) return false;
      rootWasObject = true;
    } else if (depth_ == 1) {
      out_.members_[key_] = nullptr;
    }
    return ++depth_ <= RequestFields::kMaxDepth;
  }
  bool Close() {
    --depth_;
    return true;
  }

  RequestFields& out_;
  int depth_ = 0;
  std::string key_;
};

bool RequestFields::Read(std::string_view text) {
  members_.clear();
  RequestFieldsSax sax(*this);
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(text.begin(), text.end(), &sax);
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok || !sax.rootWasObject) {
    members_.clear();
    return false;
  }
  return true;
}

bool RequestFields::Bool(const std::string& key, bool def) const {
  auto it = members_.find(key);
  return it != members_.end() && it->second.is_boolean() ? it->second.get<bool>() : def;
}

std::int64_t RequestFields::Int(const std::string& key, std::int64_t def) const {
  auto it = members_.find(key);
  if (it == members_.end() || !it->second.is_number()) return def;
  if (it->second.is_number_unsigned()) {
    const auto u = it->second.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(INT64_MAX) ? def : static_cast<std::int64_t>(u);
  }
  if (it->second.is_number_float()) {
    const double d = it->second.get<double>();
    return d >= -9.2e18 && d <= 9.2e18 ? static_cast<std::int64_t>(d) : def;
  }
  return it->second.get<std::int64_t>();
}

std::string RequestFields::String(const std::string& key, const std::string& def) const {
  auto it = members_.find(key);
  return it != members_.end() && it->second.is_string() ? it->second.get<std::string>() : def;
}

}  // namespace vkbackend
