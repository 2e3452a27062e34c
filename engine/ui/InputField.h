#pragma once
// A one-line text entry. A click focuses it; while focused, typed letters, digits and spaces
// are added, Backspace removes the last character and Return (or focus moving elsewhere)
// ends the edit. The placeholder shows while the text is empty.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;  // 0 = no limit, counted in characters
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  // Adds text at the end as if typed (respects the limit; UTF-8 kept whole).
  void AppendText(const std::string& typed);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void Start() override { ShowText(); }
  void Update() override;
  void OnPointerClick(PointerEventData& data) override;

 private:
  void ShowText();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine::ui
