/*
 * Edits one line of UTF-8 text, with the caret kept as a byte offset on a character boundary.
 * While focused, Update reads the keys; typed and pasted text goes through InsertText, and changes
 * reach SetText, which notifies listeners after the label is refreshed. Setting the text puts the
 * caret at the end, so each edit works out its own caret position first and restores it
 * afterwards. Focus ends on Return, on disabling, or when the field is no longer selected or
 * interactable.
 */
#include "engine/ui/InputField.h"

#include <SDL_keycode.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RichText.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine::ui {

namespace {
size_t CharCount(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += Utf8CharLength(s.substr(i))) ++n;
  return n;
}
// Cuts after whole characters, not bytes: "Việt" with limit 3 keeps "Việ", which is 5 bytes. Zero
// or less means no limit.
std::string Limit(const std::string& s, int limit) {
  if (limit <= 0) return s;
  size_t i = 0;
  for (int n = 0; n < limit && i < s.size(); ++n)
    i += Utf8CharLength(std::string_view(s).substr(i));
  return s.substr(0, i);
}
// Start of the character before byte `at`.
size_t PreviousChar(const std::string& s, size_t at) {
  size_t last = 0;
  for (size_t i = 0; i < at && i < s.size(); i += Utf8CharLength(std::string_view(s).substr(i)))
    last = i;
  return last;
}
// A one-line field takes a pasted text up to its first line break, without control bytes.
std::string OneLine(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n' || c == '\r') break;
    // The cast keeps bytes of 0x80 and above, which belong to multi-byte characters, from
    // comparing as negative and being dropped.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) continue;
    out += c;
  }
  return out;
}
bool Held(SDL_Keycode a, SDL_Keycode b) {
  return Input::GetKey(static_cast<KeyCode>(a)) || Input::GetKey(static_cast<KeyCode>(b));
}
}  // namespace

void InputField::SetText(const std::string& value) {
  std::string v = Limit(value, characterLimit);
  // The comparison is made after limiting, so text that is cut back to the current value raises no
  // event.
  if (v == text_) return;
  SetTextWithoutNotify(v);
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  text_ = Limit(value, characterLimit);
  caret_ = text_.size();
  ShowText();
}

void InputField::AppendText(const std::string& typed) {
  caret_ = text_.size();
  InsertText(typed);
}

void InputField::InsertText(const std::string& typed) {
  std::string add = OneLine(typed);
  if (characterLimit > 0) {
    const size_t limit = static_cast<size_t>(characterLimit);
    const size_t used = CharCount(text_);
    // Leaving here also keeps a remainder of 0 from reaching Limit, which would take it as no
    // limit.
    if (used >= limit) return;
    // The addition is cut, not the result, so text after the caret survives. With limit 5, "abcd"
    // and the caret at 1, inserting "XY" gives "aXbcd"; cutting the result would lose the "d".
    add = Limit(add, static_cast<int>(limit - used));
  }
  if (add.empty()) return;
  // substr throws when its start lies past the end of the text.
  caret_ = std::min(caret_, text_.size());
  std::string next = text_.substr(0, caret_) + add + text_.substr(caret_);
  const size_t at = caret_ + add.size();
  SetText(next);
  // A listener may have shortened the text during SetText, so the caret is clamped again.
  caret_ = std::min(at, text_.size());
  blink_ = 0;
  ShowCaret();
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  // Activating a field that already has focus leaves the caret where it is.
  if (!focused_) caret_ = text_.size();
  focused_ = true;
  blink_ = 0;
  // Update ends the edit when another object is selected, so activation from code has to select
  // this one.
  if (EventSystem* es = EventSystem::current()) es->SetSelected(gameObject());
  Input::StartTextInput();
  ShowCaret();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Focus is cleared before the event, so a listener that deactivates the field again returns at
  // once and onEndEdit does not repeat.
  focused_ = false;
  Input::StopTextInput();
  ShowCaret();
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
  DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) {
  ActivateInputField();
}

