/*
 * Owns the game objects and drives them frame by frame: it keeps time, calls component callbacks,
 * runs hooks, frees what was destroyed and swaps scenes. An attached component is awoken when its
 * object is active, gets Start in a later pass once enabled, and sits in the update lists while
 * live, started and enabled. Destroying first runs callbacks and marks things dead; the memory
 * normally stays until the end of the frame. Callbacks may call back into the world, so loops here
 * use indexes, swapped-out vectors or snapshots, and check state again after a call.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {
World*& CurrentSlot() {
  static World* current = nullptr;
  return current;
}
}  // namespace

bool World::ExecutionLess(const Component* a, const Component* b) {
  // The order read once at attach: no virtual call per comparison.
  if (a->order_ != b->order_) return a->order_ < b->order_;
  // Ids count up as objects are created, so components of equal order run oldest first.
  return a->GetInstanceID() < b->GetInstanceID();
}

World::World(std::unique_ptr<FrameClock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<ManualClock>()) {
  // Remembered so that the destructor can make the earlier world current again.
  previous_ = CurrentSlot();
  CurrentSlot() = this;
  MainThread::MarkCurrentThreadAsMain();
}

World::~World() {
  World* saved = CurrentSlot();
  // Callbacks run during teardown look up World::Current() and must find this world, even if
  // another one is current.
  CurrentSlot() = this;
  quitting_ = true;
  DestroyAllObjects();
  routines_.StopEverything();
  // From here CallAtFrameEnd runs its work at once; the next call flushes what was queued before.
  inFrame_ = false;
  RunFrameEnd();
  CurrentSlot() = (saved == this) ? previous_ : saved;
}

World* World::Current() {
  return CurrentSlot();
}
void World::MakeCurrent() {
  CurrentSlot() = this;
}

bool World::Live(const Component* c) {
  return c && !c->dead_ && c->gameObject_ && !c->gameObject_->dead_;
}

void World::Relist(Component* c) {
  // enabledCalled_ is set just before OnEnable and cleared just before OnDisable, so it already
  // covers both the enabled flag and the active state of the object.
  const bool runs = Live(c) && c->started_ && c->enabledCalled_;
  UpdateList* lists[2] = {&updates_, &lateUpdates_};
  // Slot 0 is Update and slot 1 LateUpdate. Add and Remove ignore a call that changes nothing, so
  // relisting may be repeated freely.
  for (int k = 0; k < 2; ++k) {
    if (runs && !c->lacksPhase_[k]) {
      lists[k]->Add(c);
    } else {
      lists[k]->Remove(c);
    }
  }
}

void World::SetEnableCalled(Component* c, bool on) {
  c->enabledCalled_ = on;
  // startQueued_ keeps a component that is switched off and on again before its Start from being
  // queued twice.
  if (on && !c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    unstarted_.push_back(c);
  }
  Relist(c);
}

// ---------------------------------------------------------------- frame

void World::Step() {
  double dt = clock_->NextFrameSeconds();
  // A long stall is cut to the limit: with a maximum of 0.1, a 0.5 second gap advances the game by
  // 0.1.
  float unscaled = static_cast<float>(std::min<double>(dt, time_.maximumDeltaTime));
  time_.unscaledDeltaTime = unscaled;
  time_.deltaTime = unscaled * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaled;
  time_.realtimeSinceStartup = clock_->Realtime();
  time_.frameCount += 1;

  inFrame_ = true;
  MainThread::Drain();
  RunHooks(FramePhase::BeginFrame);

  MergePending();
  // Comes before the Update pass, so a component started here gets its first Update in the same
  // frame.
  RunStarts();
  updates_.Run([this](Component* c) {
    c->Update();
    // Read after the call, so a component whose flag was set during it leaves the list; Relist
    // won't add it back while the flag stands.
    if (c->lacksPhase_[0]) updates_.Remove(c);
  });
  routines_.ResumeFrame(time_.frameCount, time_.time, time_.realtimeSinceStartup);
  lateUpdates_.Run([this](Component* c) {
    c->LateUpdate();
    if (c->lacksPhase_[1]) lateUpdates_.Remove(c);
  });
  RunHooks(FramePhase::Tweens);
  RunHooks(FramePhase::Animators);
  RunHooks(FramePhase::Render);
  routines_.ResumeEndOfFrame();
  // Runs before the scene loads, so objects queued for destruction this frame are gone when the
  // next scene's builder runs.
  EndOfFrameDestroys();
  ProcessSceneLoads();
  RunHooks(FramePhase::Present);
  inFrame_ = false;
  RunFrameEnd();
}

// Inside a frame the work waits until Step has finished its phases; outside one it runs
// immediately.
void World::CallAtFrameEnd(std::function<void()> work) {
  if (!work) return;
  if (!inFrame_) {
    work();
    return;
  }
  frameEnd_.push_back(std::move(work));
}

void World::RunFrameEnd() {
  while (!frameEnd_.empty()) {
    std::vector<std::function<void()>> due;
    // The batch is swapped out so that work which leads to more queued work doesn't disturb the
    // vector being walked; the outer loop picks up the rest.
    due.swap(frameEnd_);
    for (auto& work : due) work();
  }
}

void World::Step(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step();
}

// Runs at least one frame, even for zero seconds. The small tolerances keep rounding in the summed
// time from costing an extra frame.
void World::RunFor(double seconds) {
  const double endScaled = time_.time + seconds;
  const double endUnscaled = time_.unscaledTime + seconds;
  do {
    Step();
    // A paused game (time scale 0) would never reach the scaled end: fall back to real time.
    if (time_.timeScale <= 0 && time_.unscaledTime + 1e-9 >= endUnscaled) break;
  } while (time_.time + 1e-9 < endScaled && !quitRequested_);
}

int World::AddHook(FramePhase phase, std::function<void()> hook) {
  int id = nextHookId_++;
  // Shared ownership lets a hook remove itself while it runs: the snapshot in RunHooks still holds
  // it.
  hooks_.push_back(std::make_shared<Hook>(Hook{id, phase, std::move(hook)}));
  return id;
}

void World::RemoveHook(int id) {
  for (auto it = hooks_.begin(); it != hooks_.end(); ++it) {
    if ((*it)->id == id) {
      (*it)->removed = true;  // a running snapshot skips it
      hooks_.erase(it);
      return;
    }
  }
}

void World::RunHooks(FramePhase phase) {
  // Copies pointers only: the hooks' callables are not copied every frame.
  const auto snapshot = hooks_;
  for (const auto& h : snapshot)
    if (h->phase == phase && !h->removed && h->fn) h->fn();
}

void World::MergePending() {
  if (pending_.empty() && !orderedDirty_) return;
  if (orderedDirty_) {
    // Erasing keeps the rest in order, which the merge below needs.
    ordered_.erase(
        std::remove_if(ordered_.begin(), ordered_.end(), [](Component* c) { return !Live(c); }),
        ordered_.end());
    orderedDirty_ = false;
  }
  std::vector<Component*> add;
  add.swap(pending_);
  add.erase(std::remove_if(add.begin(), add.end(), [](Component* c) { return !Live(c); }),
            add.end());
  // Only the newcomers are sorted, then merged into the list that is already sorted, so a few
  // additions don't cost a full sort.
  std::stable_sort(add.begin(), add.end(), ExecutionLess);
  size_t mid = ordered_.size();
  ordered_.insert(ordered_.end(), add.begin(), add.end());
  std::inplace_merge(ordered_.begin(), ordered_.begin() + mid, ordered_.end(), ExecutionLess);
}

void World::RunStarts() {
  if (unstarted_.empty()) return;
  // Only components that were enabled wait here (an inactive pooled object costs
  // nothing a frame); one disabled again before its Start is queued again when enabled.
  std::vector<Component*> waiting;
  waiting.swap(unstarted_);
  std::stable_sort(waiting.begin(), waiting.end(), ExecutionLess);
  // Cleared for the whole batch before the first Start, so a Start that switches a later component
  // off and on can queue it again. If it was started here after all, the started_ check drops the
  // second entry next time.
  for (Component* c : waiting) c->startQueued_ = false;
  for (Component* c : waiting) {
    if (!Live(c) || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;
    // Set and listed before Start, so a component that disables itself there is taken off the
    // lists again.
    c->started_ = true;
    Relist(c);
    c->Start();
  }
  // Those enabled during the Starts wait in unstarted_ for the next frame.
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(name));
  GameObject* go = owned.get();
  // Records the slot in objects_, so DestroyObjectNow can remove the object without a search.
  go->worldIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  GameObject* parentGo = parent ? parent->gameObject() : nullptr;
  if (parentGo && parentGo->dead_) parentGo = nullptr;
  // A child joins its parent's scene, which also makes children of a kept object survive scene
  // loads.
  go->sceneId_ = parentGo ? parentGo->sceneId_ : activeSceneId_;
  go->parent_ = parentGo;
  if (parentGo) {
    parentGo->children_.push_back(go);
  } else {
    roots_.push_back(go);
  }
  // Attached last, when the parent, the scene and the sibling list are already in place.
  auto t = std::make_unique<Transform>();
  go->transform_ = t.get();
  go->AttachComponent(std::move(t));
  return go;
}

void World::OnComponentAttached(Component* c) {
  // Cached here because ExecutionLess and the update lists sort by it; a later change of
  // ExecutionOrder's result has no effect.
  c->order_ = c->ExecutionOrder();
  pending_.push_back(c);
  GameObject* go = c->gameObject_;
  // On an inactive object, Awake waits until Activate reaches the component.
  if (!go->activeInHierarchy()) return;
  c->awoken_ = true;
  c->Awake();
  // Awake may have destroyed or disabled the component or deactivated its object, so everything is
  // checked again.
  if (Live(c) && c->enabled_ && !c->enabledCalled_ && go->activeInHierarchy()) {
    SetEnableCalled(c, true);
    c->OnEnable();
  }
}

void World::SetActive(GameObject* go, bool active) {
  if (!go || go->dead_ || go->activeSelf_ == active) return;
  bool before = go->activeInHierarchy();
  go->activeSelf_ = active;
  bool after = go->activeInHierarchy();
  // Under an inactive parent only the flag changes; callbacks follow when the parent is activated.
  if (before == after) return;
  if (after) {
    Activate(go);
  } else {
    Deactivate(go);
  }
}

void World::Activate(GameObject* go) {
  // Index loops: a callback may attach components or children.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->dead_ || !go->activeInHierarchy()) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    // enabledCalled_ skips components that an earlier callback has already enabled, so OnEnable
    // isn't called twice.
    if (Live(c) && c->enabled_ && !c->enabledCalled_ && go->activeInHierarchy()) {
      SetEnableCalled(c, true);
      c->OnEnable();
    }
  }
  for (size_t i = 0; i < go->children_.size(); ++i) {
    GameObject* child = go->children_[i];
    if (!child->dead_ && child->activeSelf_ && go->activeInHierarchy()) Activate(child);
  }
}

void World::Deactivate(GameObject* go) {
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->dead_) continue;
    if (c->enabledCalled_) {
      SetEnableCalled(c, false);
      c->OnDisable();
    }
    // Also reached for disabled components: deactivating an object stops their routines, whereas
    // SetEnabled(false) leaves them running.
    routines_.StopAll(c);
  }
  for (size_t i = 0; i < go->children_.size(); ++i) {
    GameObject* child = go->children_[i];
    // Children switched off themselves are skipped, because their subtree was inactive already.
    if (!child->dead_ && child->activeSelf_) Deactivate(child);
  }
}

void World::SetEnabled(Component* c, bool enabled) {
  if (!c || c->dead_ || c->enabled_ == enabled) return;
  c->enabled_ = enabled;
  GameObject* go = c->gameObject_;
  // On an inactive object only the flag is stored; Activate acts on it later.
  if (!go || !go->activeInHierarchy()) return;
  if (enabled && !c->enabledCalled_) {
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    SetEnableCalled(c, true);
    c->OnEnable();
  } else if (!enabled && c->enabledCalled_) {
    SetEnableCalled(c, false);
    c->OnDisable();
  }
}

void World::Reparent(GameObject* go, GameObject* newParent) {
  // The same parent changes nothing, so the object keeps its place among its siblings.
  if (!go || go->dead_ || go->parent_ == newParent) return;
  bool before = go->activeInHierarchy();
  if (go->parent_) {
    auto& sib = go->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), go), sib.end());
  } else {
    RemoveRoot(go);
  }
  go->parent_ = newParent;
  if (go->transform_) go->transform_->InvalidateWorldMatrix();
  if (newParent) {
    newParent->children_.push_back(go);
    std::vector<GameObject*> subtree;
    // The whole subtree takes the new parent's scene. An object moved to the root keeps the scene
    // it had.
    CollectSubtree(go, subtree);
    for (GameObject* g : subtree) g->sceneId_ = newParent->sceneId_;
  } else {
    roots_.push_back(go);
  }
  bool after = go->activeInHierarchy();
  // Callbacks come last, once links, scene ids and sibling lists agree.
  if (before != after) {
    if (after) {
      Activate(go);
    } else {
      Deactivate(go);
    }
  }
}

void World::RemoveRoot(GameObject* go) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
}

int World::RootSiblingIndex(const GameObject* go) const {
  auto it = std::find(roots_.begin(), roots_.end(), go);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void World::SetRootSiblingIndex(GameObject* go, int index) {
  auto it = std::find(roots_.begin(), roots_.end(), go);
  if (it == roots_.end()) return;
  // Erased first, so the clamp below works on the remaining roots and the largest index means
  // last.
  roots_.erase(it);
  index = std::clamp(index, 0, static_cast<int>(roots_.size()));
  roots_.insert(roots_.begin() + index, go);
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go || go->dead_) return;
  // Only a root can be kept; keeping a child keeps its root, as players would expect.
  GameObject* root = go;
  while (root->parent_) root = root->parent_;
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  for (GameObject* g : subtree) g->sceneId_ = kDontDestroyOnLoadScene;
}

// Depth first, each parent before its children.
void World::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (GameObject* c : go->children_) CollectSubtree(c, out);
}

// Searches in storage order, which DestroyObjectNow changes when it fills a gap, so the result
// isn't fixed when names repeat.
GameObject* World::FindObjectByName(const std::string& name) {
  for (auto& o : objects_) {
    if (!o->dead_ && o->activeInHierarchy() && o->name() == name) return o.get();
  }
  return nullptr;
}

void World::Destroy(Object* object, float delay) {
  if (!object || !object->IsAlive()) return;
  if (delay > 0) {
    // Due in scaled time, so a time scale of 0 holds it back. The handle turns empty if the object
    // dies sooner, and the entry is then dropped.
    timedDestroys_.push_back({Ref<Object>(object), time_.time + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) go->pendingDestroy_ = true;
  // Queuing an object twice does no harm: after the first destroy the second handle reads empty.
  destroyQueue_.push_back(Ref<Object>(object));
}

void World::DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyObjectNow(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    // Refuses only the Transform in use; one that has been replaced can be destroyed.
    if (dynamic_cast<Transform*>(c) && c->gameObject_ && c->gameObject_->transform_ == c) {
      Log::Warning("Can't destroy a Transform: destroy its GameObject instead");
      return;
    }
    DestroyComponentNow(c);
  }
}

void World::DestroyComponentNow(Component* c) {
  if (c->dead_) return;
  GameObject* go = c->gameObject_;
  if (c->enabledCalled_) {
    // Cleared before OnDisable, so a callback that destroys or disables the component again
    // doesn't trigger a second OnDisable.
    SetEnableCalled(c, false);
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  // OnDestroy may itself have destroyed this component, in which case the work below is done.
  if (c->dead_) return;
  routines_.StopAll(c);
  c->dead_ = true;
  c->MarkDead();
  // With dead_ set, this takes the component off both update lists.
  Relist(c);
  orderedDirty_ = true;
  auto& comps = go->components_;
  for (auto it = comps.begin(); it != comps.end(); ++it) {
    if (it->get() == c) {
      // Ownership moves here instead of ending, since the component may be running the very call
      // that destroyed it. EndOfFrameDestroys frees it.
      deadComponents_.push_back(std::move(*it));
      comps.erase(it);
      break;
    }
  }
}

void World::DestroyObjectNow(GameObject* go) {
  if (go->dead_) return;
  std::vector<GameObject*> subtree;
  // Collected before any callback runs, so later changes to the hierarchy don't alter which
  // objects this call destroys.
  CollectSubtree(go, subtree);
  if (go->activeInHierarchy()) Deactivate(go);
  for (GameObject* g : subtree) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->dead_) continue;
      // Deactivate has normally done this already; it catches components that a callback enabled
      // again.
      if (c->enabledCalled_) {
        SetEnableCalled(c, false);
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      routines_.StopAll(c);
    }
  }
  if (go->dead_) return;  // an OnDestroy destroyed it already
  if (go->parent_) {
    auto& sib = go->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), go), sib.end());
  } else {
    RemoveRoot(go);
  }
  // Nothing is marked dead until the callbacks of the whole subtree have run, so handles between
  // its members still work inside OnDestroy.
  for (GameObject* g : subtree) {
    g->dead_ = true;
    g->MarkDead();
    for (auto& c : g->components_) {
      c->dead_ = true;
      c->MarkDead();
      Relist(c.get());
    }
    size_t idx = g->worldIndex_;
    if (idx < objects_.size() && objects_[idx].get() == g) {
      deadObjects_.push_back(std::move(objects_[idx]));
      if (idx != objects_.size() - 1) {
        // Fills the gap with the last object instead of shifting the rest: removing B from A, B,
        // C, D puts D in slot 1 and sets its worldIndex_ to 1.
        objects_[idx] = std::move(objects_.back());
        objects_[idx]->worldIndex_ = idx;
      }
      objects_.pop_back();
    }
  }
  orderedDirty_ = true;
}

void World::EndOfFrameDestroys() {
  for (size_t i = 0; i < timedDestroys_.size();) {
    if (!timedDestroys_[i].object) {
      timedDestroys_.erase(timedDestroys_.begin() + i);
    } else if (time_.time + 1e-9 >= timedDestroys_[i].at) {
      destroyQueue_.push_back(timedDestroys_[i].object);
      timedDestroys_.erase(timedDestroys_.begin() + i);
    } else {
      ++i;
    }
  }
  // An OnDestroy may queue more objects; they go in a further round of the same frame.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(destroyQueue_);
    for (auto& r : batch)
      if (Object* o = r.get()) DestroyImmediate(o);
  }
  // These lists hold raw pointers, so dead entries must leave before the memory is freed below.
  if (orderedDirty_) {
    ordered_.erase(
        std::remove_if(ordered_.begin(), ordered_.end(), [](Component* c) { return !Live(c); }),
        ordered_.end());
    pending_.erase(
        std::remove_if(pending_.begin(), pending_.end(), [](Component* c) { return !Live(c); }),
        pending_.end());
    unstarted_.erase(
        std::remove_if(unstarted_.begin(), unstarted_.end(), [](Component* c) { return !Live(c); }),
        unstarted_.end());
    orderedDirty_ = false;
  }
  // Before the dead are freed: the lists must not point at them.
  updates_.Compact();
  lateUpdates_.Compact();
  deadComponents_.clear();
  deadObjects_.clear();
}

void World::DestroyAllObjects() {
  // Newest first, so late objects that lean on earlier services go before them.
  while (!roots_.empty()) {
    GameObject* go = roots_.back();
    DestroyObjectNow(go);
    // DestroyObjectNow returns without unlinking when the object is already dead; popping it here
    // keeps the loop from repeating forever.
    if (!roots_.empty() && roots_.back() == go) roots_.pop_back();
  }
  // Clear writes to the components' membership flags, so it must run while they still exist.
  updates_.Clear();
  lateUpdates_.Clear();
  ordered_.clear();
  pending_.clear();
  unstarted_.clear();
  deadComponents_.clear();
  deadObjects_.clear();
  objects_.clear();
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, std::function<void()> builder) {
  scenes_[name] = std::move(builder);
}

bool World::HasScene(const std::string& name) const {
  return scenes_.count(name) > 0;
}

bool World::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return false;
  }
  // Only noted here; the load happens near the end of a frame. A second request before then
  // replaces the first.
  pendingScene_ = name;
  return true;
}

bool World::LoadSceneNow(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return false;
  }
  // Unload: every root not kept across scenes.
  std::vector<GameObject*> doomed;
  // Gathered first, because DestroyObjectNow edits roots_. A root that another's callback
  // destroyed meanwhile is still in memory, and the call for it returns at once.
  for (GameObject* r : roots_)
    if (r->sceneId_ != kDontDestroyOnLoadScene) doomed.push_back(r);
  for (GameObject* r : doomed) DestroyObjectNow(r);
  // Set before the builder runs, so the root objects it creates belong to the new scene.
  activeSceneId_ = nextSceneId_++;
  activeSceneName_ = name;
  time_.levelLoadTime = time_.time;
  auto builder = it->second;  // a builder may register scenes
  if (builder) builder();
  sceneLoaded.Invoke(name);
  return true;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  op->startFrame = time_.frameCount;
  asyncLoads_.push_back(op);
  return op;
}

void World::ProcessSceneLoads() {
  if (!pendingScene_.empty()) {
    std::string name;
    name.swap(pendingScene_);
    LoadSceneNow(name);
  }
  for (size_t i = 0; i < asyncLoads_.size();) {
    auto op = asyncLoads_[i];
    // A load asked for in frame 10 is skipped in frame 10 and goes ahead in frame 11 at the
    // earliest.
    if (time_.frameCount <= op->startFrame) {
      ++i;
      continue;
    }
    // The scene's contents are built in code, so it is ready after one frame;
    // activation may still be held back by the caller.
    op->progress = 0.9f;
    if (op->allowSceneActivation) {
      // Erased before the load, because the builder may request further loads and change the
      // vector.
      asyncLoads_.erase(asyncLoads_.begin() + i);
      LoadSceneNow(op->sceneName);
      op->progress = 1.0f;
      op->isDone = true;
    } else {
      ++i;
    }
  }
}

// ---------------------------------------------------------------- templates

void World::RegisterTemplate(const std::string& path, Template builder) {
  templates_[path] = std::move(builder);
}

bool World::HasTemplate(const std::string& path) const {
  return templates_.count(path) > 0;
}

GameObject* World::Instantiate(const std::string& path, Transform* parent) {
  auto it = templates_.find(path);
  if (it == templates_.end() || !it->second) {
    Log::Warning("Resource not found: " + path);
    return nullptr;
  }
  // A copy, so a builder that registers its own path again doesn't replace the function while it
  // runs.
  auto builder = it->second;
  return builder(parent);
}

// ---------------------------------------------------------------- application

void World::ApplicationPause(bool paused) {
  ForEachComponent([&](Component* c) {
    if (c->enabled()) c->OnApplicationPause(paused);
  });
}

void World::ApplicationQuit() {
  if (quitting_) return;
  // Set first, so a callback that calls ApplicationQuit again returns at once.
  quitting_ = true;
  ForEachComponent([&](Component* c) {
    if (c->enabled()) c->OnApplicationQuit();
  });
  // Follows the quit callbacks, so those can still reach other objects.
  DestroyAllObjects();
  routines_.StopEverything();
}

}  // namespace engine
