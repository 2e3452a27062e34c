#pragma once
// What the play session tells its HUD. Every call has a quiet default, so a
// session runs without one (tests, the headless driver).
class SessionHud {
 public:
  virtual ~SessionHud() = default;
  virtual void RefreshScore() {}
  virtual void StartCountDown(float /*seconds*/) {}
  virtual void StoryAnimationStarted() {}
  virtual void StoryAnimationEnded() {}
  virtual void ShowPausePanel() {}
  virtual void HidePausePanel() {}
  // The session was paused during its start count-down.
  virtual void StopCountDown() {}
  // Health ran out: offer the replay (or revival) screen.
  virtual void ShowReplayScreen() {}
  // The session failed to start (missing stage, chart or music).
  virtual void ShowToast(const char* /*message*/) {}
};