void InputField::HandleEditKeys() {
  const bool ctrl = Held(SDLK_LCTRL, SDLK_RCTRL) || Held(SDLK_LGUI, SDLK_RGUI);
  if (ctrl && Input::GetKeyDown(static_cast<KeyCode>(SDLK_v))) {
    InsertText(Input::GetClipboardText());
    // A paste takes the whole frame; other keys pressed in it are not handled.
    return;
  }
  if (Input::GetKeyDown(KeyCode::Backspace) && caret_ > 0) {
    // With "né" and the caret at 3, this gives 1: both bytes of the "é" go and the caret lands
    // after the "n".
    const size_t from = PreviousChar(text_, caret_);
    const std::string next = text_.substr(0, from) + text_.substr(caret_);
    SetText(next);
    caret_ = from;
  }
  if (Input::GetKeyDown(static_cast<KeyCode>(SDLK_DELETE)) && caret_ < text_.size()) {
    const size_t len = Utf8CharLength(std::string_view(text_).substr(caret_));
    // Saved because SetText moves the caret to the end.
    const size_t at = caret_;
    SetText(text_.substr(0, at) + text_.substr(at + len));
    caret_ = at;
  }
  if (Input::GetKeyDown(KeyCode::LeftArrow) && caret_ > 0) caret_ = PreviousChar(text_, caret_);
  if (Input::GetKeyDown(KeyCode::RightArrow) && caret_ < text_.size())
    caret_ += Utf8CharLength(std::string_view(text_).substr(caret_));
  if (Input::GetKeyDown(static_cast<KeyCode>(SDLK_HOME))) caret_ = 0;
  if (Input::GetKeyDown(static_cast<KeyCode>(SDLK_END))) caret_ = text_.size();
  if (ctrl) return;  // shortcuts type nothing

  std::string typed = Input::inputString();
  // Without the system's text input (headless), plain letters, digits and space come from
  // their key codes, which are their characters.
  if (!Input::IsTextInputActive()) {
    const bool shift = Held(SDLK_LSHIFT, SDLK_RSHIFT);
    for (char c = 'a'; c <= 'z'; ++c)
      if (Input::GetKeyDown(static_cast<KeyCode>(c)))
        typed += shift ? static_cast<char>(c - 'a' + 'A') : c;
    for (char c = '0'; c <= '9'; ++c)
      if (Input::GetKeyDown(static_cast<KeyCode>(c))) typed += c;
    if (Input::GetKeyDown(KeyCode::Space)) typed += ' ';
  }
  if (!typed.empty()) InsertText(typed);
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  EventSystem* es = EventSystem::current();
  const bool keepsFocus = IsInteractable() && (!es || es->currentSelected() == gameObject());
  // Text typed before a click elsewhere in the same frame still belongs to this field.
  const size_t before = caret_;
  if (IsInteractable()) HandleEditKeys();
  if (!keepsFocus || Input::GetKeyDown(KeyCode::Return)) {
    DeactivateInputField();
    return;
  }
  // Restarting the blink keeps the caret visible while it is being moved.
  if (caret_ != before) blink_ = 0;
  blink_ += Time::unscaledDeltaTime();
  ShowCaret();
}

void InputField::ShowText() {
  if (Text* t = textComponent.get()) t->SetText(text_);
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
  ShowCaret();
}

void InputField::ShowCaret() {
  Text* label = textComponent.get();
  // The caret is made under the label so that its position is relative to the text.
  if (!caret && focused_ && label) {
    GameObject* go = CreateUiObject("Caret", label->transform());
    auto* image = go->AddComponent<Image>();
    image->color = label->color;
    // The caret must not catch the pointer in place of the field beneath it.
    image->raycastTarget = false;
    caret = image;
  }
  Graphic* c = caret.get();
  if (!c) return;
  // Even periods show the caret, odd ones hide it: 0.3 s is period 0 and shows, 0.6 s is period 1
  // and hides, 1.2 s is period 2 and shows.
  const bool on = focused_ && static_cast<int>(blink_ / kCaretBlink) % 2 == 0;
  c->SetEnabled(on);
  if (!on || !label) return;
  RectTransform* rt = c->rectTransform();
  if (!rt) return;
  caret_ = std::min(caret_, text_.size());
  const float height = static_cast<float>(label->fontSize) * 1.1f;
  rt->SetAnchors({0, 0.5f}, {0, 0.5f});
  rt->SetPivot({0, 0.5f});
  // The width follows the font but stays at least 2 units: size 42 gives 3, size 14 would give 1
  // and is raised to 2.
  rt->SetSizeDelta({std::max(2.0f, static_cast<float>(label->fontSize) / 14.0f), height});
  rt->SetAnchoredPosition({label->CaretX(caret_), 0});
}

}  // namespace engine::ui
