/*
 * Moves the game between scenes and keeps the way back. ChangeScene edits the history, shows the
 * loading overlay and then loads; the next controller's Start ends that overlay. The history is
 * static, so it outlives each controller.
 */
#include "game/core/SceneControllerBase.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneLoading.h"

namespace {
bool IsHomeName(const std::string& name) {
  return name == SceneControllerBase::kSceneTitle || name == SceneControllerBase::kSceneMyPage;
}
}  // namespace

IScenePopupWindowManager* SceneControllerBase::PopupWindowManager() const {
  return dynamic_cast<IScenePopupWindowManager*>(popupWindowManager.get());
}

void SceneControllerBase::SetPopupWindowManager(engine::Component* manager) {
  popupWindowManager = manager;
}

// With addToHistory, naming the scene on top of the stack counts as going back and pops it;
// another name pushes the scene being left. A to B gives [A], on to C gives [A, B], and then B
// gives [A].
void SceneControllerBase::ChangeScene(const std::string& sceneName, bool addToHistory) {
  if (addToHistory) {
    if (history_.empty())
      history_.push_back(GetSceneName());
    else if (history_.back() == sceneName)
      history_.pop_back();
    else
      history_.push_back(GetSceneName());
  }
  // Home names end the trail, so scenes entered before them are no longer on the stack.
  if (IsHomeName(sceneName)) history_.clear();
  if (SceneLoading* overlay = SceneLoading::Instance()) overlay->StartLoading();
  engine::SceneManager::LoadScene(IsHomeName(sceneName) ? kHomeScene : sceneName);
}

bool SceneControllerBase::OnClickBack(const std::vector<std::string>&) {
  if (history_.empty()) {
    ChangeScene(kSceneTitle, true);
    return false;
  }
  ChangeScene(history_.back(), true);
  return true;
}

// Pops down to and including the named scene without loading anything: [A, B, C] with B leaves
// [A]. An unknown name empties the stack.
void SceneControllerBase::BackToHistory(const std::string& sceneName) {
  while (!history_.empty()) {
    std::string popped = history_.back();
    history_.pop_back();
    if (popped == sceneName) break;
  }
  if (history_.empty() && !IsHomeName(sceneName)) history_.push_back(kSceneMyPage);
}

std::string SceneControllerBase::GetSceneName() const {
  return engine::SceneManager::GetActiveSceneName();
}

void SceneControllerBase::RegisterBackPopup(engine::Component* window) {
  backPopup_ = window;
}

void SceneControllerBase::UnRegisterBackPopup() {
  backPopup_.reset();
}

bool SceneControllerBase::CloseBackPopup() {
  auto* window = dynamic_cast<IBackPopupWindow*>(backPopup_.get());
  if (!window) return false;
  // Cleared before Hide, so a popup registered during Hide is kept.
  backPopup_.reset();
  window->Hide(false);
  return true;
}

void SceneControllerBase::Start() {
  if (!popupWindowManager) {
    if (auto* found = engine::FindObjectOfType<IScenePopupWindowManager>())
      popupWindowManager = dynamic_cast<engine::Component*>(found);
  }
  if (IScenePopupWindowManager* manager = PopupWindowManager()) manager->Initialize();
  // Only an overlay that exists has anything to end.
  if (SceneLoading::HasInstance()) SceneLoading::Instance()->EndLoading();
}

void SceneControllerBase::Update() {
  // Each new press overwrites the flag, so an untaken one does not carry over.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) backPressUsed_ = CloseBackPopup();
}
