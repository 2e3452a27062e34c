/*
 * Connects the buttons once and refills the window at each Show. Initialize binds each button to a
 * click method, and Show swaps the texts and the stored actions behind those methods before the
 * base class starts the slide.
 */
#include "game/ui/CommonPopupWindow.h"

namespace {

// Clears the button's listeners first, so a second Initialize does not make one tap run the
// handler twice. Listeners added elsewhere are dropped too.
void Bind(engine::ui::Button* button, std::function<void()> handler) {
  if (!button) return;
  button->onClick.Clear();
  button->onClick.Add(std::move(handler));
}

// Without a label the button keeps its present text, including one set by an earlier Show.
void SetButtonLabel(engine::ui::Button* button, const std::optional<std::string>& label) {
  if (!button || !label) return;
  if (auto* text = button->GetComponentInChildren<engine::ui::Text>(true)) text->SetText(*label);
}

void ShowIf(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void CommonPopupWindow::Initialize() {
  Bind(okButton.get(), [this] { OnOkClicked(); });
  Bind(cancelButton.get(), [this] { OnCancelClicked(); });
  Bind(mask.get(), [this] { OnMaskClicked(); });
  Bind(xCloseButton.get(), [this] { OnXCloseClicked(); });
  BasePopupWindow::Initialize();
}

void CommonPopupWindow::Show(const std::string& title, const std::string& body,
                             std::function<void()> onOK, std::function<void()> onCancel,
                             std::function<void()> onMask, std::function<void()> onXClose,
                             std::optional<std::string> okTextKey,
                             std::optional<std::string> cancelTextKey, bool pushBackKey,
                             bool showOverlayBg) {
  if (titleText) titleText->SetText(title);
  if (bodyText) bodyText->SetText(body);
  ShowIf(overlayBg.get(), showOverlayBg);
  // Tested before the move on the next line, because a moved-from std::function may no longer tell
  // whether an action was given.
  ShowIf(okButtonContainer.get(), static_cast<bool>(onOK));
  onOkClicked_ = std::move(onOK);
  SetButtonLabel(okButton.get(), okTextKey);
  ShowIf(cancelButtonContainer.get(), static_cast<bool>(onCancel));
  onCancelClicked_ = std::move(onCancel);
  SetButtonLabel(cancelButton.get(), cancelTextKey);
  ShowIf(xCloseButtonContainer.get(), static_cast<bool>(onXClose));
  // An omitted action overwrites the one from the previous message, so an old handler cannot run
  // for a new text.
  onMaskClicked_ = std::move(onMask);
  onXCloseClicked_ = std::move(onXClose);
  // Comes last, so the window is already filled when it becomes visible.
  BasePopupWindow::Show(pushBackKey);
}
