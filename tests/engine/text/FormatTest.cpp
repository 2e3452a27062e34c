/*
 * Pins the exact text produced for numbers, booleans and placeholders. Two tables drive the
 * grouping and shortest-float tests, and the remaining tests call the formatters directly. Format
 * is checked last because its output for floats, doubles and booleans should match the
 * single-value formatters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"

using namespace engine::text;

namespace {

struct ThousandsCase {
  double value;
  const char* expected;
};

class Thousands : public ::testing::TestWithParam<ThousandsCase> {};

TEST_P(Thousands, GroupsAndRoundsHalfAwayFromZero) {
  EXPECT_EQ(FormatThousands(GetParam().value), GetParam().expected) << GetParam().value;
}

// Rounding comes before grouping, so 999.6 becomes 1000 and then "1,000". A value that rounds to
// zero loses its minus sign, as -0.4 does. The literal 9007199254740993 has no double of its own
// and is already ...992 when it arrives.
INSTANTIATE_TEST_SUITE_P(
    Cases, Thousands,
    ::testing::Values(ThousandsCase{0, "0"}, ThousandsCase{-0.0, "0"}, ThousandsCase{0.4, "0"},
                      ThousandsCase{-0.4, "0"}, ThousandsCase{0.5, "1"}, ThousandsCase{1.5, "2"},
                      ThousandsCase{2.5, "3"}, ThousandsCase{-2.5, "-3"}, ThousandsCase{999, "999"},
                      ThousandsCase{999.6, "1,000"}, ThousandsCase{1000, "1,000"},
                      ThousandsCase{-1234, "-1,234"}, ThousandsCase{123456, "123,456"},
                      ThousandsCase{1234567, "1,234,567"},
                      ThousandsCase{9007199254740993.0, "9,007,199,254,740,992"},
                      ThousandsCase{1e20, "100,000,000,000,000,000,000"},
                      ThousandsCase{std::numeric_limits<double>::quiet_NaN(), "NaN"},
                      ThousandsCase{-std::numeric_limits<double>::infinity(), "-Infinity"}));

struct FloatCase {
  float value;
  const char* expected;
};

class ShortestFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(ShortestFloat, ReadsBackTheSame) {
  std::string s = FormatFloat(GetParam().value);
  EXPECT_EQ(s, GetParam().expected);
  if (std::isfinite(GetParam().value)) {
    // -0.0f is printed as "0" and reads back as plain zero, which still compares equal.
    EXPECT_EQ(std::stof(s), GetParam().value);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortestFloat,
    ::testing::Values(FloatCase{66.66f, "66.66"}, FloatCase{100.0f, "100"}, FloatCase{1.5f, "1.5"},
                      FloatCase{-50.0f, "-50"}, FloatCase{0.1f, "0.1"}, FloatCase{-0.0f, "0"},
                      FloatCase{1e20f, "1E+20"},
                      FloatCase{std::numeric_limits<float>::infinity(), "Infinity"}));

TEST(ShortestDouble, UsesDoublePrecision) {
  EXPECT_EQ(FormatDouble(0.1), "0.1");
  EXPECT_EQ(FormatDouble(66.66), "66.66");
  // Widening the float keeps its rounding error, and double precision has to show it.
  EXPECT_EQ(FormatDouble(static_cast<double>(66.66f)), "66.66000366210938");
}

TEST(Bools, PrintCapitalised) {
  EXPECT_EQ(FormatBool(true), "True");
  EXPECT_EQ(FormatBool(false), "False");
}

TEST(Placeholders, FillEscapeAndKeepUnknown) {
  EXPECT_EQ(Format("{0}ms", -50.0f), "-50ms");
  EXPECT_EQ(Format("{1} {0}", "a", 2), "2 a");
  EXPECT_EQ(Format("{0}{0}", true), "TrueTrue");
  EXPECT_EQ(Format("{{0}} {0}", 1), "{0} 1");
  // With one argument, index 2 is out of range. It stays as written, like the malformed
  // placeholders and the lone brace.
  EXPECT_EQ(Format("{2} {x} {} {", 1), "{2} {x} {} {");
  EXPECT_EQ(Format("no args"), "no args");
  EXPECT_EQ(Format("{0}", 1.5), "1.5");
}

}  // namespace
