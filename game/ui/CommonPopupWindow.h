/*
 * Declares a window that can be reused for one message after another. Show stores the actions in
 * private fields, and the click methods look them up at the moment of the tap, so the buttons need
 * binding only once, in Initialize.
 */
#pragma once
// The general message window: a title, a body and up to three buttons (OK, Cancel, X); each
// button shows only when its action is given. The buttons run the actions and leave hiding
// the window to them.
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePopupWindow.h"

class CommonPopupWindow : public BasePopupWindow {
 public:
  static inline const std::string NOTICE_TITLE = "Notice";
  static inline const std::string ERROR_TITLE = "Error";
  static inline const std::string OK_TEXT = "OK";
  static inline const std::string YES_TEXT = "Yes";
  static inline const std::string NO_TEXT = "No";

  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> bodyText;
  // Switched on or off by each Show according to showOverlayBg, which is off by default.
  engine::Ref<engine::GameObject> overlayBg;
  engine::Ref<engine::GameObject> okButtonContainer;
  engine::Ref<engine::GameObject> cancelButtonContainer;
  engine::Ref<engine::GameObject> xCloseButtonContainer;
  engine::Ref<engine::ui::Button> okButton;
  engine::Ref<engine::ui::Button> cancelButton;
  // Has no container to hide, so it stays as laid out even when no mask action is given.
  engine::Ref<engine::ui::Button> mask;
  engine::Ref<engine::ui::Button> xCloseButton;

  engine::ui::Text* BodyText() const { return bodyText.get(); }

  using BasePopupWindow::Show;
  // The using-declaration above keeps the base class's Show overloads callable, since this one
  // would otherwise hide them. Show(title, body, action) gives a window with just the OK button.
  void Show(const std::string& title, const std::string& body, std::function<void()> onOK,
            std::function<void()> onCancel = nullptr, std::function<void()> onMask = nullptr,
            std::function<void()> onXClose = nullptr,
            std::optional<std::string> okTextKey = std::nullopt,
            std::optional<std::string> cancelTextKey = std::nullopt, bool pushBackKey = true,
            bool showOverlayBg = false);

  // Binds the four buttons to the click methods below, so it has to run before taps can reach the
  // actions.
  void Initialize() override;
  void OnOkClicked() { CommonUtils::InvokeIfSet(onOkClicked_); }
  void OnCancelClicked() { CommonUtils::InvokeIfSet(onCancelClicked_); }
  void OnMaskClicked() { CommonUtils::InvokeIfSet(onMaskClicked_); }
  void OnXCloseClicked() { CommonUtils::InvokeIfSet(onXCloseClicked_); }

 private:
  // Replaced as a set by each Show with texts; an empty one means that no action was given.
  std::function<void()> onOkClicked_, onCancelClicked_, onMaskClicked_, onXCloseClicked_;
};
