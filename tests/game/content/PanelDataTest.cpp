// The store and tutorial sources the generator turns into data files, and the refusals of
// broken ones.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tools/content/PanelData.h"

namespace {

// Feeds short source texts straight to the ball store and tutorial generators and checks both
// outcomes. Accepted text gives JSON, which is parsed back so that values are compared and not
// formatting. Refused text gives an empty result and fills the error string, which has to say
// where the fault lies.
TEST(PanelData, BallStoreListsTintAndPriceOfEachBall) {
  std::string source = "# comment\n\n";
  for (int i = 0; i < 7; ++i) source += "#A0B1C2 " + std::to_string(i * 5) + "\n";
  std::string err;
  auto json = vkc::BallStoreJson(source, &err);
  ASSERT_TRUE(json) << err;
  auto balls = nlohmann::json::parse(*json)["balls"];
  ASSERT_EQ(balls.size(), 7u);
  EXPECT_EQ(balls[3]["picture"], "ball_3");
  EXPECT_EQ(balls[3]["tint"], "#A0B1C2");
  EXPECT_EQ(balls[3]["price"], 15);
}

TEST(PanelData, BrokenSourcesAreRefusedWithTheirLine) {
  auto seven = [](const std::string& line4) {
    std::string s;
    for (int i = 0; i < 7; ++i) s += (i == 3 ? line4 : "#FFFFFF 10") + "\n";
    return s;
  };
  struct Case {
    const char* name;
    std::string source;
    const char* where;
  } balls[] = {
      {"bad tint", seven("#FFFFF 10"), "balls.txt:4"},
      {"negative price", seven("#FFFFFF -5"), "balls.txt:4"},
      {"price with junk", seven("#FFFFFF 10x"), "balls.txt:4"},
      {"six balls", "#FFFFFF 1\n#FFFFFF 1\n#FFFFFF 1\n#FFFFFF 1\n#FFFFFF 1\n#FFFFFF 1\n",
       "6 balls"},
  };
  for (const Case& c : balls) {
    std::string err;
    EXPECT_FALSE(vkc::BallStoreJson(c.source, &err)) << c.name;
    // A substring is enough here, so the rest of the message can be reworded freely.
    EXPECT_NE(err.find(c.where), std::string::npos) << c.name << ": " << err;
  }
  Case pages[] = {
      {"unknown picture", "lane | a\nswipe | b\n", "pages.txt:2"},
      {"no text", "lane |   \n", "pages.txt:1"},
      {"no bar", "lane text\n", "pages.txt:1"},
      {"nothing", "# only a comment\n", "no pages"},
  };
  for (const Case& c : pages) {
    std::string err;
    EXPECT_FALSE(vkc::TutorialJson(c.source, &err)) << c.name;
    EXPECT_NE(err.find(c.where), std::string::npos) << c.name << ": " << err;
  }
}

TEST(PanelData, TutorialPagesKeepTheirOrderAndText) {
  std::string err;
  auto json = vkc::TutorialJson("hold | Giữ ngón tay\nlane | Mỗi cột là một làn\n", &err);
  ASSERT_TRUE(json) << err;
  auto pages = nlohmann::json::parse(*json)["pages"];
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0]["picture"], "tutorial_hold");
  EXPECT_EQ(pages[1]["description"], "Mỗi cột là một làn");
}

}  // namespace
