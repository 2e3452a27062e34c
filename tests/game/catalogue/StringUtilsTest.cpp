/*
 * Checks Vietnamese accent folding, number grouping, one fixed message and labels that take their
 * text from object names. Two folds are compared: one maps listed letters through a table, the
 * other decomposes letters and drops the marks. The local table drives the first fold letter by
 * letter, and the parameterised cases then send the same input through both to pin where they
 * agree and differ. The label test alone needs a running world, because the texts are set during a
 * step.
 */
#include "game/catalogue/StringUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/text/Unicode.h"
#include "engine/text/Utf8.h"

namespace {

// A plain lower-case letter and the accented letters that fold to it. The sources are UTF-8, so
// they are walked by code point, not by char.
struct FoldRow {
  char target;
  const char* sources;
};

// The folding table, in table order.
const FoldRow kTable[] = {
    {'a', "áàảãạâấầẩẫậăắằẳẵặ"}, {'d', "đ"},           {'e', "éèẻẽẹêếềểễệ"}, {'i', "íìỉĩị"},
    {'o', "óòỏõọôốồổỗộơớờởỡợ"}, {'u', "úùủũụưứừửữự"}, {'y', "ýỳỷỹỵ"},
};

TEST(StringUtils, FoldsEveryTableLetterInBothCases) {
  int pairs = 0;
  for (const FoldRow& row : kTable) {
    for (char32_t cp : engine::utf8::CodePoints(row.sources)) {
      std::string lower = engine::utf8::Encode(cp);
      std::string upper = engine::text::ToUpper(lower);
      // Without a distinct upper-case form the second check below would only repeat the first
      // input.
      ASSERT_NE(lower, upper);
      EXPECT_EQ(StringUtils::ConvertStringToUnUnicode(lower), std::string(1, row.target)) << lower;
      // The expected letter keeps the case of the input: for đ the row holds 'd', and 'd' - 'a' +
      // 'A' gives 'D' for Đ.
      EXPECT_EQ(StringUtils::ConvertStringToUnUnicode(upper),
                std::string(1, static_cast<char>(row.target - 'a' + 'A')))
          << upper;
      ++pairs;
    }
  }
  // 17 for a, 1 for d, 11 for e, 5 for i, 17 for o, 11 for u and 5 for y. Changing the table means
  // changing this sum.
  EXPECT_EQ(pairs, 67);
}

struct FoldCase {
  std::string in;
  std::string table;      // ConvertStringToUnUnicode
  std::string decompose;  // convertToUnSign3
};

class Folding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(Folding, TableAndDecompositionForms) {
  EXPECT_EQ(StringUtils::ConvertStringToUnUnicode(GetParam().in), GetParam().table);
  EXPECT_EQ(StringUtils::convertToUnSign3(GetParam().in), GetParam().decompose);
}

// ß has no mark to drop, so it survives both folds. The stray byte 0xff becomes U+FFFD (ef bf bd)
// when decomposed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Folding,
    ::testing::Values(FoldCase{"Đắk Lắk", "Dak Lak", "Dak Lak"},
                      FoldCase{"Người Ấy", "Nguoi Ay", "Nguoi Ay"}, FoldCase{"abc", "abc", "abc"},
                      FoldCase{"", "", ""}, FoldCase{"Mưa Chiều", "Mua Chieu", "Mua Chieu"},
                      // đ and Đ have no decomposition: both folds map them by hand.
                      FoldCase{"Đường đua", "Duong dua", "Duong dua"},
                      // Decomposed input: the table leaves the marks, decomposition drops them.
                      FoldCase{"a\xcc\x81"
                               "o\xcc\x9b\xcc\x80",
                               "a\xcc\x81"
                               "o\xcc\x9b\xcc\x80",
                               "ao"},
                      // Letters outside the table.
                      FoldCase{"Ç ñ ß", "Ç ñ ß", "C n ß"},
                      // Bad bytes pass through the table fold untouched.
                      FoldCase{"á\xff", "a\xff", "a\xef\xbf\xbd"}));

TEST(StringUtils, SearchKeysIgnoreDiacriticsAndCase) {
  // The fold keeps case, so lowering comes on top: "MƯA CHIỀU" becomes "MUA CHIEU", then "mua
  // chieu".
  auto key = [](const std::string& s) {
    return engine::text::ToLower(StringUtils::ConvertStringToUnUnicode(s));
  };
  EXPECT_EQ(key("Mưa Chiều"), key("mua chieu"));
  EXPECT_EQ(key("MƯA CHIỀU"), key("mua chieu"));
  EXPECT_NE(key("Mưa Chiều"), key("mua chiu"));
}

TEST(StringUtils, NumberDotGroupsThousands) {
  EXPECT_EQ(StringUtils::getNumberDot(0), "0");
  EXPECT_EQ(StringUtils::getNumberDot(1234567), "1,234,567");
  // Rounding comes before grouping, so the carry to 1000 gains a separator.
  EXPECT_EQ(StringUtils::getNumberDot(999.6), "1,000");
  EXPECT_EQ(StringUtils::getNumberDot(-1234), "-1,234");
}

TEST(StringUtils, NetworkErrorText) {
  EXPECT_STREQ(StringUtils::NOTICE_ERROR_WRONG, "Mạng làm sao thế nhể, vui lòng thử lại sau!");
}

TEST(StringUtils, LabelsGetTheirObjectNamesOnStart) {
  vktest::TestWorld world;
  auto* holder = world->CreateObject("holder", nullptr);
  auto* a = world->CreateObject("PLAY", nullptr)->AddComponent<engine::ui::Text>();
  auto* b = world->CreateObject("Cài đặt", nullptr)->AddComponent<engine::ui::Text>();
  auto* gone = world->CreateObject("gone", nullptr)->AddComponent<engine::ui::Text>();
  a->SetText("old");
  auto* utils = holder->AddComponent<StringUtils>();
  utils->tranlateText = {a, b, gone};
  // The list still has its entry for this label when the step runs; the other two must be filled
  // all the same.
  engine::Object::DestroyImmediate(gone->gameObject());
  world.Step();
  EXPECT_EQ(a->text(), "PLAY");
  EXPECT_EQ(b->text(), "Cài đặt");
}

}  // namespace
