#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/render/RichText.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

namespace {
size_t CharCount(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += Utf8CharLength(std::string_view(s).substr(i))) ++n;
  return n;
}
std::string Limit(const std::string& s, int limit) {
  if (limit <= 0) return s;
  size_t i = 0;
  for (int n = 0; n < limit && i < s.size(); ++n)
    i += Utf8CharLength(std::string_view(s).substr(i));
  return s.substr(0, i);
}
}  // namespace

void InputField::SetText(const std::string& value) {
  std::string v = Limit(value, characterLimit);
  if (v == text_) return;
  SetTextWithoutNotify(v);
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  text_ = Limit(value, characterLimit);
  ShowText();
}

void InputField::AppendText(const std::string& typed) {
  if (characterLimit > 0 && CharCount(text_) >= static_cast<size_t>(characterLimit)) return;
  SetText(text_ + typed);
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  focused_ = true;
  if (EventSystem* es = EventSystem::current()) es->SetSelected(gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
  ActivateInputField();
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  EventSystem* es = EventSystem::current();
  if (!IsInteractable() || (es && es->currentSelected() != gameObject())) {
    DeactivateInputField();
    return;
  }
  if (Input::GetKeyDown(KeyCode::Return)) {
    DeactivateInputField();
    return;
  }
  if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
    size_t last = 0;
    for (size_t i = 0; i < text_.size(); i += Utf8CharLength(std::string_view(text_).substr(i)))
      last = i;
    SetText(text_.substr(0, last));
  }
  // Key codes of letters, digits and space are their characters.
  bool shift = Input::GetKey(static_cast<KeyCode>(SDLK_LSHIFT)) ||
               Input::GetKey(static_cast<KeyCode>(SDLK_RSHIFT));
  std::string typed;
  for (char c = 'a'; c <= 'z'; ++c)
    if (Input::GetKeyDown(static_cast<KeyCode>(c)))
      typed += shift ? static_cast<char>(c - 'a' + 'A') : c;
  for (char c = '0'; c <= '9'; ++c)
    if (Input::GetKeyDown(static_cast<KeyCode>(c))) typed += c;
  if (Input::GetKeyDown(KeyCode::Space)) typed += ' ';
  if (!typed.empty()) AppendText(typed);
}

void InputField::ShowText() {
  if (Text* t = textComponent.get()) t->SetText(text_);
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

}  // namespace engine::ui
