#pragma once
// Touches, mouse and keys as the game reads them each frame.
//
// The main loop calls BeginFrame() once per frame and then HandleSdlEvent() for every polled
// event. Every change keeps the moment it happened (SDL's event time, or the time it was
// read when it has none) in Touch::timestamp, so a touch between two frames is judged at
// its own moment. A touch reads Began on its first frame, Moved on frames it moved, Stationary on
// frames it was held still, then Ended (or Canceled) for one frame; touches keep the order in which
// they began. The left mouse button is touch 0. Escape (or Android back) is the back key.
// Tests drive the same state with synthetic SDL events (applied at once) or with the Inject*
// calls, which are delivered at the next BeginFrame, as polled events are, so the frame's
// Update sees them.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace engine {

class Input {
 public:
  static void BeginFrame();
  static void HandleSdlEvent(const SDL_Event& event);
  // Forget everything (scene tests start clean).
  static void Reset();
  // Window size in SDL coordinates and drawing size in pixels (they differ on high-DPI screens).
  static void SetDisplayMetrics(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetBackKeyDown();
  // Something drawn above the game (a full-screen ad) used this press of `key`: the rest of
  // the frame reads it as not pressed, and its release is not reported either.
  static void SwallowKey(KeyCode key);
  static bool anyKeyDown();

  static int touchCount();
  // Touch i of this frame (0 <= i < touchCount); a default touch outside that range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();
  // Wheel movement of this frame: y > 0 away from the user (scroll up), x to the right.
  static Vec2 mouseScrollDelta();

  // Text typed this frame (UTF-8), as the system's text input composed it: letters with
  // their diacritics, from any keyboard layout or input method.
  static const std::string& inputString();
  // Asks the system to deliver typed text (and show an on-screen keyboard where there is
  // one) while a text field is being edited.
  static void StartTextInput();
  static void StopTextInput();
  // True while the window's text input delivers typed text; false headless, where text
  // comes only from injected text and key presses.
  static bool IsTextInputActive();
  // The system clipboard in a window; a private one headless.
  static std::string GetClipboardText();
  static void SetClipboardText(const std::string& text);

  // Seconds on the steady clock that stamps touches (the clock audio positions use too).
  static double Now();
  // Now() when the current frame began.
  static double frameTime();

  // Scripted input for the next frame, applied as the matching SDL event would be.
  static void InjectTouch(int fingerId, TouchPhase phase, Vec2 screenPosition);
  // The same, as if the change had happened `secondsBeforeFrame` before the next frame began.
  static void InjectTouchAt(int fingerId, TouchPhase phase, Vec2 screenPosition,
                            double secondsBeforeFrame);
  static void InjectKey(KeyCode key, bool down);
  static void InjectMouseButton(int button, bool down, Vec2 screenPosition);
  static void InjectMouseMove(Vec2 screenPosition);
  static void InjectText(const std::string& typed);
  static void InjectMouseWheel(Vec2 delta);
};

}  // namespace engine
