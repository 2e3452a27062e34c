/*
 * Declares popups whose widgets are public references, to be filled before Initialize binds them.
 * A caller then uses the Show overload that takes the message, and the base class does the opening
 * and hiding.
 */
#pragma once
// Ready-made message windows screens may open: a plain message with OK, a yes/no question
// and a message with a picture loaded from a web address.
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePopupWindow.h"

namespace Kestrel::GameComponent::Common::UI::PopupWindow {

// Shows one message at a time. OK, the close button and the mask all end in OnOkClicked, so they
// close the window alike.
class SimpleMessagePopupWindow : public BasePopupWindow {
 public:
  engine::Ref<engine::ui::Button> okButton, xCloseButton, mask;
  engine::Ref<engine::ui::Text> titleText, messageText;

  using BasePopupWindow::Show;
  void Show(const std::string& _title, const std::string& _msg, bool pushBackKey = true);
  // OK hides the window and then runs onOk.
  void Show(const std::string& _title, const std::string& _msg, std::function<void()> onOk,
            bool pushBackKey = true);
  void Initialize() override;
  void OnOkClicked() { Hide(false); }

 private:
  // Passing an empty function leaves OK with hiding only.
  void BindOk(std::function<void()> extra);
};

// Asks a question with two optional actions. The close button and the mask count as neither
// answer: they hide the window without running an action.
class YesNoPopupWindow : public BasePopupWindow {
 public:
  engine::Ref<engine::ui::Button> yesButton, noButton, xCloseButton, mask;
  engine::Ref<engine::ui::Text> titleText, messageText;
  // Set by each Show and kept after the window hides, until the next Show replaces them.
  std::function<void()> onYesClicked, onNoClicked;

  using BasePopupWindow::Show;
  void Show(const std::string& _title, const std::string& _msg, std::function<void()> _yesAction,
            std::function<void()> _noAction, bool pushBackKey = true);
  void Initialize() override;
  void OnYesClicked();
  void OnNoClicked();
  void OnCloseClicked() { Hide(false); }
};

// Shows a message whose picture arrives later, from a routine started by Show, so the text is not
// held up by the load.
class ImageMessagePopupWindow : public BasePopupWindow {
 public:
  engine::Ref<engine::ui::Button> okButton, xCloseButton, mask;
  engine::Ref<engine::ui::RawImage> rawImage;
  // Switched on or off by the newTrg argument at each Show.
  engine::Ref<engine::GameObject> newIcon;
  engine::Ref<engine::ui::Text> titleText, messageText;

  using BasePopupWindow::Show;
  void Show(const std::string& _title, const std::string& _msg, const std::string& _imageName,
            bool newTrg, bool pushBackKey = true);
  void Initialize() override;
  void OnOkClicked();

 private:
  engine::Routine ImageLoad(std::string _imageUrl);
};

}  // namespace Kestrel::GameComponent::Common::UI::PopupWindow
