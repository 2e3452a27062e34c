/*
 * Checks case mapping, canonical decomposition and the combining mark test on UTF-8 text, mostly
 * Vietnamese. Invalid bytes must come out as the replacement character U+FFFD and not be dropped.
 */
#include "engine/text/Unicode.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine::text;

namespace {

struct CaseCase {
  std::string mixed;
  std::string lower;
  std::string upper;
};

class CaseMapping : public ::testing::TestWithParam<CaseCase> {};

TEST_P(CaseMapping, LowerAndUpper) {
  const CaseCase& c = GetParam();
  EXPECT_EQ(ToLower(c.mixed), c.lower);
  EXPECT_EQ(ToUpper(c.mixed), c.upper);
}

// The literals are split because a hex escape swallows every hex digit after it, so "\xb0"
// directly followed by "a" would be read as one escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaseMapping,
    ::testing::Values(CaseCase{"Abc 12!", "abc 12!", "ABC 12!"},
                      CaseCase{"M\xc6\xb0"
                               "a Chi\xe1\xbb\x81u",
                               "m\xc6\xb0"
                               "a chi\xe1\xbb\x81u",
                               "M\xc6\xaf"
                               "A CHI\xe1\xbb\x80U"},  // Mưa Chiều / MƯA CHIỀU
                      CaseCase{"\xc4\x91\xc4\x90", "\xc4\x91\xc4\x91", "\xc4\x90\xc4\x90"},  // đĐ
                      CaseCase{"x\xff", "x\xef\xbf\xbd", "X\xef\xbf\xbd"}, CaseCase{"", "", ""}));

TEST(Nfd, DecomposesPrecomposedLetters) {
  // ấ -> a + circumflex + acute
  EXPECT_EQ(ToNfd("\xe1\xba\xa5"), "a\xcc\x82\xcc\x81");
  // đ has no decomposition.
  EXPECT_EQ(ToNfd("\xc4\x91"), "\xc4\x91");
  // Already decomposed text stays the same, and mark order is canonical.
  EXPECT_EQ(ToNfd("a\xcc\x82\xcc\x81"), "a\xcc\x82\xcc\x81");
  // The dot below sorts before the circumflex in canonical order, so both spellings must give the
  // same bytes.
  EXPECT_EQ(ToNfd("a\xcc\xa3\xcc\x82"), ToNfd("\xe1\xba\xad"));  // ậ either way
  EXPECT_EQ(ToNfd(""), "");
  EXPECT_EQ(ToNfd("a\xff"), "a\xef\xbf\xbd");
}

// The block runs from 0x300 to 0x36F with both ends included, so each end is tested with its outer
// neighbour.
TEST(Nfd, CombiningBlockBounds) {
  EXPECT_FALSE(IsCombiningDiacritic(0x2FF));
  EXPECT_TRUE(IsCombiningDiacritic(0x300));
  EXPECT_TRUE(IsCombiningDiacritic(0x36F));
  EXPECT_FALSE(IsCombiningDiacritic(0x370));
}

}  // namespace
