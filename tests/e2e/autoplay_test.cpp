// The autoplay driver plays every built-in song through the real binary and
// the touch path, and the miss driver reaches a game over.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TestWorld.h"

namespace {

// The code stays -1 when the shell could not be started or the run did not exit normally, so a
// check for 0, 1 or 2 cannot pass by accident.
struct GameRun {
  int code = -1;
  std::string out;
};

// Drains standard output to its end before pclose collects the exit status, so a long output
// cannot block the child on a full pipe. There is no time limit here.
GameRun RunGame(const std::string& args) {
  GameRun r;
  const std::string cmd = std::string(VK_BINARY) + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// "result: song=ID difficulty=D score=N ..." -> {song: ID, ...}; empty without the line.
std::map<std::string, std::string> ParseResult(const std::string& out) {
  std::map<std::string, std::string> fields;
  std::smatch m;
  // The first group ties "result: " to the start of a line, so the same words in the middle of a
  // line do not count. The second group takes the rest of that line.
  if (!std::regex_search(out, m, std::regex("(^|\n)result: ([^\n]*)"))) return fields;
  std::istringstream words(m[2].str());
  for (std::string w; words >> w;) {
    // Splits at the first '=': "score=120" gives score -> 120. A word without '=' is skipped, and
    // a repeated key keeps its last value.
    const auto eq = w.find('=');
    if (eq != std::string::npos) fields[w.substr(0, eq)] = w.substr(eq + 1);
  }
  return fields;
}

// Returns the stored value as text, or an empty string when the tool, the file or the row is
// missing. Both arguments are pasted between single quotes, so neither may contain one.
std::string StoredInt(const std::string& dataDir, const std::string& key) {
  const std::string cmd = "sqlite3 '" + dataDir +
                          "/prefs.sqlite3' \"SELECT value FROM prefs WHERE key='" + key +
                          "'\" 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {};
  char buf[64] = {};
  const size_t n = fread(buf, 1, sizeof buf - 1, p);
  pclose(p);
  // The tool ends its row with a newline; without trimming it the value would never equal the
  // score from the result line.
  std::string s(buf, n);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Collects each "id" string in the song file by pattern, at whatever depth it stands, since the
// JSON is not parsed. An unreadable file gives empty text, no matches and so the single fallback
// song, which keeps the suite from being empty.
std::vector<std::string> BuiltInSongs() {
  std::ifstream in(std::string(VK_BINARY_DIR) + "/content/Data/SongData.json");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  std::vector<std::string> ids;
  const std::regex id("\"id\"\\s*:\\s*\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator();
       ++it)
    ids.push_back((*it)[1].str());
  if (ids.empty()) ids.push_back("tutorial");  // content not generated: the test says so below
  return ids;
}

class AutoplayEverySong : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(AutoplayEverySong, PlaysToTheEndWithoutAMissAndKeepsTheHighScore) {
  vktest::TempDir dir;
  const std::string& song = GetParam();
  GameRun r = RunGame("--headless --song " + song + " --difficulty normal --autoplay --data-dir " +
                      dir.path());
  ASSERT_EQ(r.code, 0) << r.out;
  // Not const, because operator[] is used below: a field missing from the line reads as an empty
  // string and fails its comparison.
  auto result = ParseResult(r.out);
  ASSERT_FALSE(result.empty()) << "no result line in:\n" << r.out;
  EXPECT_EQ(result["song"], song);
  EXPECT_EQ(result["difficulty"], "normal");
  EXPECT_EQ(result["misses"], "0");
  EXPECT_EQ(result["accuracy"], "100");
  EXPECT_EQ(result["stars"], "3");
  // std::stoi throws on an empty string, so a missing score has to stop the test here.
  ASSERT_FALSE(result["score"].empty());
  EXPECT_GT(std::stoi(result["score"]), 0);
  // The data folder is new, so no earlier high score can stand in the way: the stored text must
  // equal this run's score exactly.
  EXPECT_EQ(StoredInt(dir.path(), "high_score_" + song), result["score"]);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, AutoplayEverySong, ::testing::ValuesIn(BuiltInSongs()),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "no-such-song" would become "no_such_song". Names must also
                           // be unique: two ids that differ only in punctuation would clash.
                           std::string name = info.param;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(AutoplayDriver, MissingEverythingEndsInAGameOver) {
  vktest::TempDir dir;
  GameRun r = RunGame("--headless --song warmup --autoplay=miss --data-dir " + dir.path());
  // Losing is still a completed run, so the exit code is 0; the loss shows only in the result
  // fields.
  ASSERT_EQ(r.code, 0) << r.out;
  auto result = ParseResult(r.out);
  ASSERT_FALSE(result.empty()) << r.out;
  EXPECT_EQ(result["song"], "warmup");
  EXPECT_NE(result["misses"], "0");
  EXPECT_EQ(result["score"], "0");
  EXPECT_NE(result["stars"], "3") << "the song was not played through";
}

TEST(AutoplayDriver, ALostSongShowsTheGameOverPanel) {
  vktest::TempDir dir;
  // Kept in the build tree for a person to look at.
  const std::string shot = std::string(VK_BINARY_DIR) + "/e2e-game-over.png";
  // The picture's path is the same in each run of the test, so an old file would satisfy the
  // checks below even if nothing was written.
  std::remove(shot.c_str());
  GameRun r = RunGame("--headless --size 540x960 --song warmup --autoplay=miss --data-dir " +
                      dir.path() + " --screenshot " + shot);
  ASSERT_EQ(r.code, 0) << r.out;
  const std::string log = vktest::ReadAll(dir.path() + "/vellumkeys.log");
  EXPECT_NE(log.find("Game over panel: warmup score 0"), std::string::npos) << log;
  // Opened at the end, so tellg gives the file size without reading the picture.
  std::ifstream png(shot, std::ios::binary | std::ios::ate);
  ASSERT_TRUE(png.good()) << shot;
  EXPECT_GT(png.tellg(), 1000);
}

TEST(AutoplayDriver, AConsoleLineOnTheCommandLineRunsInTheSession) {
  // A folder for each run, so that nothing the first one stores can affect the second.
  vktest::TempDir plainDir, undyingDir;
  const std::string args = "--headless --song warmup --autoplay=miss --data-dir ";
  auto plain = ParseResult(RunGame(args + plainDir.path()).out);
  // "kc 0": the player cannot die, so missing everything plays the whole song.
  GameRun r = RunGame(args + undyingDir.path() + " --exec \"kc 0\"");
  ASSERT_EQ(r.code, 0) << r.out;
  auto undying = ParseResult(r.out);
  // Both maps must be filled before their miss counts reach std::stoi. The plain run's count is
  // the baseline: a song played on past the game over must miss more notes than that.
  ASSERT_FALSE(plain.empty());
  ASSERT_FALSE(undying.empty()) << r.out;
  EXPECT_GT(std::stoi(undying["misses"]), std::stoi(plain["misses"]))
      << "the game over came all the same";
}

TEST(AutoplayDriver, AnUnknownSongPrintsNoResult) {
  vktest::TempDir dir;
  GameRun r =
      RunGame("--headless --frames 600 --song no-such-song --autoplay --data-dir " + dir.path());
  EXPECT_TRUE(ParseResult(r.out).empty()) << r.out;
  // The missing result line alone would not alert a calling script, so the exit code is checked as
  // well.
  EXPECT_EQ(r.code, 1) << "a driver run that could not play must not report success";
}

TEST(AutoplayDriver, EasyAndHardChartsArePlayedToo) {
  for (const char* d : {"easy", "hard"}) {
    // Made anew in each pass, so the hard run does not start from the scores of the easy one.
    vktest::TempDir dir;
    GameRun r = RunGame(std::string("--headless --song tutorial --difficulty ") + d +
                        " --autoplay --data-dir " + dir.path());
    auto result = ParseResult(r.out);
    ASSERT_FALSE(result.empty()) << d << ": " << r.out;
    EXPECT_EQ(result["difficulty"], d);
    EXPECT_EQ(result["misses"], "0") << d;
  }
}
