/*
 * Hands out one window per class, keyed by its type and built from the template that bears the
 * class's name. Initialize has to fill the name table before the first Get, because a name that is
 * not in it gives an error and null. A window is built, initialized and given its one-time
 * initializer inside that first Get; later calls only bring it to the end of its siblings and
 * return it.
 */
#include "game/ui/PopupWindowManager.h"

#include "engine/resources/Resources.h"
#include "game/core/SceneControllerBase.h"

void PopupWindowManager::Initialize() {
  if (isInitialized_) return;
  for (const auto& t : popupWindowTemplateList) {
    // A repeated name is only logged: the assignment below overwrites, so the later template wins.
    if (templatesByName_.count(t.name))
      engine::Log::Error("PopupWindowManager: two window templates are named " + t.name);
    templatesByName_[t.name] = t.build;
  }
  isInitialized_ = true;
  if (templatesByName_.count(kCommonWindow)) return;
  engine::GameObject* copy =
      engine::Resources::Instantiate(kCommonWindow, popupWindownParentTransform.get());
  if (!copy) return;
  // The copy is the first window handed out; a later one (after it is destroyed) is built anew.
  engine::Ref<engine::GameObject> first(copy);
  // The flag is shared, so copies of the builder below agree on whether the first window has gone
  // out.
  auto handedOut = std::make_shared<bool>(false);
  templatesByName_[kCommonWindow] = [first, handedOut](engine::Transform* parent) {
    if (first && !*handedOut) {
      *handedOut = true;
      return first.get();
    }
    return engine::Resources::Instantiate(kCommonWindow, parent);
  };
  if (auto* window = copy->GetComponent<BasePopupWindow>()) {
    window->SetManager(this);
    window->Hide(true);
  }
}

BasePopupWindow* PopupWindowManager::Get(const std::type_index& type, const std::string& name) {
  auto found = windowsByType_.find(type);
  // An entry whose window has been destroyed counts as missing: the window is built again and its
  // initialized mark is reset, so Initialize runs on the new one too.
  if (found == windowsByType_.end() || !found->second) {
    auto t = templatesByName_.find(name);
    if (t == templatesByName_.end()) {
      engine::Log::Error("PopupWindowManager: no window template named " + name);
      return nullptr;
    }
    engine::GameObject* go =
        ImageUtils::InstantiateObjectUnder(t->second, popupWindownParentTransform.get(), true);
    BasePopupWindow* window = go ? go->GetComponent<BasePopupWindow>() : nullptr;
    if (!window) {
      engine::Log::Error("PopupWindowManager: template " + name + " has no window");
      return nullptr;
    }
    windowsByType_[type] = window;
    initializedByType_[type] = false;
    go->SetActive(false);
  }
  BasePopupWindow* window = windowsByType_[type].get();
  window->transform()->SetAsLastSibling();
  if (!initializedByType_[type]) {
    window->Initialize();
    auto cb = callbacksByType_.find(type);
    if (cb != callbacksByType_.end()) {
      // Taken out of the map before it runs, so it runs once and may register another initializer
      // for the same type without destroying itself in mid-call.
      auto initializer = std::move(cb->second);
      callbacksByType_.erase(cb);
      initializer(window);
    }
    initializedByType_[type] = true;
  }
  window->SetManager(this);
  return window;
}

void PopupWindowManager::HideAll() {
  // Hiding runs window code that may change the map, so the loop walks a copy; its references also
  // let windows that vanish on the way be skipped.
  std::vector<engine::Ref<BasePopupWindow>> snapshot;
  for (auto& [type, w] : windowsByType_) snapshot.push_back(w);
  for (auto& w : snapshot)
    if (w) w->Hide(false);
}
