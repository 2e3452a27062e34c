#pragma once
// The screen's window factory: each window class is built once from the screen's template
// of the same name (the common message window from its resource when the screen has none)
// and that one window is handed out on every later Get.
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameBehaviour.h"
#include "game/core/GameUtils.h"
#include "game/core/PopupLinks.h"
#include "game/ui/BasePopupWindow.h"

class SceneControllerBase;

// A window template: its object name is its window's class name.
struct PopupWindowTemplate {
  std::string name;
  engine::Template build;
};

class PopupWindowManager : public GameBehaviour, public IScenePopupWindowManager {
 public:
  static constexpr const char* kCommonWindow = "CommonPopupWindow";

  engine::Ref<SceneControllerBase> sceneController;
  engine::Ref<engine::Transform> popupWindownParentTransform;
  std::vector<PopupWindowTemplate> popupWindowTemplateList;

  void Initialize() override;
  bool isInitialized() const { return isInitialized_; }
  SceneControllerBase* getSceneController() const { return sceneController.get(); }

  // The T window, built and initialized on first use; null (logged) without a template.
  template <typename T>
  T* Get();
  // A one-time initializer for T, run inside the Get that first initializes the T window.
  template <typename T>
  void SetInitializer(std::function<void(T*)> initializer) {
    callbacksByType_[typeid(T)] = [initializer](BasePopupWindow* w) {
      if (auto* t = dynamic_cast<T*>(w)) initializer(t);
    };
  }
  void HideAll();

 private:
  BasePopupWindow* Get(const std::type_index& type, const std::string& name);

  std::map<std::string, engine::Template> templatesByName_;
  std::map<std::type_index, engine::Ref<BasePopupWindow>> windowsByType_;
  std::map<std::type_index, std::function<void(BasePopupWindow*)>> callbacksByType_;
  std::map<std::type_index, bool> initializedByType_;
  bool isInitialized_ = false;
};

template <typename T>
T* PopupWindowManager::Get() {
  BasePopupWindow* w = Get(typeid(T), engine::DemangledTypeName(typeid(T)));
  if (!w) return nullptr;
  T* t = dynamic_cast<T*>(w);
  if (!t) {
    engine::Log::Error("PopupWindowManager: the window stored for " +
                       engine::DemangledTypeName(typeid(T)) + " is a " + w->TypeName());
    return nullptr;
  }
  return t;
}
