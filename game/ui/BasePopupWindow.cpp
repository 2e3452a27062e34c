/*
 * Runs the life of a modal window: placed above the screen, slid in, then closed in a single step.
 * Show activates the object and registers it with the scene controller at once, while the open
 * callbacks and the back key wait for the end of the slide. Hide undoes the back key, closes
 * through the virtual _CloseWindow and then unregisters. Subclasses hook in through the virtual
 * methods.
 */
#include "game/ui/BasePopupWindow.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/SceneControllerBase.h"
#include "game/ui/PopupWindowManager.h"

namespace {

// Null when there is no manager, so callers need a single check.
SceneControllerBase* ControllerOf(PopupWindowManager* m) {
  return m ? m->getSceneController() : nullptr;
}

// Both lambdas hold a Ref and test it, so an image destroyed during the fade is left alone.
void FadeImage(engine::ui::Image* image, float alpha, float duration) {
  engine::Ref<engine::ui::Image> ref(image);
  engine::Tweens::To<float>([ref] { return ref ? ref->alpha() : 0.0f; },
                            [ref](const float& a) {
                              if (ref) ref->SetAlpha(a);
                            },
                            alpha, duration)
      ->SetTarget(ref);
}

}  // namespace

void BasePopupWindow::SetPanelY(float y) {
  if (engine::RectTransform* rt = windowTransform.get()) {
    engine::Vec3 p = rt->localPosition();
    rt->SetLocalPosition({p.x, y, p.z});
  }
}

void BasePopupWindow::Initialize() {
  SetPanelY(TOP_Y);
  if (windowBackImage) windowBackImage->SetAlpha(0);
}

void BasePopupWindow::SetManager(PopupWindowManager* m) {
  manager = m;
}

void BasePopupWindow::Show(bool pushBackKey) {
  CachedSceneObject()->SetActive(true);
  isOpen_ = true;
  if (engine::RectTransform* rt = windowTransform.get()) {
    // Put back at the top each time, so a window shown again slides the full 2000 units down to 0.
    SetPanelY(TOP_Y);
    engine::Ref<BasePopupWindow> self(this);
    engine::Tweens::LocalMoveY(rt, 0, TIME_ANIM)->OnComplete([self, pushBackKey] {
      if (!self) return;
      if (!self->onOpenCb.empty()) {
        // The list is copied and cleared before it runs, so a callback that adds another one
        // leaves it for the next opening instead of having it wiped.
        engine::Event<> callbacks = self->onOpenCb;
        self->onOpenCb.Clear();
        callbacks.Invoke();
      }
      self->_OnAppeared(pushBackKey);
    });
  } else if (pushBackKey) {
    // With no panel there is no slide to wait for, so the back key is set right away.
    SetBackKeyAfterOpen();
  }
  if (engine::ui::Image* back = windowBackImage.get()) FadeImage(back, BACKGROUND_ALPHA, TIME_ANIM);
  if (SceneControllerBase* controller = ControllerOf(manager.get()))
    controller->RegisterBackPopup(this);
  else
    engine::Log::Warning("BasePopupWindow: " + TypeName() + " has no scene controller to hold it");
  PlayOpenSE();
}

void BasePopupWindow::_OnAppeared(bool pushBackKey) {
  if (pushBackKey) SetBackKeyAfterOpen();
}

// The back key goes first and isOpen_ is false before the close callbacks run, so they already see
// the window as closed.
void BasePopupWindow::Hide(bool _immediately) {
  RemoveBackKeyBeforeHide();
  isOpen_ = false;
  // With or without a panel the window closes at once (there is no closing slide).
  _CloseWindow(_immediately);
  if (SceneControllerBase* controller = ControllerOf(manager.get()))
    controller->UnRegisterBackPopup();
  PlayCloseSE();
}

void BasePopupWindow::_CloseWindow(bool) {
  _CloseImmediately();
}

// The object is inactive before _OnDisappeared, and that hook runs before the one-shot callbacks,
// which are copied and cleared as in Show.
void BasePopupWindow::_CloseImmediately() {
  CachedSceneObject()->SetActive(false);
  _OnDisappeared();
  if (!onCloseCb.empty()) {
    engine::Event<> callbacks = onCloseCb;
    onCloseCb.Clear();
    callbacks.Invoke();
  }
}
