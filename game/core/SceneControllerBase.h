#pragma once
// The per-scene controller: starts the scene's popup windows, ends the scene-change overlay
// when the scene starts, closes the registered back popup on the back key, and changes scenes
// with a run-wide history so a back action returns to the previous scene.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/PopupLinks.h"

class SceneControllerBase : public engine::Component {
 public:
  static constexpr const char* kSceneTitle = "SceneTitle";
  static constexpr const char* kSceneMyPage = "SceneMyPage";
  // This game's home screen stands for both special names when a scene is loaded.
  static constexpr const char* kHomeScene = "Home";

  // The screen's window manager (from the layout, or found at start).
  engine::Ref<engine::Component> popupWindowManager;

  IScenePopupWindowManager* PopupWindowManager() const;
  void SetPopupWindowManager(engine::Component* manager);

  void ChangeScene(const std::string& sceneName, bool addToHistory);
  // The parameters are not used.
  virtual bool OnClickBack(const std::vector<std::string>& parameters = {});
  void BackToHistory(const std::string& sceneName);
  std::string GetSceneName() const;
  void RegisterBackPopup(engine::Component* window);
  void UnRegisterBackPopup();
  virtual bool CloseBackPopup();
  engine::Component* backPopup() const { return backPopup_.get(); }

  void Start() override;
  void Update() override;

  // True once after a back press whose going down closed a window; the press is then spent,
  // so the back-key handlers skip its release.
  bool TakeBackPressUsed() { return std::exchange(backPressUsed_, false); }

  static const std::vector<std::string>& sceneHistory() { return history_; }
  static void ClearHistoryForTests() { history_.clear(); }

 private:
  engine::Ref<engine::Component> backPopup_;
  bool backPressUsed_ = false;
  // Top of the stack is the back.
  static inline std::vector<std::string> history_;
};
