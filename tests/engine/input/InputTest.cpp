#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    Input::SetDisplayMetrics(100, 200, 100, 200);
  }
  static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Input::HandleSdlEvent(e);
  }
  static void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    Input::HandleSdlEvent(e);
  }
  static void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
    }
    Input::HandleSdlEvent(e);
  }
  static std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> out;
    for (int i = 0; i < Input::touchCount(); ++i) out.push_back(Input::GetTouch(i).phase);
    return out;
  }
};

TEST_F(InputTest, FingerGoesThroughEveryPhaseFrameByFrame) {
  using P = TouchPhase;
  struct Step {
    Uint32 event;  // 0 = a frame without events
    float x, y;
    std::vector<P> expected;
  } steps[] = {
      {SDL_FINGERDOWN, 0.5f, 0.5f, {P::Began}},   {0, 0, 0, {P::Stationary}},  // held still
      {SDL_FINGERMOTION, 0.6f, 0.5f, {P::Moved}}, {0, 0, 0, {P::Stationary}},
      {SDL_FINGERUP, 0.6f, 0.5f, {P::Ended}},     {0, 0, 0, {}},
  };
  bool first = true;
  for (const Step& s : steps) {
    if (!first) Input::BeginFrame();
    first = false;
    if (s.event) Finger(s.event, 42, s.x, s.y);
    EXPECT_EQ(Phases(), s.expected);
  }
}

TEST_F(InputTest, TouchPositionIsInPixelsFromTheBottomLeftWithDelta) {
  Finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f);
  auto t = Input::GetTouch(0);
  EXPECT_FLOAT_EQ(t.position.x, 25);
  EXPECT_FLOAT_EQ(t.position.y, 150);
  EXPECT_GT(t.timestamp, 0);
  Input::BeginFrame();
  Finger(SDL_FINGERMOTION, 1, 0.5f, 0.25f);
  Finger(SDL_FINGERMOTION, 1, 0.75f, 0.25f);
  t = Input::GetTouch(0);
  EXPECT_FLOAT_EQ(t.deltaPosition.x, 50);  // summed over the frame
  Input::BeginFrame();
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 0);
}

TEST_F(InputTest, TapWithinOneFrameIsNotLost) {
  Finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f);
  Finger(SDL_FINGERUP, 3, 0.1f, 0.1f);
  EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
  Input::BeginFrame();
  EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SeveralFingersKeepTheOrderTheyBeganInAndGetSmallIds) {
  Finger(SDL_FINGERDOWN, 900, 0.1f, 0.1f);
  Finger(SDL_FINGERDOWN, 5, 0.2f, 0.1f);
  Input::BeginFrame();
  Finger(SDL_FINGERUP, 900, 0.1f, 0.1f);
  Finger(SDL_FINGERDOWN, 77, 0.3f, 0.1f);
  ASSERT_EQ(Input::touchCount(), 3);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(2).fingerId, 2);  // 0 is still shown as Ended this frame
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Began);  // out of range reads as default
}

TEST_F(InputTest, MouseIsTouchZeroAndItsButtonsReadPerFrame) {
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 180);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Mouse(SDL_MOUSEMOTION, 30, 20);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 30);
  Input::BeginFrame();
  Mouse(SDL_MOUSEBUTTONUP, 30, 20);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT);  // other buttons are not touches
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, HighDpiWindowsScaleMouseToPixels) {
  Input::SetDisplayMetrics(100, 200, 200, 400);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 20);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 360);
}

TEST_F(InputTest, KeysDownHeldUpAndTheBackKey) {
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetBackKeyDown());
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Input::BeginFrame();
  Key(SDL_KEYDOWN, SDLK_ESCAPE, true);  // auto-repeat is not a new press
  EXPECT_FALSE(Input::GetBackKeyDown());
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Key(SDL_KEYUP, SDLK_ESCAPE);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  Key(SDL_KEYDOWN, SDLK_AC_BACK);
  EXPECT_TRUE(Input::GetBackKeyDown());
}

TEST_F(InputTest, LosingFocusCancelsTouchesAndReleasesKeys) {
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  Key(SDL_KEYDOWN, SDLK_d);
  Input::BeginFrame();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Input::HandleSdlEvent(e);
  EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Canceled});
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
  EXPECT_FALSE(Input::GetKey(KeyCode::D));
}

TEST_F(InputTest, ScriptedInputArrivesWithTheNextFrame) {
  Input::InjectTouch(4, TouchPhase::Began, {10, 10});
  Input::InjectKey(KeyCode::Space, true);
  EXPECT_EQ(Input::touchCount(), 0);  // not before the frame it belongs to
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::anyKeyDown());
  Input::InjectTouch(4, TouchPhase::Stationary, {10, 10});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  Input::InjectTouch(4, TouchPhase::Moved, {12, 10});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  Input::InjectTouch(4, TouchPhase::Canceled, {12, 10});
  Input::InjectTouch(9, TouchPhase::Moved, {0, 0});  // unknown finger: ignored
  Input::InjectMouseButton(0, true, {3, 4});
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the mouse
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

}  // namespace
