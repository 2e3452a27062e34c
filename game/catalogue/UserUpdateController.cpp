/*
 * Runs the nick name panel, from a suggested name to a stored one. Showing it with an id fills the
 * field, and confirming passes the typed text through the length check, which either reports the
 * problem and leaves the panel open or yields the cleaned name. That cleaned form is what gets
 * saved and sent to listeners.
 */
#include "game/catalogue/UserUpdateController.h"

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Unicode.h"
#include "engine/text/Utf8.h"
#include "game/ui/Toast.h"

namespace {

std::string TrimSpaces(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

}  // namespace

void UserUpdateController::Show() {
  if (container) container->SetActive(true);
}

void UserUpdateController::Show(const std::string& id) {
  Show();
  // The prefix gives 6 characters and the id at most 10, so the suggestion has up to 16, below the
  // limit of 20.
  if (inputText) inputText->SetText(kNamePrefix + engine::utf8::Substring(id, 0, kIdCharacters));
}

void UserUpdateController::Hide() {
  if (container) container->SetActive(false);
}

std::optional<std::string> UserUpdateController::AcceptedName(const std::string& typed) {
  // The same name typed with combining accents or precomposed letters counts the same.
  std::string name = engine::text::ToNfc(TrimSpaces(typed));
  // Counted after trimming and composing, so "  Anna " counts as 4 and is refused.
  const auto length = engine::utf8::Length(name);
  if (length < static_cast<size_t>(kMinNameLength) || length > static_cast<size_t>(kMaxNameLength))
    return std::nullopt;
  return name;
}

std::string UserUpdateController::StoredName() {
  return engine::PlayerPrefs::GetString(kPlayerNameKey, "");
}

void UserUpdateController::UpdateUserName() {
  const std::string typed = inputText ? inputText->text() : std::string();
  const std::optional<std::string> name = AcceptedName(typed);
  if (!name) {
    if (toast)
      toast(kBadLengthMessage);
    else if (ToastManager* toasts = ToastManager::Instance())
      toasts->showToast(kBadLengthMessage);
    return;
  }
  engine::PlayerPrefs::SetString(kPlayerNameKey, *name);
  engine::PlayerPrefs::Save();
  Hide();
  // Raised last, so listeners that read StoredName already get the new name.
  onNameChanged.Invoke(*name);
}
