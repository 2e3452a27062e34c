/*
 * Wires the buttons of three message popups, fills in their texts and opens them. Each Initialize
 * binds the buttons and then runs the base one; each Show sets up the message before
 * BasePopupWindow::Show opens the window. The windows are reused, so what one message leaves
 * behind, such as an OK action, a yes or no action or a picture, has to be replaced or dropped for
 * the next.
 */
#include "game/ui/StockPopupWindows.h"

#include "engine/core/Log.h"
#include "engine/net/UrlParts.h"
#include "game/core/ImageLoading.h"

namespace Kestrel::GameComponent::Common::UI::PopupWindow {

namespace {

// Replaces whatever the button did before, so binding again never makes one press run a handler
// twice. The handlers passed in capture a bare window pointer, so the buttons must not outlive
// their window.
void Bind(engine::ui::Button* button, std::function<void()> handler) {
  if (!button) return;
  button->onClick.Clear();
  button->onClick.Add(std::move(handler));
}

void SetTexts(engine::ui::Text* title, engine::ui::Text* message, const std::string& t,
              const std::string& m) {
  if (title) title->SetText(t);
  if (message) message->SetText(m);
}

}  // namespace

void SimpleMessagePopupWindow::Initialize() {
  BindOk(nullptr);
  // The close button and the mask only hide the window; an action given to Show is tied to OK
  // alone.
  Bind(xCloseButton.get(), [this] { OnOkClicked(); });
  Bind(mask.get(), [this] { OnOkClicked(); });
  BasePopupWindow::Initialize();
}

// Resets OK to plain hiding, then adds the extra action behind it. An empty function adds nothing,
// which is how an old action is removed.
void SimpleMessagePopupWindow::BindOk(std::function<void()> extra) {
  Bind(okButton.get(), [this] { OnOkClicked(); });
  if (extra && okButton) okButton->onClick.Add(std::move(extra));
}

void SimpleMessagePopupWindow::Show(const std::string& _title, const std::string& _msg,
                                    bool pushBackKey) {
  // An OK action left from an earlier Show must not run for this message.
  BindOk(nullptr);
  SetTexts(titleText.get(), messageText.get(), _title, _msg);
  BasePopupWindow::Show(pushBackKey);
}

void SimpleMessagePopupWindow::Show(const std::string& _title, const std::string& _msg,
                                    std::function<void()> onOk, bool pushBackKey) {
  BindOk(std::move(onOk));
  SetTexts(titleText.get(), messageText.get(), _title, _msg);
  BasePopupWindow::Show(pushBackKey);
}

void YesNoPopupWindow::Initialize() {
  Bind(yesButton.get(), [this] { OnYesClicked(); });
  Bind(noButton.get(), [this] { OnNoClicked(); });
  Bind(xCloseButton.get(), [this] { OnCloseClicked(); });
  Bind(mask.get(), [this] { OnCloseClicked(); });
  BasePopupWindow::Initialize();
}

void YesNoPopupWindow::Show(const std::string& _title, const std::string& _msg,
                            std::function<void()> _yesAction, std::function<void()> _noAction,
                            bool pushBackKey) {
  SetTexts(titleText.get(), messageText.get(), _title, _msg);
  // Both actions are overwritten even when empty, so a question never runs the answer of an
  // earlier one.
  onYesClicked = std::move(_yesAction);
  onNoClicked = std::move(_noAction);
  BasePopupWindow::Show(pushBackKey);
}

void YesNoPopupWindow::OnYesClicked() {
  // Only runs the action; the window is not hidden here, so an action that should close it must
  // call Hide itself.
  if (onYesClicked) onYesClicked();
}

void YesNoPopupWindow::OnNoClicked() {
  // A given action replaces the hiding, and without one No acts like the close button.
  if (onNoClicked)
    onNoClicked();
  else
    Hide(false);
}

void ImageMessagePopupWindow::Initialize() {
  Bind(okButton.get(), [this] { OnOkClicked(); });
  Bind(xCloseButton.get(), [this] { OnOkClicked(); });
  Bind(mask.get(), [this] { OnOkClicked(); });
  BasePopupWindow::Initialize();
}

void ImageMessagePopupWindow::Show(const std::string& _title, const std::string& _msg,
                                   const std::string& _imageName, bool newTrg, bool pushBackKey) {
  SetTexts(titleText.get(), messageText.get(), _title, _msg);
  if (newIcon) newIcon->SetActive(newTrg);
  // Opened before the picture is looked at, so the early return below still leaves the text
  // message on screen.
  BasePopupWindow::Show(pushBackKey);
  // An empty name or "0" means no picture: the image object is switched off and no load starts.
  if (_imageName.empty() || _imageName == "0") {
    if (rawImage) rawImage->gameObject()->SetActive(false);
    return;
  }
  if (rawImage) rawImage->gameObject()->SetActive(true);
  StartRoutine(ImageLoad(_imageName));
}

void ImageMessagePopupWindow::OnOkClicked() {
  Hide(false);
  // Drops the picture along with the message, so it does not carry over to the next one.
  if (rawImage) rawImage->texture = nullptr;
}

// The address is taken by value because the routine can still be waiting after the caller's string
// is gone; a reference parameter would dangle.
engine::Routine ImageMessagePopupWindow::ImageLoad(std::string _imageUrl) {
  // Built before the wait: temporaries inside a co_await expression are not safe with g++ 12.
  std::function<void()> onFail = [_imageUrl] {
    engine::Log::Error("can't download imageURL: " + engine::UrlHost(_imageUrl));
  };
  engine::Routine load = ImageLoading::ImageLoad(rawImage, _imageUrl, nullptr, onFail, false);
  co_await std::move(load);
}

}  // namespace Kestrel::GameComponent::Common::UI::PopupWindow
