#pragma once
// A one-line text entry. A click focuses it; while focused, the system's typed text (any
// layout or input method, so Vietnamese letters arrive whole) goes in at the caret, Ctrl+V
// pastes the clipboard's first line, Backspace and Delete remove one character (code point),
// the arrows, Home and End move the caret, and Return (or focus moving elsewhere) ends the
// edit. Headless, letters, digits and space also come from key presses. The placeholder shows
// while the text is empty; a blinking caret shows while focused.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  static constexpr float kCaretBlink = 0.53f;

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  // Made under the text label on first focus when not set.
  Ref<Graphic> caret;
  int characterLimit = 0;  // 0 = no limit, counted in characters
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  // Adds text at the end as if typed (respects the limit; UTF-8 kept whole).
  void AppendText(const std::string& typed);
  // Puts text in at the caret as if typed (limit, UTF-8 and line breaks as for paste).
  void InsertText(const std::string& typed);
  bool isFocused() const { return focused_; }
  // Byte offset of the caret in the text.
  std::size_t caretPosition() const { return caret_; }
  void ActivateInputField();
  void DeactivateInputField();

  void Start() override { ShowText(); }
  void Update() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& data) override;

 private:
  void ShowText();
  void ShowCaret();
  void HandleEditKeys();
  std::string text_;
  std::size_t caret_ = 0;
  bool focused_ = false;
  float blink_ = 0;
};

}  // namespace engine::ui
