#pragma once
// JSON values over nlohmann::ordered_json that never throw on read.
// Reading a missing member, a wrong kind or an out-of-range number gives the
// default the caller passes (0, 0.0, false, "" when none is given). Writing
// keeps member order and produces compact text.
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

using RawJson = nlohmann::ordered_json;

class JsonView;

// Read operations shared by the owning value and the view.
template <class Self>
class JsonReadable {
 public:
  bool IsNull() const { return node().is_null(); }
  bool IsObject() const { return node().is_object(); }
  bool IsArray() const { return node().is_array(); }
  bool IsString() const { return node().is_string(); }
  bool IsBool() const { return node().is_boolean(); }
  bool IsNumber() const { return node().is_number(); }
  bool IsInteger() const { return node().is_number_integer(); }

  // Member or element count; 0 for scalars.
  std::size_t Size() const;
  bool Has(std::string_view key) const;

  // A missing member or index reads as null.
  JsonView operator[](std::string_view key) const;
  JsonView operator[](const char* key) const;
  JsonView operator[](std::size_t index) const;
  JsonView operator[](int index) const;

  // Integers: a decimal value is truncated toward zero; out of range -> def.
  int Int(int def = 0) const;
  std::int64_t Int64(std::int64_t def = 0) const;
  // Decimals: an integer value is accepted.
  double Double(double def = 0.0) const;
  float Float(float def = 0.0f) const;
  bool Bool(bool def = false) const;
  std::string String(std::string_view def = {}) const;

  // Compact text in member order; invalid UTF-8 inside strings is replaced.
  std::string Dump() const;

  class ItemRange;
  class MemberRange;
  // Elements of an array (nothing for other kinds).
  ItemRange Items() const;
  // (key, value) pairs of an object in member order (nothing for other kinds).
  MemberRange Members() const;

  const RawJson& Raw() const { return node(); }

 private:
  const RawJson& node() const { return static_cast<const Self&>(*this).Node(); }
};

// Non-owning read access to a node of a Json value; valid while that value lives.
class JsonView : public JsonReadable<JsonView> {
 public:
  JsonView();
  explicit JsonView(const RawJson& node) : node_(&node) {}
  const RawJson& Node() const { return *node_; }

 private:
  const RawJson* node_;
};

class Json : public JsonReadable<Json> {
 public:
  Json() = default;
  Json(std::nullptr_t) {}
  Json(bool v) : value_(v) {}
  template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
  Json(T v) : value_(v) {}
  Json(double v) : value_(v) {}
  Json(float v) : value_(static_cast<double>(v)) {}
  Json(const char* v) : value_(v ? v : "") {}
  Json(std::string v) : value_(std::move(v)) {}
  Json(std::string_view v) : value_(std::string(v)) {}
  Json(JsonView view) : value_(view.Node()) {}
  explicit Json(RawJson raw) : value_(std::move(raw)) {}

  static Json Object();
  static Json Array();

  // Deeper nesting is refused as a syntax error: no text of ours comes close,
  // and a hostile one must not exhaust the stack of whatever walks the tree.
  static constexpr int kMaxDepth = 256;

  // Never throws. On a syntax error: logs one line (its place and kind, never
  // the text read there), fills *error when given and returns null. Time stays
  // linear in the text's size, whatever the count of members.
  static Json Parse(std::string_view text, std::string* error = nullptr);
  // Like Parse, but on a syntax error keeps everything read before it (open
  // arrays and objects hold the elements completed so far). For truncated
  // downloads where a partial result is worth more than none. *openDepth gets
  // the number of containers the error left open (0 for a good text): they are
  // the root, its last member or element, that one's last, and so on.
  static Json ParsePrefix(std::string_view text, std::string* error = nullptr,
                          int* openDepth = nullptr);

  // Building. A value of another kind becomes an empty object / array first.
  Json& Set(std::string_view key, Json value);
  Json& Append(Json value);
  bool Remove(std::string_view key);

  JsonView View() const { return JsonView(value_); }
  const RawJson& Node() const { return value_; }
  RawJson& MutableRaw() { return value_; }

  friend bool operator==(const Json& a, const Json& b) { return a.value_ == b.value_; }

 private:
  RawJson value_;
};

// ---- ranges ----

template <class Self>
class JsonReadable<Self>::ItemRange {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = JsonView;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = JsonView;
    explicit iterator(const RawJson* p) : p_(p) {}
    JsonView operator*() const { return JsonView(*p_); }
    iterator& operator++() {
      ++p_;
      return *this;
    }
    iterator operator++(int) {
      iterator t = *this;
      ++p_;
      return t;
    }
    bool operator==(const iterator& o) const { return p_ == o.p_; }
    bool operator!=(const iterator& o) const { return p_ != o.p_; }

