#pragma once
// A stack of back-key handlers: when the back key (Escape) is released, the top handler runs,
// provided both enabling switches are on and no touch guard is up. Each served press starts
// a key-less touch guard, so a second press within 0.2 s does nothing.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/core/ComponentSingleton.h"

class BackKeyManager : public ComponentSingleton<BackKeyManager> {
 public:
  using Handler = std::function<void()>;

  // The handler may be empty (then nothing runs when it is served).
  uint32_t PushBackKey(Handler handler, bool removeOnInvoke);
  uint32_t SetBaseBackKey(Handler handler, bool removeOnInvoke);
  void PopBackKey();
  bool HasBackKey() const { return !backKeyStack_.empty(); }
  void ClearBackKeyStack();
  // 0 when an entry with the id was removed, else the id unchanged.
  uint32_t RemoveIfContains(uint32_t id);

  void SetBackKeyEnabledByTouchGuard(bool on) { enabledByTouchGuard_ = on; }
  void SetBackKeyEnabledByFunction(bool on) { enabledByFunction_ = on; }
  bool IsBackKeyEnabledByTouchGuard() const { return enabledByTouchGuard_; }
  bool IsBackKeyEnabledByFunction() const { return enabledByFunction_; }

  // Ids from the bottom of the stack to the top.
  std::vector<uint32_t> StackIds() const;

  // After every per-frame update of the scene.
  int ExecutionOrder() const override { return 1000; }
  void LateUpdate() override;

 private:
  struct Entry {
    uint32_t id;
    Handler handler;
  };
  void InvokeTopBackKey();

  bool enabledByTouchGuard_ = false;
  bool enabledByFunction_ = false;
  std::vector<Entry> backKeyStack_;  // back() is the top
  uint32_t lastBackKeyId_ = 0;
  std::vector<uint32_t> trackedBackKeyIds_;
};
