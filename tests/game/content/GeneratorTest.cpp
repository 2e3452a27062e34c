// The generator itself: same bytes on every run, refusal of broken sources.
#include <gtest/gtest.h>

#include <cmath>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "ContentFiles.h"
#include "tools/content/Files.h"
#include "tools/content/Scenery.h"
#include "tools/content/Score.h"
#include "tools/content/SongList.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;

// Maps each file's path relative to the root to a hash of its bytes. Two trees in different places
// therefore compare equal when names and contents agree, and a missing or extra file makes them
// differ. Folders themselves are not recorded.
std::map<std::string, uint64_t> HashTree(const std::string& root) {
  std::map<std::string, uint64_t> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    out[fs::relative(e.path(), root).string()] = vkc::Fnv1a(*Read(e.path().string()));
  }
  return out;
}

// Returns a path that does not exist yet: leftovers are removed, but nothing is created. The
// refusal test depends on this when it checks that the output folder is absent. The process id
// keeps parallel runs apart.
std::string TempDir(const std::string& name) {
  std::string dir = ::testing::TempDir() + "vk_content_" + name + "_" + std::to_string(getpid());
  fs::remove_all(dir);
  return dir;
}

// Runs the generator as a separate process with its output silenced and returns the status from
// the shell, where 0 means success. The quotes allow spaces in the paths.
int RunGenerator(const std::string& source, const std::string& out, const std::string& work) {
  std::string cmd = std::string("'") + VK_CONTENTGEN + "' --source '" + source + "' --out '" + out +
                    "' --work '" + work + "' > /dev/null 2>&1";
  return std::system(cmd.c_str());
}

TEST(ContentGenerator, FreshRunGivesTheSameBytesAsTheBuild) {
  const std::string out = TempDir("out"), work = TempDir("work");
  ASSERT_EQ(RunGenerator(VK_SOURCE_DIR "/content", out, work), 0);
  auto fresh = HashTree(out);
  // Only the output folder is compared with the build's; the work folder may differ unnoticed.
  auto built = HashTree(ContentDir());
  EXPECT_FALSE(fresh.empty());
  EXPECT_EQ(fresh, built);
  fs::remove_all(out);
  fs::remove_all(work);
}

TEST(ContentGenerator, WritesAContactSheetOfThePosesAndNotes) {
  const std::string sheet = TempDir("sheet") + ".png";
  std::string cmd = std::string("'") + VK_CONTENTGEN + "' --contact-sheet '" + sheet + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto png = Read(sheet);
  ASSERT_TRUE(png.has_value());
  // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(png->compare(1, 3, "PNG"), 0);
  fs::remove(sheet);
}

// Broken sources stop the run before anything is written, so the last good content stays.
TEST(ContentGenerator, RefusesBrokenSourceFoldersAndWritesNothing) {
  // The valid base from which the cases depart. Its score has 2 + 14 + 14 bars, which at 120 bpm
  // and two seconds a bar is a minute of music. The song block comes last in the text, so an
  // appended line such as "story = true" belongs to it.
  const std::string song =
      "[a-b_c-d]\nsongName = Thử\nsinger = Ai Đó\ncharacters = hero lam\nscenery = hall\n"
      "score = s.score\n";
  const std::string stages = "[hall]\nground = #000000\n";
  const std::string score =
      "bpm 120\nmotif A 0/4 2/4\nsection intro 2\nsection op 14 A\nsection pl 14 A\n";
  // Each case spoils one part and keeps the rest valid. In the dialogue case the speaker "tung" is
  // not among the song's characters, hero and lam. A story song needs three dialogue files: its id
  // alone, with End and with Lose.
  struct Case {
    const char* what;
    std::string list, stages, score;
    std::map<std::string, std::string> dialogue;
  } cases[] = {
      {"tempo out of range", song, stages, "bpm 200\n", {}},
      {"song too short", song, stages, "bpm 120\nmotif A 0/8\nsection op 2 A\n", {}},
      {"unknown stage look", song, "[other]\nground = #000000\n", score, {}},
      {"unknown character",
       "[a-b_c-d]\nsongName = x\nsinger = y\ncharacters = hero nobody\n"
       "scenery = hall\nscore = s.score\n",
       stages,
       score,
       {}},
      {"story song without dialogue", song + "story = true\n", stages, score, {}},
      {"dialogue with a stranger",
       song + "story = true\n",
       stages,
       score,
       {{"a-b_c-d", ":tung:Ê\n"}, {"a-b_c-dEnd", ":hero:Vâng\n"}, {"a-b_c-dLose", ":lam:Ừ\n"}}},
      {"news id that is no song", "news = zzz\n" + song, stages, score, {}},
  };
  auto writeSources = [&](const std::string& src, const Case& c) {
    ASSERT_TRUE(vkc::WriteFile(src + "/songs/list.txt", c.list));
    ASSERT_TRUE(vkc::WriteFile(src + "/stages/stages.txt", c.stages));
    ASSERT_TRUE(vkc::WriteFile(src + "/songs/scores/s.score", c.score));
    for (const auto& [name, text] : c.dialogue)
      ASSERT_TRUE(vkc::WriteFile(src + "/dialogue/" + name + ".txt", text));
    // These folders are copied from the real content, so they cannot be the reason for a refusal.
    for (const char* folder : {"sounds", "store", "tutorial"})
      fs::copy(std::string(VK_SOURCE_DIR "/content/") + folder, src + "/" + folder,
               fs::copy_options::recursive);
  };
  {
    // The same folder without a fault is generated.
    const std::string src = TempDir("src"), out = TempDir("good_out"), work = TempDir("good_work");
    // This control run shows that the base sources are accepted, which ties each refusal below to
    // the part its case changed.
    writeSources(src, {"good",
                       song + "story = true\n",
                       stages,
                       score,
                       {{"a-b_c-d", ":lam:Chào\n"},
                        {"a-b_c-dEnd", ":hero:Vâng\n"},
                        {"a-b_c-dLose", ":lam:Ừ\n"}}});
    EXPECT_EQ(RunGenerator(src, out, work), 0);
    EXPECT_TRUE(fs::exists(out + "/Data/SongData.json"));
    EXPECT_TRUE(fs::exists(out + "/maps/a-b_c-dDialogue.txt"));
    for (const auto& d : {src, out, work}) fs::remove_all(d);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string src = TempDir("src"), out = TempDir("bad_out"), work = TempDir("bad_work");
    writeSources(src, c);
    EXPECT_NE(RunGenerator(src, out, work), 0);
    // The folder did not exist before the run, so finding it here would mean that the generator
    // had started writing.
    EXPECT_FALSE(fs::exists(out));
    fs::remove_all(src);
    fs::remove_all(work);
  }
}

