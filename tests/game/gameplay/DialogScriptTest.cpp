// Reading dialogue texts: line splitting and the speaker/text of a line.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "game/gameplay/DialogScript.h"

namespace ds = dialog_script;

// What follows the last line feed counts as a line too, even when it is empty. So "a\r\nb\r\n"
// gives three entries, and an empty text gives one empty line rather than no lines.
TEST(DialogScriptTest, SplitsAtLineFeedsKeepingEmptyLinesAndDroppingTheCrOfCrlf) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\nb", {"a", "b"}}, {"a\r\nb\r\n", {"a", "b", ""}}, {"", {""}}, {"a\n\nb", {"a", "", "b"}},
      {"a\rb", {"a\rb"}},  // a lone CR is not a line end
      {"\r\n", {"", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(ds::SplitLines(c.text), c.lines) << c.text;
}

// Parse drops the first whole character, takes what precedes the first colon as the speaker and
// keeps the rest as text. In "-op:a:b" that leaves "op" and "a:b".
TEST(DialogScriptTest, ReadsSpeakerAndTextAfterTheLeadingMark) {
  struct Case {
    const char* line;
    // Whether the line is long enough to be read. Four UTF-16 units are enough, while "abc" with
    // three is refused.
    bool counted;
    std::string speaker, text;
    bool hero;
  } cases[] = {
      {"-hero:Hi there", true, "hero", "Hi there", true},
      {"-BF:yo", true, "BF", "yo", false},              // case-sensitive: not the hero
      {"-op:a:b", true, "op", "a:b", false},            // only the first colon splits
      {"\xe2\x80\x94hero:x", true, "hero", "x", true},  // a 3-byte mark is dropped whole
      {"-Hero:", true, "Hero", "", false},
      {"abc", false, "", "", false},
      {"", false, "", "", false},
      {"\xc3\xa9\xc3\xa9\xc3\xa9", false, "", "", false},  // three characters, six bytes
  };
  for (const auto& c : cases) {
    auto line = ds::Parse(c.line);
    ASSERT_EQ(line.has_value(), c.counted) << c.line;
    if (!line) continue;
    EXPECT_EQ(line->speaker, c.speaker) << c.line;
    EXPECT_EQ(line->text, c.text) << c.line;
    EXPECT_EQ(line->isHero(), c.hero) << c.line;
    EXPECT_TRUE(line->hasSpeaker);
  }
}

// The emoji takes four bytes in UTF-8 but a surrogate pair in UTF-16. With "ab" it makes 2 + 2 = 4
// units and is counted; with "a" alone it makes 3 and is not.
TEST(DialogScriptTest, LengthCountsUtf16UnitsSoAnEmojiCountsTwo) {
  EXPECT_EQ(ds::Utf16Length("abcd"), 4);
  // The literal is split because a hex escape takes in every hex digit that follows it, and a and
  // b are hex digits.
  EXPECT_EQ(ds::Utf16Length("\xf0\x9f\x98\x80"
                            "ab"),
            4);
  EXPECT_TRUE(
      ds::IsCounted("\xf0\x9f\x98\x80"
                    "ab"));
  EXPECT_FALSE(
      ds::IsCounted("\xf0\x9f\x98\x80"
                    "a"));
}

TEST(DialogScriptTest, ALineWithoutColonIsTextWithoutSpeakerAndIsLogged) {
  // The capture has to exist before Parse runs, since the message is written during that call.
  vktest::LogCapture log;
  auto line = ds::Parse("-just words");
  ASSERT_TRUE(line);
  EXPECT_FALSE(line->hasSpeaker);
  EXPECT_EQ(line->speaker, "");
  EXPECT_EQ(line->text, "just words");
  EXPECT_FALSE(line->isHero());
  EXPECT_TRUE(log.Contains("-just words"));
}
