/*
 * Runs animator states by name and reports their progress through callbacks. Play stores the
 * callbacks and starts the state; the clip's own events then come back through the handlers set up
 * in ListenToEvents and reach OnAnimationUpdate and OnAnimationEnd. The end event may also start a
 * routine that switches the animator off once a one-shot state is finished. Calls that start a
 * state or set the enabled flag cancel that routine first, except the MoveToLastFrame pair and
 * SetTrigger.
 */
#include "game/gameplay/AnimatorHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// Empty parts are kept: "a,,b" gives three parts, and an empty string gives one empty part, so the
// result has at least one entry.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

}  // namespace

// Finds the animator on first need, so callers work even before Awake has run, and hooks up the
// clip events once. Returns null when the object has no animator, which callers check.
engine::Animator* AnimatorHandler::animator() {
  if (!animator_) animator_ = GetComponent<engine::Animator>();
  if (animator_ && !listening_) ListenToEvents();
  return animator_.get();
}

void AnimatorHandler::Awake() {
  animator();
}

// Needs animator_ to be set already. The callbacks capture a raw this, so the wrapper tests the
// reference first and drops events that arrive after the handler is destroyed.
void AnimatorHandler::ListenToEvents() {
  listening_ = true;
  engine::Ref<AnimatorHandler> self(this);
  auto on = [this, self](const char* name, std::function<void(const engine::AnimationEvent&)> fn) {
    animator_->AddEventHandler(name, [self, fn](const engine::AnimationEvent& e) {
      if (self) fn(e);
    });
  };
  on("OnAnimationUpdate",
     [this](const engine::AnimationEvent& e) { OnAnimationUpdate(e.stringParameter); });
  on("OnAnimationEnd", [this](const engine::AnimationEvent& e) { OnAnimationEnd(e.intParameter); });
  on("SetActive", [this](const engine::AnimationEvent& e) { SetActive(e); });
  on("Destroy", [this](const engine::AnimationEvent&) { Destroy(); });
  on("PlaySE", [this](const engine::AnimationEvent& e) { PlaySE(e.stringParameter); });
  on("PlayBundledSE",
     [this](const engine::AnimationEvent& e) { PlayBundledSE(e.stringParameter); });
  on("PlayJingle", [this](const engine::AnimationEvent& e) { PlayJingle(e.stringParameter); });
}

void AnimatorHandler::Play(const std::string& name, UpdateCallback onUpdate, EndCallback onEnd,
                           bool forcePlay) {
  // A forced Play locks out later member Play calls, callbacks included, until isForcePlayMode is
  // cleared from outside; this class only sets it here. The static Play does not look at the flag.
  if (isForcePlayMode) {
    engine::Log::Info("_isForcePlayMode is true animationName = " + name + " @ " +
                      CachedSceneObject()->name() + " Play calls are ignored.");
    return;
  }
  isForcePlayMode = forcePlay;
  // The earlier end callback is only warned about, not called: the assignments below replace it.
  if (onAnimationEnd && !endCallbackCalled)
    engine::Log::Warning("previous callback is not called yet. @ " + CachedSceneObject()->name());
  currentAnimationName = name;
  onAnimationUpdate = std::move(onUpdate);
  onAnimationEnd = std::move(onEnd);
  endCallbackCalled = false;
  // A job already waiting for the end of the frame would otherwise switch the animator off under
  // the new state.
  StopDisableAnimatorJob();
  if (engine::Animator* a = animator()) {
    a->SetEnabled(true);
    // Start time 0 on layer 0 plays the state from its beginning; MoveToLastFrame passes 1 to land
    // on its end.
    a->Play(name, 0, 0);
  }
}

void AnimatorHandler::Play(const std::string& name, EndCallback onEnd, bool forcePlay) {
  Play(name, UpdateCallback{}, std::move(onEnd), forcePlay);
}

// Works on another object's animator: cancels the switch-off job if that object has a handler, but
// leaves the handler's callbacks and current name alone.
void AnimatorHandler::Play(engine::Animator* animator, const std::string& name) {
  if (!animator) return;
  if (auto* handler = animator->GetComponent<AnimatorHandler>()) handler->StopDisableAnimatorJob();
  animator->SetEnabled(true);
  animator->Play(name, 0, 0);
}

void AnimatorHandler::PlayWithNext(const std::string& name, std::function<void()> next,
                                   EndCallback onEnd, bool forcePlay) {
  Play(
      name,
      [next](const std::string& eventName) {
        // Other event names are ignored, and "NEXT" calls next each time the clip sends it, not
        // just once.
        if (eventName == "NEXT" && next) next();
      },
      std::move(onEnd), forcePlay);
}

void AnimatorHandler::EnableAnimator(engine::Animator* animator, bool on) {
  if (!animator) return;
  if (auto* handler = animator->GetComponent<AnimatorHandler>()) handler->StopDisableAnimatorJob();
  animator->SetEnabled(on);
}

void AnimatorHandler::EnableAnimator(bool on) {
  StopDisableAnimatorJob();
  if (engine::Animator* a = animator()) a->SetEnabled(on);
}

