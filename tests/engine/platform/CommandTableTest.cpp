#include "engine/platform/CommandTable.h"

#include <gtest/gtest.h>

#include "TestWorld.h"

using engine::CommandTable;

TEST(CommandTable, ParsesWholeNumbersStrictly) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"-3", -3},
      {"+7", 7},
      {" 12 ", 12},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"4x", std::nullopt},
      {"1.5", std::nullopt},
      {"+-1", std::nullopt},
      {"99999999999", std::nullopt},
      {"1 2", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandTable::ParseInt(c.text), c.value) << c.text;
}

TEST(CommandTable, RunsCommandsByWord) {
  CommandTable table;
  std::vector<std::string> calls;
  table.RegisterInt("cl", "Change level", "ChangeLevel", "LevelController",
                    [&](int i) { calls.push_back("cl " + std::to_string(i)); });
  table.RegisterText("cli", "Change level id", "ChangeLevelId", "LevelController",
                     [&](const std::string& s) { calls.push_back("cli [" + s + "]"); });
  table.RegisterAction("nl", "Next level", "NextLevel", "LevelController",
                       [&] { calls.push_back("nl"); });

  vktest::LogCapture log;
  EXPECT_TRUE(table.Execute("cl 3"));
  EXPECT_TRUE(table.Execute("  cli   tutorial  "));
  EXPECT_TRUE(table.Execute("nl"));
  EXPECT_FALSE(table.Execute("cl three"));
  EXPECT_FALSE(table.Execute("cl"));
  EXPECT_FALSE(table.Execute("zz 1"));
  EXPECT_FALSE(table.Execute("   "));
  EXPECT_EQ(calls, (std::vector<std::string>{"cl 3", "cli [tutorial]", "nl"}));
  EXPECT_TRUE(log.Contains("not a whole number"));
  EXPECT_TRUE(log.Contains("unknown command \"zz\""));

  const auto* cl = table.Find("cl");
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(cl->description, "Change level");
  EXPECT_EQ(cl->method, "ChangeLevel");
  EXPECT_EQ(cl->ownerType, "LevelController");
  ASSERT_EQ(table.commands().size(), 3u);
  EXPECT_EQ(table.commands()[1].word, "cli");
}

TEST(CommandTable, ReRegisteringAWordReplacesIt) {
  CommandTable table;
  int which = 0;
  table.RegisterAction("nl", "Next level", "NextLevel", "A", [&] { which = 1; });
  table.RegisterAction("nl", "Next level", "NextLevel", "B", [&] { which = 2; });
  ASSERT_EQ(table.commands().size(), 1u);
  EXPECT_TRUE(table.Execute("nl"));
  EXPECT_EQ(which, 2);
  table.Unregister("nl");
  EXPECT_EQ(table.Find("nl"), nullptr);
}

TEST(CommandTable, AHandlerMayReplaceItsOwnCommand) {
  CommandTable table;
  int runs = 0;
  table.RegisterAction("x", "", "", "", [&] {
    ++runs;
    table.RegisterAction("x", "", "", "", [&] { runs += 10; });
  });
  EXPECT_TRUE(table.Execute("x"));
  EXPECT_TRUE(table.Execute("x"));
  EXPECT_EQ(runs, 11);
}
