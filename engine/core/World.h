#pragma once
// The world owns every scene object and runs the frame:
//   begin frame (main-thread queue, input) -> Start/Update -> routines ->
//   LateUpdate -> tweens -> animators -> render -> end-of-frame routines ->
//   deferred destroys -> scene loads -> present.
// One world is current at a time; the static facades (Time, SceneManager,
// Resources, FindObjectOfType) read it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/UpdateList.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

// A scene load started with LoadSceneAsync.
struct AsyncOperation {
  std::string sceneName;
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  long long startFrame = 0;
};

// An object tree builder registered under a resource path ("Toast", "maps/tutorial").
using Template = std::function<GameObject*(Transform* parent)>;

enum class FramePhase { BeginFrame, Tweens, Animators, Render, Present, Count };

class World {
 public:
  static constexpr int kDontDestroyOnLoadScene = -1;

  explicit World(std::unique_ptr<FrameClock> clock = nullptr);  // manual clock by default
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();
  void MakeCurrent();

  // --- frame ---
  void Step();
  void Step(int frames);
  // Steps frames until `seconds` of scaled time have passed (at least one frame); while
  // the time scale is 0, until that much unscaled time has passed.
  void RunFor(double seconds);
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  double Realtime() const { return clock_->Realtime(); }
  FrameClock& clock() { return *clock_; }
  RoutineScheduler& routines() { return routines_; }
  int AddHook(FramePhase phase, std::function<void()> hook);
  // True from the start of Step until its end.
  bool inFrame() const { return inFrame_; }
  // Runs once after this frame is presented (at once when no frame is running).
  // Work owed when the world goes away still runs then.
  void CallAtFrameEnd(std::function<void()> work);
  void RemoveHook(int id);

  // --- objects ---
  GameObject* CreateObject(const std::string& name, Transform* parent);
  void DestroyImmediate(Object* object);
  void Destroy(Object* object, float delay);
  void Reparent(GameObject* go, GameObject* newParent);
  void SetActive(GameObject* go, bool active);
  void SetEnabled(Component* c, bool enabled);
  void DontDestroyOnLoad(GameObject* go);
  const std::vector<GameObject*>& roots() const { return roots_; }
  int RootSiblingIndex(const GameObject* go) const;
  void SetRootSiblingIndex(GameObject* go, int index);
  size_t ObjectCount() const { return objects_.size(); }

  // Every live component in execution order (order, then creation).
  template <typename Fn>
  void ForEachComponent(Fn&& fn, bool includeInactive = false);
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false);
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  GameObject* FindObjectByName(const std::string& name);

  // --- scenes ---
  void RegisterScene(const std::string& name, std::function<void()> builder);
  bool HasScene(const std::string& name) const;
  // Loads at the end of this frame. False when no scene has that name (logged).
  bool LoadScene(const std::string& name);
  // Loads at once (used by the app at boot and by tests).
  bool LoadSceneNow(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  const std::string& activeSceneName() const { return activeSceneName_; }
  int activeSceneId() const { return activeSceneId_; }
  Event<const std::string&> sceneLoaded;

  // --- templates ---
  void RegisterTemplate(const std::string& path, Template builder);
  bool HasTemplate(const std::string& path) const;
  GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);

  // --- application ---
  void ApplicationPause(bool paused);
  // Sends OnApplicationQuit to every component, then destroys everything.
  void ApplicationQuit();
  bool isQuitting() const { return quitting_; }
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Called by GameObject when a component is attached.
  void OnComponentAttached(Component* c);

 private:
  void Activate(GameObject* go);
  void Deactivate(GameObject* go);
  void DestroyObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
  void MergePending();
  void RunStarts();
  void EndOfFrameDestroys();
  void ProcessSceneLoads();
  void RunHooks(FramePhase phase);
  void RemoveRoot(GameObject* go);
  void DestroyAllObjects();
  static bool Live(const Component* c);
  static bool ExecutionLess(const Component* a, const Component* b);
  // Puts the component in or out of the Update and LateUpdate lists after its
  // started, enabled or dead state changed.
  void Relist(Component* c);
  void SetEnableCalled(Component* c, bool on);

  std::unique_ptr<FrameClock> clock_;
  TimeState time_;
  RoutineScheduler routines_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> ordered_;  // execution order
  UpdateList updates_{0};
  UpdateList lateUpdates_{1};
  std::vector<Component*> pending_;  // attached since the last merge
  std::vector<Component*> unstarted_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<Ref<Object>> destroyQueue_;
  struct Timed {
    Ref<Object> object;
    double at;
  };
  std::vector<Timed> timedDestroys_;
  bool orderedDirty_ = false;

  std::map<std::string, std::function<void()>> scenes_;
  std::map<std::string, Template> templates_;
  std::string activeSceneName_;
  int activeSceneId_ = 0;
  int nextSceneId_ = 1;
  std::string pendingScene_;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
    bool removed = false;
  };
  // Shared so a phase can run a cheap snapshot while hooks add or remove hooks.
  std::vector<std::shared_ptr<Hook>> hooks_;
  int nextHookId_ = 1;

  std::vector<std::function<void()>> frameEnd_;
  void RunFrameEnd();
  bool inFrame_ = false;
  bool quitting_ = false;
  bool quitRequested_ = false;
  World* previous_ = nullptr;
};

template <typename Fn>
void World::ForEachComponent(Fn&& fn, bool includeInactive) {
  for (auto* list : {&ordered_, &pending_}) {
    for (size_t i = 0; i < list->size(); ++i) {
      Component* c = (*list)[i];
      if (!Live(c)) continue;
      if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
      fn(c);
    }
  }
}

template <typename T>
T* World::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  ForEachComponent(
      [&](Component* c) {
        if (!found) found = dynamic_cast<T*>(c);
      },
      includeInactive);
  return found;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  ForEachComponent(
      [&](Component* c) {
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
      },
      includeInactive);
  return out;
}

// Facades over the current world.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
  World* w = World::Current();
  return w ? w->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  World* w = World::Current();
  return w ? w->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
