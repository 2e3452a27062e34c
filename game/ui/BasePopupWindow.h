#pragma once
// Base of every modal window of a screen: Show slides the panel down from above and fades in
// the backdrop, then runs the one-shot open callbacks; Hide closes it at once and runs the
// one-shot close callbacks. A shown window is its scene controller's back popup.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/core/GameBehaviour.h"
#include "game/core/GameUtils.h"
#include "game/core/PopupLinks.h"

class PopupWindowManager;

class BasePopupWindow : public GameBehaviour, public IBackPopupWindow {
 public:
  static constexpr float TIME_ANIM = 0.5f;
  static constexpr float TOP_Y = 2000;
  static constexpr float BACKGROUND_ALPHA = 0.6f;

  engine::Ref<PopupWindowManager> manager;
  engine::Event<> onOpenCb;
  engine::Event<> onCloseCb;
  engine::Ref<engine::RectTransform> windowTransform;
  engine::Ref<engine::ui::Image> windowBackImage;
  std::string _openSeName = "OpenWindow";
  std::string _closeSeName = "CloseWindow";

  bool IsOpen() const { return isOpen_; }

  virtual void Initialize();
  virtual void Show() { Show(true); }
  virtual void Show(bool pushBackKey);
  void Hide(bool _immediately) override;
  virtual void _CloseWindow(bool _immediately);
  virtual void _CloseImmediately();
  virtual void _OnDisappeared() {}
  virtual void SetBackKeyAfterOpen() {}
  virtual void RemoveBackKeyBeforeHide() {}

  void _OnAppeared(bool pushBackKey);
  void PlayOpenSE() {}
  void PlayCloseSE() {}
  void SetManager(PopupWindowManager* m);

  // A copy of the template under `base`, inactive and with no size offset; its T window.
  template <typename T>
  static T* CreatePopup(const engine::Template& tmpl, engine::Transform* base) {
    engine::GameObject* go = ImageUtils::InstantiateObjectUnder(tmpl, base, false);
    if (!go) return nullptr;
    go->SetActive(false);
    if (auto* rt = dynamic_cast<engine::RectTransform*>(go->transform())) rt->SetSizeDelta({0, 0});
    return go->GetComponent<T>();
  }

 private:
  void SetPanelY(float y);
  bool isOpen_ = false;
};
