/*
 * Runs short marked-up strings through the three levels of the rich text code: tokens, coloured
 * runs and plain visible text. Markup that is not recognised has to come through as ordinary
 * characters.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.h"

namespace {

using engine::Color;

TEST(RichTextTest, StripsOnlyTagsItKnows) {
  struct Case {
    const char* in;
    const char* visible;
  } cases[] = {
      {"plain", "plain"},
      {"<color=#FF0000>red</color> x", "red x"},
      {"<color=#00FF0080>a</color>", "a"},
      {"<b>bold</b> <i>i</i> <size=40>big</size>", "bold i big"},
      {"a < b > c", "a < b > c"},                // not a tag
      {"<color=red>x</color>", "<color=red>x"},  // names are not colours here
      {"<color=#12345>x", "<color=#12345>x"},    // bad hex stays literal
      {"unclosed <color=#FFFFFF", "unclosed <color=#FFFFFF"},
      {"Điểm <color=#FFD700>cao</color>", "Điểm cao"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::StripRichText(c.in), c.visible) << c.in;
}

// Closing a colour returns to the one around it, so "d" is red again after the blue "c". With "e"
// already back at the base colour, the stray tag changes nothing and "e" and "f" join in one run.
TEST(RichTextTest, RunsFollowNestedColours) {
  const Color base = Color::White();
  auto runs =
      engine::ParseRichText("a<color=#FF0000>b<color=#0000FF>c</color>d</color>e</color>f", base);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_EQ(runs[1].color, Color(1, 0, 0, 1));
  EXPECT_EQ(runs[2].color, Color(0, 0, 1, 1));
  EXPECT_EQ(runs[3].text, "d");
  EXPECT_EQ(runs[3].color, Color(1, 0, 0, 1));
  EXPECT_EQ(runs[4].text, "ef");  // a stray closing tag is ignored
  EXPECT_EQ(runs[4].color, base);
}

// The first letter is three bytes in UTF-8 yet one token. The byte 0xFF can never begin a UTF-8
// character, but it must still be passed on.
TEST(RichTextTest, TokensKeepUtf8CharactersWhole) {
  auto tokens = engine::TokenizeRichText("ể<b>a\xFF");
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[0].text, "ể");
  EXPECT_EQ(tokens[1].kind, engine::RichToken::Kind::OtherTag);
  EXPECT_EQ(tokens[2].text, "a");
  EXPECT_EQ(tokens[3].text, "\xFF");  // a stray byte is one token, never split further
}

}  // namespace