   private:
    const RawJson* p_;
  };
  ItemRange(const RawJson* b, const RawJson* e) : b_(b), e_(e) {}
  iterator begin() const { return iterator(b_); }
  iterator end() const { return iterator(e_); }
  std::size_t size() const { return static_cast<std::size_t>(e_ - b_); }
  bool empty() const { return b_ == e_; }

 private:
  const RawJson* b_;
  const RawJson* e_;
};

template <class Self>
class JsonReadable<Self>::MemberRange {
  using Pair = RawJson::object_t::value_type;

 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::pair<std::string_view, JsonView>;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;
    explicit iterator(const Pair* p) : p_(p) {}
    value_type operator*() const { return {p_->first, JsonView(p_->second)}; }
    iterator& operator++() {
      ++p_;
      return *this;
    }
    bool operator==(const iterator& o) const { return p_ == o.p_; }
    bool operator!=(const iterator& o) const { return p_ != o.p_; }

   private:
    const Pair* p_;
  };
  MemberRange(const Pair* b, const Pair* e) : b_(b), e_(e) {}
  iterator begin() const { return iterator(b_); }
  iterator end() const { return iterator(e_); }
  std::size_t size() const { return static_cast<std::size_t>(e_ - b_); }
  bool empty() const { return b_ == e_; }

 private:
  const Pair* b_;
  const Pair* e_;
};

// ---- shared read operations (non-template helpers live in Json.cpp) ----

namespace json_detail {
const RawJson& NullNode();
const RawJson* FindMember(const RawJson& node, std::string_view key);
std::int64_t ToInt64(const RawJson& node, std::int64_t def, std::int64_t lo, std::int64_t hi);
double ToDouble(const RawJson& node, double def);
std::string Dump(const RawJson& node);
}  // namespace json_detail

template <class Self>
std::size_t JsonReadable<Self>::Size() const {
  const RawJson& n = node();
  return (n.is_array() || n.is_object()) ? n.size() : 0;
}

template <class Self>
bool JsonReadable<Self>::Has(std::string_view key) const {
  return json_detail::FindMember(node(), key) != nullptr;
}

template <class Self>
JsonView JsonReadable<Self>::operator[](std::string_view key) const {
  const RawJson* m = json_detail::FindMember(node(), key);
  return m ? JsonView(*m) : JsonView();
}

template <class Self>
JsonView JsonReadable<Self>::operator[](const char* key) const {
  return (*this)[std::string_view(key ? key : "")];
}

template <class Self>
JsonView JsonReadable<Self>::operator[](std::size_t index) const {
  const RawJson& n = node();
  if (!n.is_array() || index >= n.size()) return JsonView();
  return JsonView(n.get_ref<const RawJson::array_t&>()[index]);
}

template <class Self>
JsonView JsonReadable<Self>::operator[](int index) const {
  if (index < 0) return JsonView();
  return (*this)[static_cast<std::size_t>(index)];
}

template <class Self>
int JsonReadable<Self>::Int(int def) const {
  return static_cast<int>(json_detail::ToInt64(node(), def, INT32_MIN, INT32_MAX));
}

template <class Self>
std::int64_t JsonReadable<Self>::Int64(std::int64_t def) const {
  return json_detail::ToInt64(node(), def, INT64_MIN, INT64_MAX);
}

template <class Self>
double JsonReadable<Self>::Double(double def) const {
  return json_detail::ToDouble(node(), def);
}

template <class Self>
float JsonReadable<Self>::Float(float def) const {
  return static_cast<float>(json_detail::ToDouble(node(), def));
}

template <class Self>
bool JsonReadable<Self>::Bool(bool def) const {
  const RawJson& n = node();
  return n.is_boolean() ? n.get<bool>() : def;
}

template <class Self>
std::string JsonReadable<Self>::String(std::string_view def) const {
  const RawJson& n = node();
  return n.is_string() ? n.get_ref<const std::string&>() : std::string(def);
}

template <class Self>
std::string JsonReadable<Self>::Dump() const {
  return json_detail::Dump(node());
}

template <class Self>
typename JsonReadable<Self>::ItemRange JsonReadable<Self>::Items() const {
  const RawJson& n = node();
  if (!n.is_array() || n.empty()) return ItemRange(nullptr, nullptr);
  const auto& a = n.template get_ref<const RawJson::array_t&>();
  return ItemRange(a.data(), a.data() + a.size());
}

template <class Self>
typename JsonReadable<Self>::MemberRange JsonReadable<Self>::Members() const {
  const RawJson& n = node();
  if (!n.is_object() || n.empty()) return MemberRange(nullptr, nullptr);
  const auto& o = n.template get_ref<const RawJson::object_t&>();
  return MemberRange(o.data(), o.data() + o.size());
}

}  // namespace engine
