/*
 * Checks how command-line arguments become window options, with valid and refused sizes and with
 * no size at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/AppOptions.h"

namespace {

using engine::AppOptions;

TEST(AppOptions, SizeSetsTheWindowAndRefusesNonsense) {
  struct Case {
    std::string value;
    bool ok;
    int width, height;
  };
  // "10x10" and "99999x960" are well formed but refused for their size; the other refused values
  // do not have the form of two positive numbers.
  const std::vector<Case> cases = {
      {"540x960", true, 540, 960}, {"768x1024", true, 768, 1024}, {"540", false, 0, 0},
      {"540x", false, 0, 0},       {"x960", false, 0, 0},         {"10x10", false, 0, 0},
      {"540x960x2", false, 0, 0},  {"-540x960", false, 0, 0},     {"99999x960", false, 0, 0},
  };
  for (const Case& c : cases) {
    std::string error;
    auto o = AppOptions::Parse({"--size", c.value}, error);
    EXPECT_EQ(o.has_value(), c.ok) << c.value;
    if (o && c.ok) {
      EXPECT_EQ(o->width, c.width) << c.value;
      EXPECT_EQ(o->height, c.height) << c.value;
    } else {
      // A refusal must name the option at fault.
      EXPECT_NE(error.find("--size"), std::string::npos) << c.value;
    }
  }
}

TEST(AppOptions, WithoutSizeTheDefaultWindowStays) {
  std::string error;
  auto o = AppOptions::Parse({"--headless"}, error);
  ASSERT_TRUE(o);
  // A width of 0 means that no size was asked for.
  EXPECT_EQ(o->width, 0);
}

}  // namespace
