/*
 * Checks UTF-8 decoding, encoding, cutting, clipping and repair, on good and broken bytes.
 * Positions and lengths count code points, except in ForEach, which reports byte offsets. Broken
 * input is never an error here: it decodes to replacement characters, and the other tests build on
 * that rule.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace utf8 = engine::utf8;

namespace {

struct DecodeCase {
  // Becomes part of the test's name, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  std::string bytes;
  std::vector<char32_t> expected;
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, DecodesOrReplacesEachSequence) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(utf8::CodePoints(c.bytes), c.expected);
  // Length must agree with the decoder on broken input too, or positions would drift between the
  // two.
  EXPECT_EQ(utf8::Length(c.bytes), c.expected.size());
}

constexpr char32_t R = utf8::kReplacement;

// A bad sequence gives one replacement per byte, not one for the whole. The cut-off "\xe1\xba"
// therefore decodes to two, and the four bytes above the maximum to four. An ASCII letter after a
// cut-off sequence is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(DecodeCase{"ascii", "ab", {U'a', U'b'}},
                      DecodeCase{"two_byte", "\xc6\xb0", {0x1B0}},             // ư
                      DecodeCase{"three_byte", "\xe1\xba\xa5", {0x1EA5}},      // ấ
                      DecodeCase{"four_byte", "\xf0\x9f\x8e\xb5", {0x1F3B5}},  // musical note
                      DecodeCase{"lone_continuation",
                                 "\x80"
                                 "a",
                                 {R, U'a'}},
                      DecodeCase{"overlong", "\xc0\xaf", {R, R}},
                      DecodeCase{"overlong_three", "\xe0\x80\xaf", {R, R, R}},
                      DecodeCase{"surrogate", "\xed\xa0\x80", {R, R, R}},
                      DecodeCase{"above_max", "\xf4\x90\x80\x80", {R, R, R, R}},
                      DecodeCase{"truncated_at_end", "a\xe1\xba", {U'a', R, R}},
                      DecodeCase{"truncated_before_ascii",
                                 "\xe1\xba"
                                 "b",
                                 {R, R, U'b'}},
                      DecodeCase{"real_replacement_char", "\xef\xbf\xbd", {R}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8, EncodeRoundTripsAndRefusesInvalidCodePoints) {
  // These values sit on the edges of the encoded lengths: 0x7FF is the last to fit two bytes,
  // 0x800 the first to need three, 0x10000 the first to need four, and 0x10FFFF the last valid
  // one.
  for (char32_t cp : {char32_t{0x41}, char32_t{0x7FF}, char32_t{0x800}, char32_t{0xFFFF},
                      char32_t{0x10000}, char32_t{0x10FFFF}}) {
    std::string s = utf8::Encode(cp);
    EXPECT_EQ(utf8::CodePoints(s), std::vector<char32_t>{cp}) << static_cast<unsigned>(cp);
  }
  // A surrogate and a value past the maximum are both encoded as U+FFFD.
  EXPECT_EQ(utf8::Encode(0xD800), "\xef\xbf\xbd");
  EXPECT_EQ(utf8::Encode(0x110000), "\xef\xbf\xbd");
}

struct SubCase {
  // Start and count are in code points, not bytes.
  std::size_t start;
  std::size_t count;
  std::string expected;
};

class Utf8Substring : public ::testing::TestWithParam<SubCase> {};

TEST_P(Utf8Substring, CutsWholeCharacters) {
  const std::string text =
      "M\xc6\xb0"
      "a Chi\xe1\xbb\x81u";  // "Mưa Chiều"
  const SubCase& c = GetParam();
  EXPECT_EQ(utf8::Substring(text, c.start, c.count), c.expected);
}

// The text has 9 characters in 12 bytes, and "ề" is character 7. A count that runs past the end
// stops there, so start 7 with count 100 gives the last two characters.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Substring,
                         ::testing::Values(SubCase{0, 3,
                                                   "M\xc6\xb0"
                                                   "a"},
                                           SubCase{1, 1, "\xc6\xb0"},
                                           SubCase{4, std::string::npos, "Chi\xe1\xbb\x81u"},
                                           SubCase{7, 1, "\xe1\xbb\x81"},
                                           SubCase{7, 100, "\xe1\xbb\x81u"},
                                           SubCase{9, 1, ""},   // exactly at the end
                                           SubCase{20, 2, ""},  // past the end
                                           SubCase{2, 0, ""}));

TEST(Utf8, ClipKeepsWholeCharactersAndMarksTheCut) {
  struct Case {
    std::string text;
    std::size_t max;
    std::string expected;
  };
  const std::string vi =
      "Chi\xe1\xbb\x81u m\xc6\xb0"
      "a";  // "Chiều mưa", 9 characters
  // The ellipsis counts towards the limit: with a limit of 5, four characters and the mark remain.
  // A limit of 1 leaves room only for the mark, and 0 for nothing.
  const Case cases[] = {
      {vi, 9, vi},                             // fits exactly
      {vi, 100, vi},                           // far below the cap
      {vi, 5, "Chi\xe1\xbb\x81\xe2\x80\xa6"},  // four kept, then "…"
      {vi, 4, "Chi\xe2\x80\xa6"},              // never half of "ề"
      {vi, 1, "\xe2\x80\xa6"},
      {vi, 0, ""},
      {"", 3, ""},
      {std::string(100000, 'x'), 3, "xx\xe2\x80\xa6"},  // a server's 100 KB word
  };
  for (const Case& c : cases) {
    const std::string clipped = utf8::Clip(c.text, c.max);
    // The message shows 20 bytes at most, so a failure on the long word doesn't flood the output.
    EXPECT_EQ(clipped, c.expected) << c.text.substr(0, 20) << " / " << c.max;
    EXPECT_LE(utf8::Length(clipped), c.max);
    EXPECT_TRUE(utf8::IsValid(clipped));
  }
}

TEST(Utf8, ValidityAndSanitize) {
  EXPECT_TRUE(utf8::IsValid(""));
  EXPECT_TRUE(
      utf8::IsValid("M\xc6\xb0"
                    "a \xef\xbf\xbd"));
  EXPECT_FALSE(utf8::IsValid("a\xff"));
  // A lead byte with nothing after it.
  EXPECT_FALSE(utf8::IsValid("\xc6"));
  EXPECT_EQ(utf8::Sanitize("a\xff"
                           "b"),
            "a\xef\xbf\xbd"
            "b");
  EXPECT_EQ(utf8::Sanitize("ok"), "ok");
}

TEST(Utf8, ForEachReportsOffsets) {
  std::string s = "a\xc6\xb0\xff";
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  utf8::ForEach(s, [&](char32_t, std::size_t off, std::size_t len) {
    spans.push_back({off, len});
  });
  // "ư" takes two bytes, so the invalid byte after it starts at offset 3 and is reported with
  // length 1.
  EXPECT_EQ(spans, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}, {1, 2}, {3, 1}}));
}

}  // namespace
