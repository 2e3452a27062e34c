#pragma once
// What the scene controller needs from the screen's popup windows, which live in the UI
// layer above this one: the window manager it starts, and the window the back key closes.
class IScenePopupWindowManager {
 public:
  virtual ~IScenePopupWindowManager() = default;
  virtual void Initialize() = 0;
};

class IBackPopupWindow {
 public:
  virtual ~IBackPopupWindow() = default;
  virtual void Hide(bool _immediately) = 0;
};
