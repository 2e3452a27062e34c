#include "engine/json/Json.h"

#include <cmath>
#include <new>
#include <unordered_map>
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

namespace {

// Parse errors name the place and the kind of fault, never the text read
// there: a config file's values (keys, tokens) must not reach the log.
std::string PlainError(const std::string& what) {
  std::string text = what;
  if (text.rfind("[json.exception.", 0) == 0) {
    if (auto close = text.find("] "); close != std::string::npos) text.erase(0, close + 2);
  }
  if (auto lastRead = text.find("; last read:"); lastRead != std::string::npos)
    text.erase(lastRead);
  return text;
}

// Builds the tree event by event: a depth limit keeps hostile nesting from
// exhausting the stack, and a key index per open object keeps member lookups
// constant (ordered_json alone searches its members linearly). In prefix mode
// a syntax error leaves the part read before it in place.
class TreeBuilder {
 public:
  using number_integer_t = RawJson::number_integer_t;
  using number_unsigned_t = RawJson::number_unsigned_t;
  using number_float_t = RawJson::number_float_t;
  using string_t = RawJson::string_t;
  using binary_t = RawJson::binary_t;

  explicit TreeBuilder(bool prefix) : prefix_(prefix) {}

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
    error = PlainError(e.what());
    return false;
  }

  int OpenDepth() const { return static_cast<int>(stack_.size()); }
  // Settles the objects an error left open, innermost first.
  void Finish() {
    while (!stack_.empty()) Close();
  }

 private:
  struct Frame {
    RawJson* node;
    std::unordered_map<std::string, std::size_t> index;
    std::vector<std::size_t> replaced;  // members a later repeat of their key moved away
  };

  RawJson* Place(RawJson v) {
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    Frame& top = stack_.back();
    if (top.node->is_array()) {
      top.node->push_back(std::move(v));
      return &top.node->back();
    }
    auto& members = top.node->get_ref<RawJson::object_t&>();
    auto at = [&](std::size_t i) { return members.begin() + static_cast<std::ptrdiff_t>(i); };
    // Small objects are searched from the back (the live member of a key is its
    // latest); past a few members a key index keeps every lookup constant.
    constexpr std::size_t kIndexFrom = 16;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t found = kNone;
    if (top.index.empty() && members.size() < kIndexFrom) {
      for (std::size_t i = members.size(); i-- > 0;)
        if (at(i)->first == key_) {
          found = i;
          break;
        }
    } else {
      if (top.index.empty())
        for (std::size_t i = 0; i < members.size(); ++i) top.index[at(i)->first] = i;
      if (auto it = top.index.find(key_); it != top.index.end()) found = it->second;
    }
    if (found != kNone) {
      if (!prefix_) {
        // The last value of a repeated key wins, in the first one's place.
        at(found)->second = std::move(v);
        return &at(found)->second;
      }
      // A repeated key moves to the end, so open containers stay on the last path.
      top.replaced.push_back(found);
    }
    members.emplace_back(key_, std::move(v));
    if (!top.index.empty()) top.index[key_] = members.size() - 1;
    return &members.back().second;
  }
  bool Add(RawJson v) {
    Place(std::move(v));
    return true;
  }
  bool Open(RawJson v) {
    if (stack_.size() >= static_cast<std::size_t>(Json::kMaxDepth)) {
      error = "nested deeper than " + std::to_string(Json::kMaxDepth) + " levels";
      return false;
    }
    RawJson* node = Place(std::move(v));
    stack_.push_back(Frame{node, {}, {}});
    return true;
  }
  bool Close() {
    if (stack_.empty()) return true;
    Frame& top = stack_.back();
    if (!top.replaced.empty()) {
      std::vector<bool> gone(top.node->size(), false);
      for (std::size_t i : top.replaced) gone[i] = true;
      auto& members = top.node->get_ref<RawJson::object_t&>();
      RawJson::object_t kept;
      kept.reserve(members.size() - top.replaced.size());
      for (std::size_t i = 0; i < members.size(); ++i) {
        if (!gone[i])
          kept.emplace_back(members.begin()[i].first, std::move(members.begin()[i].second));
      }
      members.swap(kept);
    }
    stack_.pop_back();
    return true;
  }

  bool prefix_;
  std::vector<Frame> stack_;
  string_t key_;
};

// Runs the builder; false when the text is not one whole JSON value.
bool RunBuilder(std::string_view text, TreeBuilder& builder) {
  bool ok = false;
  try {
    ok = RawJson::sax_parse(text.begin(), text.end(), &builder);
  } catch (const nlohmann::json::exception& e) {
    if (builder.error.empty()) builder.error = PlainError(e.what());
  } catch (const std::bad_alloc&) {
    builder.error = "out of memory";
  }
  if (!ok && builder.error.empty()) builder.error = "not a JSON text";
  return ok && builder.error.empty();
}

}  // namespace

Json Json::Parse(std::string_view text, std::string* error) {
  TreeBuilder builder(false);
  builder.root = RawJson();
  if (RunBuilder(text, builder)) return Json(std::move(builder.root));
  Log::Error("JSON parse error: " + builder.error);
  if (error) *error = builder.error;
  return Json();
}

Json Json::ParsePrefix(std::string_view text, std::string* error, int* openDepth) {
  if (openDepth) *openDepth = 0;
  TreeBuilder builder(true);
  bool ok = RunBuilder(text, builder);
  if (!ok) {
    if (openDepth) *openDepth = builder.OpenDepth();
    Log::Error("JSON parse error (keeping the part read before it): " + builder.error);
    if (error) *error = builder.error;
  }
  builder.Finish();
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
