/*
 * Applies remotely tuned values to GameConstants in two passes: Awake uses the texts stored by an
 * earlier run, and Update repeats the load once when the analytics service becomes ready. Each key
 * goes through GetRemoteString, which also refreshes the stored text, then through the parser for
 * the member's kind. A text that does not parse yields nothing, so the member or the caller's
 * fallback stands.
 */
#include "game/catalogue/RemoteConfig.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "game/core/GameConstants.h"

namespace {

std::string Trimmed(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// The first instance wins and survives scene changes; a later one destroys its own object and
// returns before it can replace instance or load again.
void RemoteConfig::Awake() {
  if (instance && instance.get() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
  LoadNewConfig();
}

// Polled every frame until the service is ready; the flag then keeps the load from running again.
void RemoteConfig::Update() {
  if (loadedFromService || !engine::Analytics::IsRemoteConfigsReady()) return;
  loadedFromService = true;
  LoadNewConfig();
  engine::Log::Info("Remote configuration applied");
}

std::string RemoteConfig::GetRemoteString(const std::string& key) {
  if (key.size() > kMaxKeyLength) engine::Log::Error("ERROR : KEY IS NOT ALLOW THAN 12");
  std::string stored = engine::PlayerPrefs::GetString(key, "");
  if (!engine::Analytics::IsRemoteConfigsReady()) return stored;
  std::string value = engine::Analytics::GetRemoteConfigsValueAsString(key, "");
  // Written only on a change, which spares a save per key on every load. An empty answer from the
  // ready service replaces the stored text too, so an old value does not come back at the next
  // start.
  if (value != stored) {
    engine::PlayerPrefs::SetString(key, value);
    engine::PlayerPrefs::Save();
  }
  return value;
}

// The whole trimmed text must be a number: " +12 " gives 12, while "12a" stops before the end and
// gives nothing. from_chars takes no leading plus, so it is stepped over here. A value too large
// for long long is refused through ec.
std::optional<long long> RemoteConfig::ParseInt(const std::string& text) {
  const std::string t = Trimmed(text);
  if (t.empty()) return std::nullopt;
  long long v = 0;
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

std::optional<double> RemoteConfig::ParseDecimal(const std::string& text) {
  const std::string t = Trimmed(text);
  if (t.empty()) return std::nullopt;
  double v = 0;
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  // from_chars reads "." as the decimal point in every locale.
  auto [end, ec] = std::from_chars(first, t.data() + t.size(), v, std::chars_format::general);
  // from_chars also accepts texts such as "inf" and "nan", which isfinite turns away.
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<engine::Color> RemoteConfig::ParseColour(const std::string& text) {
  const std::string t = Trimmed(text);
  if (t.empty()) return std::nullopt;
  if (t[0] == '#') {
    const std::string digits = t.substr(1);
    // Checked up front, as Hex returns -1 for other characters and byte and nibble would compute
    // with it.
    for (char c : digits)
      if (Hex(c) < 0) return std::nullopt;
    auto byte = [&](std::size_t i) { return Hex(digits[i]) * 16 + Hex(digits[i + 1]); };
    // One digit stands for a doubled pair: 8 gives 8 * 17 = 136, the same as "88". So "#f80"
    // becomes 255, 136, 0.
    auto nibble = [&](std::size_t i) { return Hex(digits[i]) * 17; };
    switch (digits.size()) {
      case 3:
        return engine::Color::FromBytes(nibble(0), nibble(1), nibble(2));
      case 4:
        return engine::Color::FromBytes(nibble(0), nibble(1), nibble(2), nibble(3));
      case 6:
        return engine::Color::FromBytes(byte(0), byte(2), byte(4));
      case 8:
        return engine::Color::FromBytes(byte(0), byte(2), byte(4), byte(6));
      default:
        return std::nullopt;
    }
  }
  std::string name;
  for (char c : t) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Named {
    const char* name;
    engine::Color colour;
  };
  static const Named kNames[] = {
      {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},   {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},   {"yellow", {1, 1, 0, 1}},
      {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"clear", {0, 0, 0, 0}},
  };
  for (const auto& n : kNames)
    if (name == n.name) return n.colour;
  return std::nullopt;
}

int RemoteConfig::GetInt(const std::string& key, int fallback) {
  auto v = ParseInt(GetRemoteString(key));
  // The range is checked while the value is still long long, since the cast to int would change a
  // larger one.
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return fallback;
  return static_cast<int>(*v);
}

float RemoteConfig::GetDecimal(const std::string& key, float fallback) {
  auto v = ParseDecimal(GetRemoteString(key));
  if (!v) return fallback;
  engine::Log::Info(key + " = " + engine::text::FormatDouble(*v));
  return static_cast<float>(*v);
}

engine::Color RemoteConfig::GetColour(const std::string& key, engine::Color fallback) {
  auto v = ParseColour(GetRemoteString(key));
  return v ? *v : fallback;
}

void RemoteConfig::LoadNewConfig() {
  for (const auto& m : GameConstants::RemoteMembers()) {
    const std::string text = GetRemoteString(m.key);
    switch (m.kind) {
      case GameConstants::RemoteKind::Integer:
        if (auto v = ParseInt(text)) GameConstants::SetRemoteInt(m.key, *v);
        break;
      case GameConstants::RemoteKind::Decimal:
        if (auto v = ParseDecimal(text)) {
          if (GameConstants::SetRemoteDecimal(m.key, *v))
            engine::Log::Info(std::string(m.key) + " = " + engine::text::FormatDouble(*v));
        }
        break;
      case GameConstants::RemoteKind::Colour:
        if (auto v = ParseColour(text)) GameConstants::SetRemoteColour(m.key, *v);
        break;
    }
  }
}