void AnimatorHandler::StopDisableAnimatorJob() {
  if (!disableRoutine_.IsDone()) StopRoutine(disableRoutine_);
  disableRoutine_ = {};
}

void AnimatorHandler::MoveToLastFrame(const std::string& name) {
  engine::Animator* a = animator();
  // The loop test looks at the state playing now, not at the named one.
  if (!a || a->GetCurrentAnimatorStateInfo(0).loop) return;
  a->SetEnabled(true);
  a->Play(name, 0, 1);
}

void AnimatorHandler::MoveToLastFrameOfPrevAnimation() {
  if (currentAnimationName.empty()) return;
  if (engine::Animator* a = animator()) a->Play(currentAnimationName, 0, 1);
}

void AnimatorHandler::SetTrigger(const std::string& trigger) {
  if (engine::Animator* a = animator()) {
    a->SetEnabled(true);
    a->SetTrigger(trigger);
  }
}

bool AnimatorHandler::HasState(const std::string& name) {
  engine::Animator* a = animator();
  return a && a->HasState(0, name);
}

bool AnimatorHandler::IsCurrentAnimation(const std::string& name) {
  engine::Animator* a = animator();
  return a && a->GetCurrentAnimatorStateInfo(0).IsName(name);
}

bool AnimatorHandler::IsPlayingLoop(const std::string& name) {
  engine::Animator* a = animator();
  if (!a) return false;
  const auto info = a->GetCurrentAnimatorStateInfo(0);
  return info.IsName(name) && info.loop;
}

bool AnimatorHandler::IsPlaying(const std::string& name) {
  engine::Animator* a = animator();
  if (!a) return false;
  const auto info = a->GetCurrentAnimatorStateInfo(0);
  // Time 1 is the end of the state, so a one-shot state resting on its last frame no longer counts
  // as playing.
  return info.IsName(name) && info.normalizedTime < 1;
}

void AnimatorHandler::OnAnimationUpdate(const std::string& eventName) {
  if (onAnimationUpdate) onAnimationUpdate(eventName);
}

void AnimatorHandler::OnAnimationEnd(int keepEnabled) {
  engine::Animator* a = animator();
  // Zero asks for the animator to be switched off afterwards. During a transition or in a looping
  // state it stays on, because there is no settled last frame to stop at.
  if (keepEnabled == 0 && a && !a->IsInTransition(0)) {
    const auto info = a->GetCurrentAnimatorStateInfo(0);
    if (!info.loop) {
      StopDisableAnimatorJob();
      disableRoutine_ = StartRoutine(DisableAnimatorJob(info.name));
    }
  }
  if (onAnimationEnd && !endCallbackCalled) {
    // Marked before the call, so a Play made inside the callback can reset the flag for its own
    // end, and a repeated end event does not call back twice.
    endCallbackCalled = true;
    // A copy: the callback may start the next Play, which replaces it.
    EndCallback done = onAnimationEnd;
    done();
  }
}

// Checks once a frame until the state reaches its end. It gives up if another state has taken over
// or the state loops. The name is taken by value because the routine outlives the caller's string.
engine::Routine AnimatorHandler::DisableAnimatorJob(std::string stateName) {
  while (true) {
    engine::Animator* a = animator();
    if (!a) co_return;
    const auto info = a->GetCurrentAnimatorStateInfo(0);
    if (info.name != stateName || info.loop) co_return;
    if (info.normalizedTime >= 1) {
      co_await engine::WaitForEndOfFrame();
      // Fetched again because the animator may have gone during the wait.
      if (engine::Animator* still = animator()) still->SetEnabled(false);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

std::map<std::string, std::string> AnimatorHandler::ParseKeyValues(const std::string& text) {
  std::map<std::string, std::string> pairs;
  for (const std::string& item : Split(text, ',')) {
    const std::vector<std::string> kv = Split(item, ':');
    // "Active:True, Speed : 2" gives Active=True and Speed=2, while "a:b:c" splits into three and
    // is skipped. Empty text also logs one warning.
    if (kv.size() != 2) {
      engine::Log::Warning("Invalid format error: " + item +
                           ". Correct format is 'Key:Value,Key:Value,...'");
      continue;
    }
    pairs[Trim(kv[0])] = Trim(kv[1]);
  }
  return pairs;
}

void AnimatorHandler::SetActive(const engine::AnimationEvent& event) {
  const auto pairs = ParseKeyValues(event.stringParameter);
  const auto it = pairs.find("Active");
  if (it == pairs.end()) {
    engine::Log::Warning("Key:Active is not found");
    return;
  }
  // The match is exact, so "Active:true" logs an error and changes nothing.
  if (it->second != "True" && it->second != "False") {
    engine::Log::Error("SetActive string parameter must be Active:True or Active:False");
    return;
  }
  CachedSceneObject()->SetActive(it->second == "True");
}

void AnimatorHandler::Destroy() {
  engine::Object::Destroy(CachedSceneObject());
}

void AnimatorHandler::PlayJingle(const std::string& name) {
  engine::Log::Info("[PlayJingle] jingleName = " + name);
}