TEST(ScoreSource, BrokenScoresAreRefusedWithTheLine) {
  const std::string ok = "bpm 120\nkey A minor\nmotif A 0/4 2/4\nsection op 1 A\n";
  // The number after the slash counts eighths of a bar. "0/4 2/4" fills one bar, while "0/4 2/2"
  // has only six eighths and is refused. The tempos 79 and 191 lie one step outside the accepted
  // range.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"tempo too slow", "bpm 79\nmotif A 0/8\nsection op 1 A\n"},
      {"tempo too fast", "bpm 191\nmotif A 0/8\nsection op 1 A\n"},
      {"unknown key", "key H minor\nmotif A 0/8\nsection op 1 A\n"},
      {"motif not whole bars", "motif A 0/4 2/2\nsection op 1 A\n"},
      {"unknown motif", "motif A 0/8\nsection op 1 B\n"},
      {"sung section without motifs", "section op 4\n"},
      {"intro with motifs", "motif A 0/8\nsection intro 1 A\n"},
      {"no sections", "bpm 120\n"},
      {"bad length", "motif A 0/x 2/4\nsection op 1 A\n"},
      {"chord degree", "chords 0 9\nmotif A 0/8\nsection op 1 A\n"},
      {"unknown statement", "tempo 120\n"},
  };
  std::string err;
  ASSERT_TRUE(vkc::ParseScore(ok, &err).has_value()) << err;
  for (const auto& c : cases) {
    // Cleared each time, so that a message left by the previous case cannot satisfy the check
    // below.
    err.clear();
    EXPECT_FALSE(vkc::ParseScore(c.text, &err).has_value()) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
  }
}

TEST(ScoreSource, MotifDegreesFollowTheChordAndTimesFollowTheTempo) {
  std::string err;
  auto score = vkc::ParseScore(
      "bpm 120\nkey C major\nchords 0 4\nmotif A 0/4 2/4 | 0/8\nsection intro 1\n"
      "section op 2 A\nsection pl 1 A\n",
      &err);
  ASSERT_TRUE(score) << err;
  auto a = vkc::Expand(*score, &err);
  ASSERT_TRUE(a) << err;
  // 120 bpm: a bar is 2 s; the op section starts at bar 1 over the chord on degree 4 (G).
  // A step of half a bar or more moves in quick notes a sixteenth (0.125 s) apart,
  // turning around its degree, through its first half and holds the second.
  auto at = [&](double t) -> const vkc::LeadNote* {
    // Times are sums of fractions, so they are matched within a tiny margin instead of exactly.
    for (const auto& n : a->lead)
      if (std::fabs(n.time - t) < 1e-9) return &n;
    return nullptr;
  };
  // Chords follow the bar number in the whole song, not in the section. With "chords 0 4", bars 0
  // and 2 are on C and bars 1 and 3 on G, so the player's entry at 6.0 s, which is bar 3, starts
  // on G4 (67). Degrees count scale steps from the chord's root: degree 2 over G gives B4 (71).
  struct Expect {
    double time, duration;
    int pitch;
    vkc::Side side;
  } const expected[] = {
      {2.0, 0.125, 67, vkc::Side::Opponent},    // G4
      {2.125, 0.125, 69, vkc::Side::Opponent},  // the turn: a step up
      {2.375, 0.125, 65, vkc::Side::Opponent},  // and a step down
      {2.5, 0.5, 67, vkc::Side::Opponent},      // the held rest of the step
      {3.0, 0.125, 71, vkc::Side::Opponent},    // B4, a third above the root
      {4.0, 0.125, 60, vkc::Side::Opponent},    // bar 2 is back on C
      {5.0, 1.0, 60, vkc::Side::Opponent},     {6.0, 0.125, 67, vkc::Side::Player},
  };
  for (const auto& e : expected) {
    const vkc::LeadNote* n = at(e.time);
    ASSERT_NE(n, nullptr) << e.time;
    EXPECT_DOUBLE_EQ(n->duration, e.duration) << e.time;
    EXPECT_EQ(n->pitch, e.pitch) << e.time;
    EXPECT_EQ(n->side, e.side) << e.time;
  }
  // The player's section is cut at its one bar.
  EXPECT_EQ(a->lead.back().side, vkc::Side::Player);
  // One intro bar, two opponent bars and one player bar make four bars of 2 s. The motif is two
  // bars long, so the player gets only its first bar.
  EXPECT_DOUBLE_EQ(a->lead.back().time + a->lead.back().duration, 8.0);
  EXPECT_DOUBLE_EQ(a->length, 8.0 + vkc::kTailSeconds);
}

