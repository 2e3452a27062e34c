/*
 * Checks the table of compact chart keys and the Expand() that applies it. StepByStep is a slow
 * reference that replaces one key at a time in table order; Expand() has to give the same text for
 * chosen cases and for a full walk over short texts. Order matters because the output of one step
 * can form a key for a later one.
 */
#include "game/gameplay/ChartKeyTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The plain reading: each replacement over the whole text, one after another.
std::string StepByStep(std::string text) {
  for (const auto& e : ChartKeyTable::Entries()) {
    std::string out;
    std::string from = e.compact;
    std::size_t pos = 0;
    while (true) {
      std::size_t hit = text.find(from, pos);
      if (hit == std::string::npos) break;
      out.append(text, pos, hit - pos);
      out += e.longKey;
      // The search goes on in the old text behind the hit, so within one step a replacement is
      // never scanned again; only later entries see it.
      pos = hit + from.size();
    }
    out.append(text, pos);
    text = out;
  }
  return text;
}

// The order is checked along with the names, since moving an entry changes how chains expand.
TEST(ChartKeyTable, TableOrderAndSpellings) {
  const char* expected[][2] = {
      {"a1", "singer"},     {"b1", "start_time"},  {"c1", "min_length"},
      {"d1", "max_length"}, {"e1", "num_note"},    {"f1", "mustHitSection"},
      {"g1", "track_1"},    {"h1", "note_id"},     {"i1", "sub_size_y"},
      {"k1", "size_y"},     {"l1", "extra_notes"}, {"n1", "length"},
      {"o1", "notes"},      {"p1", "num"}};
  const auto& entries = ChartKeyTable::Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_STREQ(entries[i].compact, expected[i][0]);
    EXPECT_STREQ(entries[i].longKey, expected[i][1]);
  }
}

struct ExpandCase {
  std::string text;
  std::string expected;
};

class ChartKeyExpand : public ::testing::TestWithParam<ExpandCase> {};

// The reference is held to the written result too. For "c11", c1 gives min_length1, then h1 turns
// that into min_lengtnote_id. "h11" stops at note_id1, as the step for d1 has already passed.
TEST_P(ChartKeyExpand, MatchesStepByStepReplacement) {
  EXPECT_EQ(ChartKeyTable::Expand(GetParam().text), GetParam().expected);
  EXPECT_EQ(StepByStep(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChartKeyExpand,
    ::testing::Values(
        ExpandCase{"", ""}, ExpandCase{"{\"o1\":[]}", "{\"notes\":[]}"},
        ExpandCase{"{\"g1\":1}", "{\"track_1\":1}"},
        // String values are changed too.
        ExpandCase{"\"Sa1\"", "\"Ssinger\""},
        // Chains through later steps.
        ExpandCase{"b11", "start_timnum_note"}, ExpandCase{"f11", "mustHitSectiolength"},
        ExpandCase{"c11", "min_lengtnote_id"}, ExpandCase{"b111", "start_timnum_note1"},
        // No chain back to an earlier step.
        ExpandCase{"h11", "note_id1"}, ExpandCase{"o11", "notes1"}, ExpandCase{"11a1", "11singer"},
        ExpandCase{"z1q1", "z1q1"}, ExpandCase{"a1a1", "singersinger"}, ExpandCase{"1", "1"},
        ExpandCase{"j1m1", "j1m1"}));

TEST(ChartKeyTable, AgreesWithStepByStepOnEveryShortText) {
  // All texts up to four characters over the letters that start keys or end
  // long keys, plus the digit and a neutral letter.
  const std::string alphabet = "abcdefhnosy1x";
  std::string text;
  // Depth-first over one shared text, with each character removed again after its branch.
  std::function<void(int)> walk = [&](int depth) {
    ASSERT_EQ(ChartKeyTable::Expand(text), StepByStep(text)) << "text: " << text;
    if (depth == 4) return;
    for (char c : alphabet) {
      text.push_back(c);
      walk(depth + 1);
      text.pop_back();
      // ASSERT_EQ leaves only the current call, so each level checks for a failure to end the
      // walk.
      if (::testing::Test::HasFatalFailure()) return;
    }
  };
  walk(0);
}

}  // namespace
