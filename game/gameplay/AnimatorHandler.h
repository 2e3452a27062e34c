#pragma once
// Plays named animator states with end and update callbacks, answers the
// clip events a scene's animations send, and switches its animator off once a
// one-shot state has played to its end.
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/GameBehaviour.h"

class AnimatorHandler : public GameBehaviour {
 public:
  using UpdateCallback = std::function<void(const std::string&)>;
  using EndCallback = std::function<void()>;

  std::string currentAnimationName;
  UpdateCallback onAnimationUpdate;
  EndCallback onAnimationEnd;
  bool endCallbackCalled = false;
  bool isForcePlayMode = false;

  engine::Animator* animator();

  void Awake() override;

  void Play(const std::string& name, UpdateCallback onUpdate, EndCallback onEnd,
            bool forcePlay = false);
  void Play(const std::string& name, EndCallback onEnd, bool forcePlay = false);
  // Takes a real bool only, so a lambda never reads as the flag.
  template <typename B, typename = std::enable_if_t<std::is_same_v<B, bool>>>
  void Play(const std::string& name, B forcePlay) {
    Play(name, UpdateCallback{}, EndCallback{}, forcePlay);
  }
  void Play(const std::string& name) { Play(name, false); }
  static void Play(engine::Animator* animator, const std::string& name);
  void PlayWithNext(const std::string& name, std::function<void()> next, EndCallback onEnd,
                    bool forcePlay = false);
  static void EnableAnimator(engine::Animator* animator, bool on);
  void EnableAnimator(bool on);
  void StopDisableAnimatorJob();
  void MoveToLastFrame(const std::string& name);
  void MoveToLastFrameOfPrevAnimation();
  void SetTrigger(const std::string& trigger);
  bool HasState(const std::string& name);
  bool IsCurrentAnimation(const std::string& name);
  bool IsPlayingLoop(const std::string& name);
  bool IsPlaying(const std::string& name);

  // Clip events.
  void OnAnimationUpdate(const std::string& eventName);
  void OnAnimationEnd(int keepEnabled);
  void SetActive(const engine::AnimationEvent& event);
  void Destroy();
  void PlaySE(const std::string& /*name*/) {}
  void PlayBundledSE(const std::string& /*name*/) {}
  void PlayJingle(const std::string& name);

  bool disableJobRunning() const { return !disableRoutine_.IsDone(); }

  // "Key:Value,Key:Value": trimmed pairs, a later key overwriting an earlier
  // one; an item that is not one pair is logged and left out.
  static std::map<std::string, std::string> ParseKeyValues(const std::string& text);

 private:
  engine::Routine DisableAnimatorJob(std::string stateName);
  void ListenToEvents();

  engine::Ref<engine::Animator> animator_;
  engine::RoutineHandle disableRoutine_;
  bool listening_ = false;
};
