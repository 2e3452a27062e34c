/*
 * Drives toggles, sliders and input fields with injected touches, keys and text, and checks their
 * values, their events and the graphics they control. A test builds the control on a canvas,
 * injects input and steps the world so that the input is handled, then reads the state. Event
 * callbacks append to local lists or counters, which shows both that an event fired and that it
 * did not fire twice. The typed-text tests share a field that is already focused, because a field
 * ignores typing until it has been clicked.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ControlsTest : public UiFixture {
 protected:
  // Boxes made at position {0, 0} under a canvas are centred on this screen point, so a tap here
  // hits them.
  const Vec2 kCentre{200, 400};
};

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
  Canvas* canvas = MakeCanvas();
  GameObject* go = MakeBox("Toggle", canvas->transform(), {0, 0}, {80, 80});
  go->AddComponent<ui::Image>();
  auto* toggle = go->AddComponent<Toggle>();
  auto* mark = MakeBox("Check", go->transform(), {0, 0}, {40, 40})->AddComponent<ui::Image>();
  mark->raycastTarget = false;
  toggle->graphic = mark;
  std::vector<bool> changes;
  toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });
  Idle();
  EXPECT_FALSE(mark->enabled());
  Tap(kCentre);
  Tap(kCentre);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // No frame is stepped before the check, so the mark must follow the value at once, even when the
  // change is silent. The count of 2 further down also proves that this call raised no event.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(mark->enabled());
  toggle->SetIsOn(true);  // no change, no event
  EXPECT_EQ(changes.size(), 2u);
}

struct SliderCase {
  const char* name;
  float min, max;
  bool whole;
  float set;
  float expected;
};

TEST_F(ControlsTest, SliderClampsRoundsAndNotifiesOnlyOnChange) {
  const SliderCase cases[] = {
      {"inside", 0, 1, false, 0.25f, 0.25f},
      {"above", 0, 1, false, 3, 1},
      {"below", 0, 1, false, -1, 0},
      {"whole numbers", 0, 10, true, 3.6f, 4},
      {"reversed bounds", 10, 0, false, 12, 10},
  };
  for (const auto& c : cases) {
    // The slider has no game object and no fill, so SetValue has to work on the bare component.
    Slider s;
    s.minValue = c.min;
    s.maxValue = c.max;
    s.wholeNumbers = c.whole;
    std::vector<float> events;
    s.onValueChanged.Add([&](float v) { events.push_back(v); });
    s.SetValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expected) << c.name;
    s.SetValue(c.set);
    // A slider starts at 0, so the row clamped to 0 changes nothing and raises no event. The other
    // rows raise one for the first SetValue and none for the repeat.
    EXPECT_EQ(events.size(), c.expected == 0 ? 0u : 1u) << c.name;
  }
  Slider quiet;
  int events = 0;
  quiet.onValueChanged.Add([&](float) { ++events; });
  quiet.SetValueWithoutNotify(0.7f);
  EXPECT_FLOAT_EQ(quiet.value(), 0.7f);
  EXPECT_EQ(events, 0);
}

TEST_F(ControlsTest, SliderFollowsPressAndDragAndMovesItsFill) {
  Canvas* canvas = MakeCanvas();
  GameObject* go = MakeBox("Slider", canvas->transform(), {0, 0}, {200, 40});
  go->AddComponent<ui::Image>();
  auto* slider = go->AddComponent<Slider>();
  GameObject* fill = MakeBox("Fill", go->transform(), {0, 0}, {0, 0});
  auto* fillRt = dynamic_cast<RectTransform*>(fill->transform());
  // The slider moves the fill through its anchors: at a value of 0.25 anchorMax.x becomes 0.25,
  // which leaves the fill on the left quarter of the track.
  fillRt->SetAnchors({0, 0}, {1, 1});
  slider->fillRect = fillRt;
  // The slider spans x 100..300 on screen.
  Frame(TouchPhase::Began, {150, 400});
  // The value is the position along the track: (150 - 100) / 200 = 0.25, and later (280 - 100) /
  // 200 = 0.9.
  EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
  EXPECT_NEAR(fillRt->anchorMax().x, 0.25f, 1e-3f);
  Frame(TouchPhase::Moved, {280, 400});
  EXPECT_NEAR(slider->value(), 0.9f, 1e-3f);
  // The finger has left the slider's box, yet the drag still belongs to the slider.
  Frame(TouchPhase::Moved, {390, 400});
  EXPECT_NEAR(slider->value(), 1, 1e-3f) << "beyond the end stays at the end";
  Frame(TouchPhase::Ended, {390, 400});
  slider->direction = Slider::Direction::RightToLeft;
  Tap({150, 400});
  // From right to left the same point counts from the other end: 1 - 0.25 = 0.75.
  EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
}

TEST_F(ControlsTest, InputFieldTypesAfterAClickAndEndsOnReturn) {
  Canvas* canvas = MakeCanvas();
  GameObject* go = MakeBox("Field", canvas->transform(), {0, 0}, {300, 60});
  go->AddComponent<ui::Image>();
  auto* field = go->AddComponent<InputField>();
  auto* label = MakeBox("Text", go->transform(), {0, 0}, {280, 50})->AddComponent<Text>();
  auto* hint = MakeBox("Hint", go->transform(), {0, 0}, {280, 50})->AddComponent<Text>();
  field->textComponent = label;
  field->placeholder = hint;
  field->characterLimit = 5;
  std::vector<std::string> ended;
  field->onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });
  Idle();
  EXPECT_TRUE(hint->enabled());

  // Down and up go in separate frames, so each press is seen as a key going down and then released
  // before the next one.
  auto press = [&](KeyCode k) {
    Input::InjectKey(k, true);
    tw_.Step();
    Input::InjectKey(k, false);
    tw_.Step();
  };
  press(KeyCode::A);  // not focused yet: ignored
  EXPECT_EQ(field->text(), "");
  Tap(kCentre);
  EXPECT_TRUE(field->isFocused());
  press(KeyCode::A);
  press(KeyCode::S);
  press(KeyCode::Space);
  // The cast works because the key code of a printable character is its character code.
  press(static_cast<KeyCode>('1'));
  EXPECT_EQ(field->text(), "as 1");
  EXPECT_EQ(label->text(), "as 1");
  EXPECT_FALSE(hint->enabled());
  press(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "as ");
  // "as " already holds 3 characters, so only two of the three new ones fit.
  field->AppendText("xyz");  // past the limit of 5 characters
  EXPECT_EQ(field->text(), "as xy");
  press(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"as xy"}));
  // UTF-8 characters count as one each and are cut whole.
  field->SetText("ắắắắắắ");
  // Six letters are cut to five. A limit counted in bytes would stop much earlier and could split
  // a letter.
  EXPECT_EQ(field->text(), "ắắắắắ");
  // Clicking elsewhere ends a focused edit.
  Tap(kCentre);
  ASSERT_TRUE(field->isFocused());
  Tap({5, 5});
  EXPECT_FALSE(field->isFocused());
  // One entry came from Return and one from the tap outside; SetText on the unfocused field added
  // none.
  EXPECT_EQ(ended.size(), 2u);
}

}  // namespace

namespace {

// A focused field with a label, for the typed-text cases.
struct FocusedField {
  InputField* field;
  Text* label;
};

}  // namespace

class TypedTextTest : public ControlsTest {
 protected:
  // Builds a field with a label, then focuses it with a real tap, so the usual click path is used.
  // The pointers belong to the canvas tree and hold for as long as that tree lives.
  FocusedField MakeFocused() {
    Canvas* canvas = MakeCanvas();
    GameObject* go = MakeBox("Field", canvas->transform(), {0, 0}, {300, 60});
    go->AddComponent<ui::Image>();
    auto* field = go->AddComponent<InputField>();
    auto* label = MakeBox("Text", go->transform(), {0, 0}, {280, 50})->AddComponent<Text>();
    // Left alignment keeps the start of the line in place, so the caret's x grows with the text
    // before it.
    label->alignment = TextAnchor::MiddleLeft;
    field->textComponent = label;
    Idle();
    Tap(kCentre);
    return {field, label};
  }
  // Ctrl goes down before the key and stays down for the frame that handles it, so the field sees
  // the two together. Both are released in the second frame, which leaves no modifier held for the
  // next call.
  void Key(SDL_Keycode k, bool ctrl = false) {
    if (ctrl) Input::InjectKey(static_cast<KeyCode>(SDLK_LCTRL), true);
    Input::InjectKey(static_cast<KeyCode>(k), true);
    tw_.Step();
    Input::InjectKey(static_cast<KeyCode>(k), false);
    if (ctrl) Input::InjectKey(static_cast<KeyCode>(SDLK_LCTRL), false);
    tw_.Step();
  }
  void Type(const std::string& text) {
    Input::InjectText(text);
    tw_.Step();
  }
};

TEST_F(TypedTextTest, VietnameseTextGoesInAtTheCaretAndLeavesByCodePoint) {
  FocusedField f = MakeFocused();
  ASSERT_TRUE(f.field->isFocused());
  Type("M\xc6\xb0");  // "Mư": a letter the key codes cannot type
  Type("a");
  // The literal is split because a hex escape takes every hex digit that follows: "\xb0a" would be
  // read as one escape, not as a byte and the letter a.
  EXPECT_EQ(f.field->text(),
            "M\xc6\xb0"
            "a");
  EXPECT_EQ(f.label->text(), f.field->text());
  // The caret now stands between "ư" and "a". Backspace removes what is before it, and the next
  // typed letter goes in at the same place.
  Key(SDLK_LEFT);
  Key(SDLK_BACKSPACE);  // removes the whole two-byte "ư"
  EXPECT_EQ(f.field->text(), "Ma");
  Type("\xe1\xbb\xab");  // "ừ" typed before the "a"
  EXPECT_EQ(f.field->text(),
            "M\xe1\xbb\xab"
            "a");
  Key(SDLK_HOME);
  Key(SDLK_DELETE);
  EXPECT_EQ(f.field->text(),
            "\xe1\xbb\xab"
            "a");
  Key(SDLK_END);
  Key(SDLK_BACKSPACE);
  Key(SDLK_BACKSPACE);
  Key(SDLK_BACKSPACE);  // nothing left: no harm
  EXPECT_EQ(f.field->text(), "");
}

TEST_F(TypedTextTest, TextTypedJustBeforeAClickElsewhereIsKept) {
  FocusedField f = MakeFocused();
  Type("gi");
  // No step is run between the text and the touch, so a single frame has to take in the "o" before
  // the press ends the edit.
  Input::InjectText("o");  // arrives in the same frame as the press on another button
  Input::InjectTouch(0, TouchPhase::Began, {5, 5});
  tw_.Step();
  Input::InjectTouch(0, TouchPhase::Ended, {5, 5});
  tw_.Step();
  EXPECT_EQ(f.field->text(), "gio");
  EXPECT_FALSE(f.field->isFocused());
}

TEST_F(TypedTextTest, PasteTakesTheFirstLineWithinTheLimit) {
  FocusedField f = MakeFocused();
  f.field->characterLimit = 8;
  // The letter a is written as \x61 here, since a plain a would run into the escape before it. The
  // first line is 7 characters but 9 bytes, so it fits the limit of 8 only when characters are
  // counted.
  Input::SetClipboardText("M\xc6\xb0\x61 r\xc6\xa1i\nsecond line");
  Key(SDLK_v, true);
  EXPECT_EQ(f.field->text(), "M\xc6\xb0\x61 r\xc6\xa1i") << "no line break, no second line";
  Input::SetClipboardText("abcdef");
  // One place is left of the 8, so only the "a" goes in.
  Key(SDLK_v, true);
  EXPECT_EQ(f.field->text(),
            "M\xc6\xb0\x61 r\xc6\xa1i"
            "a")
      << "cut at 8 characters";
}

TEST_F(TypedTextTest, CaretBlinksWhileFocusedAndFollowsTheText) {
  FocusedField f = MakeFocused();
  // MakeFocused sets only the label, so the field must have made this caret itself.
  Graphic* caret = f.field->caret.get();
  ASSERT_NE(caret, nullptr);
  EXPECT_TRUE(caret->enabled());
  const float empty = caret->rectTransform()->anchoredPosition().x;
  Type("abc");
  const float after = caret->rectTransform()->anchoredPosition().x;
  EXPECT_GT(after, empty + 10);
  Key(SDLK_LEFT);
  EXPECT_LT(caret->rectTransform()->anchoredPosition().x, after);
  bool hidden = false;
  // The loop stops at the first hidden frame and allows at most 60, so the test does not rest on
  // an exact blink time.
  for (int i = 0; i < 60 && !hidden; ++i) {
    Idle();
    hidden = !caret->enabled();
  }
  EXPECT_TRUE(hidden) << "blinks";
  Tap({5, 5});
  Idle(60);
  EXPECT_FALSE(caret->enabled()) << "no caret once the edit ended";
}
