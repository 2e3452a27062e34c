#include "engine/json/Json.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace json_detail {

const RawJson& NullNode() {
  static const RawJson null_node;
  return null_node;
}

const RawJson* FindMember(const RawJson& node, std::string_view key) {
  if (!node.is_object()) return nullptr;
  for (const auto& [k, v] : node.get_ref<const RawJson::object_t&>()) {
    if (k == key) return &v;
  }
  return nullptr;
}

std::int64_t ToInt64(const RawJson& node, std::int64_t def, std::int64_t lo, std::int64_t hi) {
  if (node.is_number_integer() && !node.is_number_unsigned()) {
    std::int64_t v = node.get<std::int64_t>();
    return (v < lo || v > hi) ? def : v;
  }
  if (node.is_number_unsigned()) {
    std::uint64_t v = node.get<std::uint64_t>();
    return v > static_cast<std::uint64_t>(hi) ? def : static_cast<std::int64_t>(v);
  }
  if (node.is_number_float()) {
    double d = std::trunc(node.get<double>());
    // Compare in double: hi may not be representable, so the upper test is strict.
    if (!std::isfinite(d) || d < static_cast<double>(lo) || d >= static_cast<double>(hi) + 1.0)
      return def;
    std::int64_t v = static_cast<std::int64_t>(d);
    return v > hi ? def : v;
  }
  return def;
}

double ToDouble(const RawJson& node, double def) {
  return node.is_number() ? node.get<double>() : def;
}

std::string Dump(const RawJson& node) {
  return node.dump(-1, ' ', false, RawJson::error_handler_t::replace);
}

}  // namespace json_detail

JsonView::JsonView() : node_(&json_detail::NullNode()) {}

Json Json::Object() {
  return Json(RawJson::object());
}
Json Json::Array() {
  return Json(RawJson::array());
}

Json Json::Parse(std::string_view text, std::string* error) {
  try {
    return Json(RawJson::parse(text.begin(), text.end()));
  } catch (const nlohmann::json::exception& e) {
    Log::Error(std::string("JSON parse error: ") + e.what());
    if (error) *error = e.what();
  }
  return Json();
}

namespace {

// Builds the tree event by event so that a syntax error leaves the part read
// before it in place.
class PrefixBuilder {
 public:
  using number_integer_t = RawJson::number_integer_t;
  using number_unsigned_t = RawJson::number_unsigned_t;
  using number_float_t = RawJson::number_float_t;
  using string_t = RawJson::string_t;
  using binary_t = RawJson::binary_t;

  RawJson root;
  std::string error;

  bool null() { return Add(RawJson(nullptr)); }
  bool boolean(bool v) { return Add(RawJson(v)); }
  bool number_integer(number_integer_t v) { return Add(RawJson(v)); }
  bool number_unsigned(number_unsigned_t v) { return Add(RawJson(v)); }
  bool number_float(number_float_t v, const string_t&) { return Add(RawJson(v)); }
  bool string(string_t& v) { return Add(RawJson(std::move(v))); }
  bool binary(binary_t& v) { return Add(RawJson::binary(std::move(v))); }
  bool start_object(std::size_t) { return Open(RawJson::object()); }
  bool key(string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(RawJson::array()); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) {
    error = e.what();
    return false;
  }
  int OpenDepth() const { return static_cast<int>(stack_.size()); }

 private:
  RawJson* Place(RawJson v) {
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    RawJson& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    // A repeated key moves to the end, so open containers stay on the last path.
    top.erase(key_);
    top[key_] = std::move(v);
    return &top.back();
  }
  bool Add(RawJson v) {
    Place(std::move(v));
    return true;
  }
  bool Open(RawJson v) {
    stack_.push_back(Place(std::move(v)));
    return true;
  }
  bool Close() {
    if (!stack_.empty()) stack_.pop_back();
    return true;
  }

  std::vector<RawJson*> stack_;
  string_t key_;
};

}  // namespace

Json Json::ParsePrefix(std::string_view text, std::string* error, int* openDepth) {
  if (openDepth) *openDepth = 0;
  // Fast path: a well-formed text parses the ordinary way.
  try {
    return Json(RawJson::parse(text.begin(), text.end()));
  } catch (const nlohmann::json::exception&) {
  }
  PrefixBuilder builder;
  try {
    RawJson::sax_parse(text.begin(), text.end(), &builder);
  } catch (const nlohmann::json::exception& e) {
    if (builder.error.empty()) builder.error = e.what();
  }
  Log::Error("JSON parse error (keeping the part read before it): " + builder.error);
  if (error) *error = builder.error;
  if (openDepth) *openDepth = builder.OpenDepth();
  return Json(std::move(builder.root));
}

Json& Json::Set(std::string_view key, Json value) {
  if (!value_.is_object()) value_ = RawJson::object();
  value_[std::string(key)] = std::move(value.value_);
  return *this;
}

Json& Json::Append(Json value) {
  if (!value_.is_array()) value_ = RawJson::array();
  value_.push_back(std::move(value.value_));
  return *this;
}

bool Json::Remove(std::string_view key) {
  if (!value_.is_object()) return false;
  return value_.erase(std::string(key)) > 0;
}

}  // namespace engine
