#pragma once
// Tuning values changed without a release: read by key from the analytics
// service's remote configuration, kept as stored texts under the same keys (so
// they apply at the next start before the service answers), and written over the
// members of GameConstants. Numbers are read with "." whatever the locale; a value
// outside a member's range is refused and the member keeps what it had.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class RemoteConfig : public engine::Component {
 public:
  static constexpr std::size_t kMaxKeyLength = 12;
  static inline engine::Ref<RemoteConfig> instance;

  bool loadedFromService = false;

  void Awake() override;
  void Update() override;

  static void LoadNewConfig();
  // The service's text when it is ready (and stored for the next run), else the stored text.
  static std::string GetRemoteString(const std::string& key);
  static int GetInt(const std::string& key, int fallback);
  static float GetDecimal(const std::string& key, float fallback);
  static engine::Color GetColour(const std::string& key, engine::Color fallback);

  // The parsers behind the readers: nothing when the text is not such a value.
  static std::optional<long long> ParseInt(const std::string& text);
  static std::optional<double> ParseDecimal(const std::string& text);
  // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name.
  static std::optional<engine::Color> ParseColour(const std::string& text);
};
