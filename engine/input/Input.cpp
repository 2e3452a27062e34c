/*
 * Turns SDL events and scripted input into a per-frame picture of touches, keys, mouse, wheel and
 * typed text. The state sits in one static InputState, which the getters read and the helpers
 * Press, Move, Release, SetKey and SetMouseButton change. BeginFrame wipes the previous frame's
 * edges and then plays the queued injections, so HandleSdlEvent calls belong after it: a key press
 * handled earlier would lose its down edge. The left mouse button also drives a touch, so code
 * that reads only touches works with a mouse. Positions are in pixels with y growing upwards.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <utility>

namespace engine {

const char* TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  return "?";
}

namespace {

// Where a touch comes from: an SDL finger, the mouse, or a script.
using Source = std::pair<long long, long long>;
// The first half keeps kinds of source apart. No finger can match the mouse pair, because
// HandleSdlEvent drops touches whose id is SDL_MOUSE_TOUCHID, which is -1.
const Source kMouseSource{-1, -1};
Source ScriptSource(int fingerId) {
  return {-2, fingerId};
}

// One touch from press to end. A finished slot stays in the list until the next BeginFrame, so its
// last phase can be read for the rest of the frame. endPending marks an end that came while the
// phase was still Began; BeginFrame then applies pendingPhase.
struct Slot {
  Source source;
  Touch touch;
  Vec2 framePosition;  // where it was when the frame began
  bool endPending = false;
  TouchPhase pendingPhase = TouchPhase::Ended;
};

struct InputState {
  std::vector<Slot> slots;
  std::vector<Touch> view;
  // held lasts across frames, while down and up hold only this frame's edges.
  std::set<int> held, down, up;
  // Always a subset of held: SwallowKey adds only held keys, and whatever removes a key from held
  // removes it here too.
  std::set<int> swallowed;  // held keys whose release nobody hears
  bool mouseHeld[3] = {}, mouseDown[3] = {}, mouseUp[3] = {};
  Vec2 mouse;
  Vec2 wheel;
  std::string typed;
  std::string clipboard;  // headless stand-in for the system clipboard
  float scaleX = 1, scaleY = 1;
  int pixelWidth = 540, pixelHeight = 960;
  // Scripted input waiting for the next frame, delivered like polled events.
  std::vector<std::function<void()>> injected;
  double frameTime = 0;  // Now() when the frame began
};

// SDL stamps events in whole milliseconds of its own tick counter. Its zero on our clock is
// learnt from pairs of readings: each one bounds it from above, and the tightest bound is
// kept. The kept bound loosens slowly with age, so a drift between the two clocks is
// followed by fresher readings.
struct TickCalibration {
  bool known = false;
  // Lowest accepted estimate of where SDL's tick zero lies on the Now() clock, in seconds; bestAt
  // is when it was taken, from which its age is counted.
  double bestUpper = 0;
  double bestAt = 0;
  static constexpr double kDriftPerSecond = 1e-4;
  void Sample() {
    const double before = Input::Now();
    const Uint64 ticks = SDL_GetTicks64();
    const double after = Input::Now();
    // A slow pair of readings gives a loose bound, so it is skipped. The very first pair is taken
    // however slow, since some estimate is needed to convert at all.
    if (known && after - before > 0.0002) return;  // interrupted between the readings
    // Ticks are rounded down and read before `after`, so this can't fall below the true zero. With
    // after = 100.003 and ticks = 5002 it gives 95.001.
    const double upper = after - static_cast<double>(ticks) / 1000.0;
    // The allowance grows by 0.1 ms per second, so after 10 s a reading up to 1 ms higher than the
    // kept one replaces it.
    const double kept = bestUpper + (after - bestAt) * kDriftPerSecond;
    if (!known || upper <= kept) {
      known = true;
      bestUpper = upper;
      bestAt = after;
    }
  }
  // The middle of the millisecond the event was stamped in.
  double ToSeconds(Uint32 timestamp) {
    // Sampling first guarantees that a bound exists even when no frame has begun yet.
    Sample();
    return bestUpper + static_cast<double>(timestamp) / 1000.0 + 0.0005;
  }
};

TickCalibration& Ticks() {
  static TickCalibration t;
  return t;
}

// When an event happened on our clock: SDL's stamp, or the time it was read when it has none.
// A stamp that reads as the future or as long ago (a wrapped counter) is not trusted.
double EventTime(Uint32 timestamp) {
  const double now = Input::Now();
  if (timestamp == 0) return now;
  const double t = Ticks().ToSeconds(timestamp);
  if (now - t > 1.0) return now;
  return std::min(t, now);
}

InputState& S() {
  static InputState s;
  return s;
}

// Copies the slots into the list that the touch getters return. Code that changes a slot's phase
// must call this, or readers keep seeing the old one.
void RebuildView() {
  auto& s = S();
  s.view.clear();
  for (const Slot& slot : s.slots) s.view.push_back(slot.touch);
}

// Skips finished touches, so a source that ended and presses again within the frame gets a new
// slot. The pointer goes stale once slots grows or is erased from.
Slot* Find(Source source) {
  for (Slot& slot : S().slots)
    if (slot.source == source && slot.touch.phase != TouchPhase::Ended &&
        slot.touch.phase != TouchPhase::Canceled)
      return &slot;
  return nullptr;
}

// Gives the wanted id if it is free, otherwise the lowest free one: with 0 and 2 in use the answer
// is 1. Finished slots still count as users, so an id isn't reused in the frame its touch ends. A
// negative wanted id means no preference.
int FreeFingerId(int wanted) {
  auto used = [](int id) {
    for (const Slot& slot : S().slots)
      if (slot.touch.fingerId == id) return true;
    return false;
  };
  if (wanted >= 0 && !used(wanted)) return wanted;
  int id = 0;
  while (used(id)) ++id;
  return id;
}

void Press(Source source, Vec2 pos, int wantedId, double when) {
  if (Slot* existing = Find(source)) {
    // A second press without a release: treat as a move of the same finger.
    existing->touch.position = pos;
    return;
  }
  Slot slot;
  slot.source = source;
  slot.touch.fingerId = FreeFingerId(wantedId);
  slot.touch.position = pos;
  slot.touch.phase = TouchPhase::Began;
  slot.touch.timestamp = when;
  slot.framePosition = pos;
  S().slots.push_back(slot);
  RebuildView();
}

void Move(Source source, Vec2 pos, double when) {
  Slot* slot = Find(source);
  if (!slot) return;
  slot->touch.position = pos;
  // Measured from the start of the frame, so several moves add up: from x = 100, moves to 110 and
  // then 125 leave a delta of 25.
  slot->touch.deltaPosition = pos - slot->framePosition;
  slot->touch.timestamp = when;
  // Began is kept for the whole frame, so a press followed by motion is still seen as a press.
  if (slot->touch.phase != TouchPhase::Began) slot->touch.phase = TouchPhase::Moved;
  RebuildView();
}

void Release(Source source, Vec2 pos, TouchPhase phase, double when) {
  Slot* slot = Find(source);
  if (!slot) return;
  slot->touch.position = pos;
  slot->touch.timestamp = when;
  if (slot->touch.phase == TouchPhase::Began) {
    // Down and up in one frame: show Began now and the end next frame, so no tap is lost.
    slot->endPending = true;
    slot->pendingPhase = phase;
  } else {
    slot->touch.phase = phase;
  }
  RebuildView();
}

// Ends all that is held when the window loses focus or the app goes to the background, since the
// real releases may never arrive. Keys and buttons get an up edge, touches a Canceled phase. A
// key-up that does arrive later finds nothing in held and raises no second edge.
void CancelEverything() {
  auto& s = S();
  for (Slot& slot : s.slots) {
    if (slot.touch.phase == TouchPhase::Ended || slot.touch.phase == TouchPhase::Canceled) continue;
    if (slot.touch.phase == TouchPhase::Began) {
      slot.endPending = true;
      slot.pendingPhase = TouchPhase::Canceled;
    } else {
      slot.touch.phase = TouchPhase::Canceled;
    }
  }
  for (int k : s.held)
    if (!s.swallowed.count(k)) s.up.insert(k);
  s.held.clear();
  s.swallowed.clear();
  for (int b = 0; b < 3; ++b) {
    if (s.mouseHeld[b]) s.mouseUp[b] = true;
    s.mouseHeld[b] = false;
  }
  RebuildView();
}

// Scales window units to pixels and flips y. With a scale of 2 and a pixel height of 960, window y
// = 100 becomes 760.
Vec2 FromWindow(float x, float y) {
  const auto& s = S();
  return {x * s.scaleX, static_cast<float>(s.pixelHeight) - y * s.scaleY};
}

int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

void SetMouseButton(int b, bool isDown, Vec2 pos, double when) {
  auto& s = S();
  s.mouse = pos;
  // Unknown buttons arrive as -1: they still update the pointer position but must not index the
  // arrays.
  if (b < 0 || b > 2) return;
  // Edges are raised only on a change of state, so a repeated down or a stray up raises none.
  if (isDown && !s.mouseHeld[b]) s.mouseDown[b] = true;
  if (!isDown && s.mouseHeld[b]) s.mouseUp[b] = true;
  s.mouseHeld[b] = isDown;
  if (b == 0) {
    if (isDown)
      Press(kMouseSource, pos, 0, when);
    else
      Release(kMouseSource, pos, TouchPhase::Ended, when);
  }
}

void SetKey(int key, bool isDown) {
  auto& s = S();
  if (isDown) {
    // insert reports whether the key was new, so a key already held raises no second down edge.
    if (s.held.insert(key).second) s.down.insert(key);
  } else if (s.held.erase(key)) {
    // A swallowed key leaves held without an up edge, and the mark is used up, so its next press
    // behaves normally.
    if (!s.swallowed.erase(key)) s.up.insert(key);
  }
}

}  // namespace

void Input::BeginFrame() {
  auto& s = S();
  // Set before the injections run, because they stamp their touches with it.
  s.frameTime = Now();
  if (SDL_WasInit(SDL_INIT_EVENTS) != 0) Ticks().Sample();
  // Must come before the loop below: a pending end turned into Ended there would otherwise be
  // erased before anyone saw it. A tap within one frame thus shows Began in frame 1, Ended in
  // frame 2 and is gone in frame 3.
  std::erase_if(s.slots, [](const Slot& slot) {
    return slot.touch.phase == TouchPhase::Ended || slot.touch.phase == TouchPhase::Canceled;
  });
  for (Slot& slot : s.slots) {
    slot.touch.deltaPosition = {};
    slot.framePosition = slot.touch.position;
    if (slot.endPending) {
      slot.touch.phase = slot.pendingPhase;
      slot.endPending = false;
    } else {
      slot.touch.phase = TouchPhase::Stationary;
    }
  }
  s.down.clear();
  s.up.clear();
  for (int b = 0; b < 3; ++b) s.mouseDown[b] = s.mouseUp[b] = false;
  s.wheel = {};
  s.typed.clear();
  RebuildView();
  std::vector<std::function<void()>> injected;
  // Swapped out first, so an injection queued while these run waits for the next frame and the
  // loop's vector isn't changed under it.
  injected.swap(s.injected);
  for (auto& apply : injected) apply();
}

void Input::HandleSdlEvent(const SDL_Event& e) {
  auto& s = S();
  const double when = EventTime(e.common.timestamp);
  switch (e.type) {
    case SDL_KEYDOWN:
      // Auto-repeat is ignored, so holding a key gives one down edge.
      if (!e.key.repeat) SetKey(e.key.keysym.sym, true);
      break;
    case SDL_KEYUP:
      SetKey(e.key.keysym.sym, false);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a real touch
      SetMouseButton(ButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                     FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                     when);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      s.mouse = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      if (s.mouseHeld[0]) Move(kMouseSource, s.mouse, when);
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      const float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // Added up, as several wheel events can arrive in one frame.
      s.wheel += Vec2{static_cast<float>(e.wheel.x) * dir, static_cast<float>(e.wheel.y) * dir};
      break;
    }
    case SDL_TEXTINPUT:
      s.typed += e.text.text;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's copy of the mouse
      const Source src{static_cast<long long>(e.tfinger.touchId),
                       static_cast<long long>(e.tfinger.fingerId)};
      // SDL gives finger positions as fractions of the window with y downwards: y = 0.25 at a
      // pixel height of 960 becomes 720.
      const Vec2 pos{e.tfinger.x * static_cast<float>(s.pixelWidth),
                     (1 - e.tfinger.y) * static_cast<float>(s.pixelHeight)};
      if (e.type == SDL_FINGERDOWN)
        Press(src, pos, -1, when);
      else if (e.type == SDL_FINGERMOTION)
        Move(src, pos, when);
      else
        Release(src, pos, TouchPhase::Ended, when);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelEverything();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      CancelEverything();
      break;
    default:
      break;
  }
}

// Drops touches, keys, edges and queued injections, but keeps the display metrics and the headless
// clipboard. The tick calibration lives outside InputState and is untouched.
void Input::Reset() {
  auto& s = S();
  const float sx = s.scaleX, sy = s.scaleY;
  const std::string clipboard = s.clipboard;
  const int w = s.pixelWidth, h = s.pixelHeight;
  s = InputState();
  s.scaleX = sx;
  s.scaleY = sy;
  s.pixelWidth = w;
  s.pixelHeight = h;
  s.clipboard = clipboard;
}

void Input::SetDisplayMetrics(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  // Sizes of zero or less leave the old metrics in force, which avoids dividing by zero.
  if (windowWidth <= 0 || windowHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return;
  auto& s = S();
  s.pixelWidth = pixelWidth;
  s.pixelHeight = pixelHeight;
  s.scaleX = static_cast<float>(pixelWidth) / static_cast<float>(windowWidth);
  s.scaleY = static_cast<float>(pixelHeight) / static_cast<float>(windowHeight);
}

bool Input::GetKey(KeyCode key) {
  return S().held.count(static_cast<int>(key)) > 0;
}
bool Input::GetKeyDown(KeyCode key) {
  return S().down.count(static_cast<int>(key)) > 0;
}
bool Input::GetKeyUp(KeyCode key) {
  return S().up.count(static_cast<int>(key)) > 0;
}
// Hides this frame's edges of the key and, if it is still down, its later release. GetKey goes on
// reporting it as held.
void Input::SwallowKey(KeyCode key) {
  auto& s = S();
  const int k = static_cast<int>(key);
  s.down.erase(k);
  s.up.erase(k);
  if (s.held.count(k)) s.swallowed.insert(k);
}

bool Input::GetBackKeyDown() {
  return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back);
}
// Counts mouse buttons as well as keys, but not touches or swallowed keys.
bool Input::anyKeyDown() {
  const auto& s = S();
  return !s.down.empty() || s.mouseDown[0] || s.mouseDown[1] || s.mouseDown[2];
}

// Includes touches that ended or were cancelled this frame.
int Input::touchCount() {
  return static_cast<int>(S().view.size());
}
Touch Input::GetTouch(int index) {
  const auto& v = S().view;
  // An index out of range yields a default Touch, not an error.
  if (index < 0 || index >= static_cast<int>(v.size())) return Touch();
  return v[static_cast<size_t>(index)];
}
// Refers to the live list, whose contents change as input is handled; copy it to keep a frame's
// touches.
const std::vector<Touch>& Input::touches() {
  return S().view;
}

bool Input::GetMouseButton(int b) {
  return b >= 0 && b < 3 && S().mouseHeld[b];
}
bool Input::GetMouseButtonDown(int b) {
  return b >= 0 && b < 3 && S().mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
  return b >= 0 && b < 3 && S().mouseUp[b];
}
Vec2 Input::mousePosition() {
  return S().mouse;
}

Vec2 Input::mouseScrollDelta() {
  return S().wheel;
}

const std::string& Input::inputString() {
  return S().typed;
}

namespace {
bool HasVideo() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

void Input::StartTextInput() {
  if (HasVideo() && !SDL_IsTextInputActive()) SDL_StartTextInput();
}

void Input::StopTextInput() {
  if (HasVideo() && SDL_IsTextInputActive()) SDL_StopTextInput();
}

bool Input::IsTextInputActive() {
  return HasVideo() && SDL_IsTextInputActive();
}

std::string Input::GetClipboardText() {
  if (!HasVideo()) return S().clipboard;
  std::string out;
  if (char* text = SDL_GetClipboardText()) {
    out = text;
    // SDL allocates the text, so it is copied and then released with SDL_free.
    SDL_free(text);
  }
  return out;
}

void Input::SetClipboardText(const std::string& text) {
  if (!HasVideo()) {
    S().clipboard = text;
    return;
  }
  SDL_SetClipboardText(text.c_str());
}

// Seconds on a steady clock with an arbitrary zero: only differences mean anything, and changes to
// the system time don't affect it.
double Input::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Input::frameTime() {
  return S().frameTime;
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vec2 pos) {
  InjectTouchAt(fingerId, phase, pos, 0);
}

void Input::InjectTouchAt(int fingerId, TouchPhase phase, Vec2 pos, double secondsBeforeFrame) {
  S().injected.push_back([fingerId, phase, pos, secondsBeforeFrame] {
    const Source src = ScriptSource(fingerId);
    const double when = S().frameTime - std::max(0.0, secondsBeforeFrame);
    switch (phase) {
      case TouchPhase::Began:
        Press(src, pos, fingerId, when);
        break;
      case TouchPhase::Moved:
        Move(src, pos, when);
        break;
      case TouchPhase::Stationary:
        break;  // holding still is what a touch does between frames
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        Release(src, pos, phase, when);
        break;
    }
  });
}

void Input::InjectKey(KeyCode key, bool down) {
  S().injected.push_back([key, down] { SetKey(static_cast<int>(key), down); });
}

void Input::InjectMouseButton(int button, bool down, Vec2 pos) {
  S().injected.push_back([button, down, pos] { SetMouseButton(button, down, pos, S().frameTime); });
}

void Input::InjectText(const std::string& typed) {
  S().injected.push_back([typed] { S().typed += typed; });
}

void Input::InjectMouseWheel(Vec2 delta) {
  S().injected.push_back([delta] { S().wheel += delta; });
}

// Like real motion, moves the mouse touch only while the left button is held.
void Input::InjectMouseMove(Vec2 pos) {
  S().injected.push_back([pos] {
    auto& s = S();
    s.mouse = pos;
    if (s.mouseHeld[0]) Move(kMouseSource, pos, s.frameTime);
  });
}

}  // namespace engine
