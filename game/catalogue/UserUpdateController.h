#pragma once
// The panel where the player picks a nick name: 5 to 20 characters, counted as letters
// (code points), not bytes. An accepted name is stored and the panel closes.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

class UserUpdateController : public engine::Component {
 public:
  static constexpr int kMinNameLength = 5;
  static constexpr int kMaxNameLength = 20;
  static constexpr int kIdCharacters = 10;
  static constexpr const char* kPlayerNameKey = "player_name";
  static constexpr const char* kNamePrefix = "Player";
  static constexpr const char* kBadLengthMessage =
      "Nick name ph\xe1\xba\xa3i t\xe1\xbb\xab 5 \xc4\x91\xe1\xba\xbfn 20 k\xc3\xbd t\xe1\xbb\xb1, "
      "vui l\xc3\xb2ng ch\xe1\xbb\x8dn nick name kh\xc3\xa1"
      "c!";

  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::ui::InputField> inputText;
  // Where the length message goes; the toast manager when unset.
  std::function<void(const std::string&)> toast;
  // The name just stored.
  engine::Event<const std::string&> onNameChanged;

  void Show();
  // Fills the field with "Player" and the first 10 characters of the id.
  void Show(const std::string& id);
  void Hide();
  void UpdateUserName();

  // The typed name as it is kept (composed form, outer spaces dropped), or nothing when its
  // length is outside 5..20 characters.
  static std::optional<std::string> AcceptedName(const std::string& typed);
  static std::string StoredName();
};