TEST(SongListSource, BrokenListsAreRefused) {
  // Must parse by itself, as most cases below add or replace a single line in it. Added lines fall
  // into its only block.
  const std::string good =
      "[a-b_c-d]\nsongName = Thử\nsinger = Ai\ncharacters = hero lam\nscore = s.score\n";
  std::string err;
  ASSERT_TRUE(vkc::ParseSongList(good, &err).has_value()) << err;
  // Ids and file ids become parts of file names, such as Level/<id>.json, which is why path
  // characters in them are refused.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"upper-case id", "[Abc]\nsongName = x\nsinger = y\ncharacters = a b\nscore = s\n"},
      {"path in id", "[../x]\nsongName = x\nsinger = y\ncharacters = a b\nscore = s\n"},
      {"duplicate id", good + good},
      {"missing singer", "[abc]\nsongName = x\ncharacters = a b\nscore = s\n"},
      {"bad week", good + "week = two\n"},
      {"bad keys form", good + "keys = short\n"},
      {"unknown key", good + "colour = red\n"},
      {"speed needs three values", good + "speed = 1 1\n"},
      {"key outside a block", "songName = x\n" + good},
      {"file id leaving the folder", good + "fileId = ../../etc/x\n"},
      {"score path", good.substr(0, good.find("score =")) + "score = ../s.score\n"},
      {"character with a slash", good + "characters = hero a/b\n"},
      {"scenery with a space", good + "scenery = two words\n"},
  };
  for (const auto& c : cases) {
    // An empty message before each parse makes the last check prove that this very case wrote one.
    err.clear();
    EXPECT_FALSE(vkc::ParseSongList(c.text, &err).has_value()) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
  }
}

TEST(StageSource, BrokenStageLooksAreRefused) {
  const std::string good =
      "[hall]\nsky = #102030 #405060\nground = #000000\nprop = amp 1 -2.5 bounce\n";
  std::string err;
  auto looks = vkc::ParseSceneries(good, &err);
  ASSERT_TRUE(looks.has_value()) << err;
  ASSERT_EQ(looks->size(), 1u);
  // The second sky colour is the bottom one. In #405060 the green byte is 0x50, so 80 / 255, about
  // 0.314, is expected.
  EXPECT_NEAR((*looks)[0].skyBottom.g, 0x50 / 255.0, 1e-9);
  // Stops here if the prop was not read, since the next line takes the first element.
  ASSERT_EQ((*looks)[0].props.size(), 1u);
  EXPECT_DOUBLE_EQ((*looks)[0].props[0].y, -2.5);
  // A prop needs a name, two numeric positions and a known beat kind; a sky needs two colours,
  // each with # and six digits. A file that holds only a remark defines no stage and is refused as
  // well.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"colour without #", "[a]\nground = 102030\n"},
      {"short colour", "[a]\nground = #10203\n"},
      {"one sky colour", "[a]\nsky = #102030\n"},
      {"prop beat kind", "[a]\nprop = amp 1 2 wobble\n"},
      {"prop position", "[a]\nprop = amp one 2 pulse\n"},
      {"line outside a block", "ground = #000000\n"},
      {"duplicate stage", good + good},
      {"empty file", "# nothing\n"},
      {"stage name leaving the folder", "[..]\nground = #000000\n"},
      {"prop name with a slash", "[a]\nprop = x/y 1 2 pulse\n"},
  };
  for (const auto& c : cases) {
    err.clear();
    EXPECT_FALSE(vkc::ParseSceneries(c.text, &err).has_value()) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
  }
}

}  // namespace
}  // namespace content_test
