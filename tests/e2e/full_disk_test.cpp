// The driver on a data folder whose disk is full: the run still plays and
// prints its result, says it was not saved, and loses nothing stored before.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "FullDisk.h"
#include "GameProcess.h"
#include "TestWorld.h"

namespace {

// Every stored row as "key|value" lines, through the sqlite3 tool.
std::string StoredRows(const std::string& file) {
  const std::string cmd =
      "sqlite3 '" + file + "' 'SELECT key, value FROM prefs ORDER BY key' 2>/dev/null";
  std::string rows;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return rows;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) rows.append(buf, n);
  pclose(p);
  return rows;
}

}  // namespace

TEST(FullDisk, TheDriverSaysSavedNoAndLosesNothingStoredBefore) {
  vktest::TempDir dir;
  const std::string args = "--headless --song tutorial --autoplay --data-dir " + dir.path();
  vktest::GameOutput first = vktest::RunGameOutput(args);
  ASSERT_EQ(first.code, 0);
  ASSERT_NE(first.out.find("saved=yes"), std::string::npos) << first.out;
  const auto before = StoredRows(dir.path() + "/prefs.sqlite3");
  ASSERT_NE(before.find("high_score_tutorial|"), std::string::npos) << before;

  vktest::GameOutput full;
  {
    vktest::FullDisk disk;  // the child inherits it: no file may grow
    full = vktest::RunGameOutput(args);
  }
  EXPECT_EQ(full.code, 0);
  EXPECT_NE(full.out.find("result: song=tutorial"), std::string::npos) << full.out;
  EXPECT_NE(full.out.find("saved=no"), std::string::npos) << full.out;
  EXPECT_EQ(StoredRows(dir.path() + "/prefs.sqlite3"), before);
}
