#pragma once
// Runs every started routine; owned by the World.
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait. An owner of nullptr makes a detached routine.
  RoutineHandle Start(Component* owner, Routine routine, std::string label = {});
  // Starts `child` for the waiting `parent` (co_await on a Routine value).
  std::shared_ptr<RoutineState> StartChild(const std::shared_ptr<RoutineState>& parent,
                                           Routine child);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component* owner);
  void StopEverything();

  // Resume pass after Update (every wait but end-of-frame).
  void ResumeFrame(long long frame, double time, double realtime);
  // Resume pass after rendering.
  void ResumeEndOfFrame();

  size_t RunningCount() const;
  size_t RunningCount(const Component* owner) const;

 private:
  void Run(const std::shared_ptr<RoutineState>& state);
  void StopState(const std::shared_ptr<RoutineState>& state);
  void DestroyFrame(RoutineState& state);
  void WakeWaiters(RoutineState& state);
  void Compact();

  std::vector<std::shared_ptr<RoutineState>> states_;
  int depth_ = 0;
};

}  // namespace engine
