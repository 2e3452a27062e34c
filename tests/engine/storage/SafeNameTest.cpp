/*
 * Runs the name check over a table of accepted and refused names, printing the offending name in
 * quotes when a row fails.
 */
#include "engine/storage/SafeName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
  std::string name;
  bool safe;
};

class SafeName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeName, AcceptsOnlyPlainNames) {
  EXPECT_EQ(engine::IsSafeName(GetParam().name), GetParam().safe) << "'" << GetParam().name << "'";
}

// The length limit sits between 128 and 129 characters. Dots may separate parts, but a leading dot
// or two in a row are refused. The explicit length 5 keeps the NUL byte and the "x" behind it in
// the string.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeName,
    ::testing::Values(NameCase{"bopeebo", true}, NameCase{"song-01_hard.v2", true},
                      NameCase{"A", true}, NameCase{std::string(128, 'x'), true},
                      NameCase{std::string(129, 'x'), false}, NameCase{"", false},
                      NameCase{".hidden", false}, NameCase{".", false}, NameCase{"..", false},
                      NameCase{"a..b", false}, NameCase{"../etc", false},
                      NameCase{"dir/file", false}, NameCase{"dir\\file", false},
                      NameCase{"/abs", false}, NameCase{"with space", false},
                      NameCase{std::string("nul\0x", 5), false},
                      NameCase{"m\xc6\xb0"
                               "a",
                               false},
                      NameCase{"semi;colon", false}, NameCase{"tilde~", false}));

}  // namespace
