// Two games on one data folder, and how often the store writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "StoreCommits.h"
#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

// Another game on the same folder. It is started while this process has the store
// closed (a connection must not cross a fork) and waits; Run lets it open the store,
// do `work`, save and quit.
class OtherGame {
 public:
  OtherGame(const std::string& dir, const std::function<void()>& work) {
    if (pipe(go_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      char c = 0;
      if (read(go_[0], &c, 1) != 1) _exit(2);
      PlayerPrefs::Open(dir);
      work();
      _exit(PlayerPrefs::Save() ? 0 : 3);
    }
    close(go_[0]);
  }
  ~OtherGame() { Run(); }
  // True when the other game saved.
  bool Run() {
    if (pid_ <= 0) return false;
    char c = 1;
    const bool sent = write(go_[1], &c, 1) == 1;
    close(go_[1]);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return sent && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  int go_[2] = {-1, -1};
  pid_t pid_ = -1;
};

class PrefMerge : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    PlayerPrefs::MergeGrowing("high_score_", PlayerPrefs::Growth::Highest);
    PlayerPrefs::MergeGrowing("plays", PlayerPrefs::Growth::Count);
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
  }
  void TearDown() override {
    PlayerPrefs::Close();
    PlayerPrefs::ClearMergeRules();
  }
  void Reopen() {
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
  }
  std::string file() const { return dir.path() + "/prefs.sqlite3"; }
  vktest::TempDir dir;
};

// Each game read the store before the other wrote, then both write the key.
struct RaceCase {
  const char* name;
  const char* key;
  int stored;    // before either game starts
  int other;     // what the other game writes first
  int mine;      // what this game writes after it, from its older copy
  int expected;  // on disk and in this game's memory afterwards
};

class TwoGames : public PrefMerge, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(TwoGames, GrowingValuesNeverGoBack) {
  const RaceCase& c = GetParam();
  PlayerPrefs::SetInt(c.key, c.stored);
  PlayerPrefs::Close();
  OtherGame other(dir.path(), [&] { PlayerPrefs::SetInt(c.key, c.other); });
  ASSERT_TRUE(PlayerPrefs::Open(dir.path()));  // this game's copy: c.stored
  ASSERT_TRUE(other.Run());
  PlayerPrefs::SetInt(c.key, c.mine);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.expected);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoGames,
    ::testing::Values(RaceCase{"lower_best_written_last", "high_score_song", 0, 3105, 968, 3105},
                      RaceCase{"higher_best_written_last", "high_score_song", 0, 968, 3105, 3105},
                      RaceCase{"both_counted_up_once", "plays", 5, 6, 6, 7},
                      RaceCase{"counted_up_by_different_amounts", "plays", 5, 9, 7, 11},
                      // A key that is no best nor counter: the last writer wins, as before.
                      RaceCase{"plain_key_last_writer_wins", "player_coin", 100, 300, 50, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefMerge, ACounterCountsFromWhatWasStoredAfterEachSave) {
  PlayerPrefs::SetInt("plays", 1);
  PlayerPrefs::Close();
  OtherGame other(dir.path(),
                  [] { PlayerPrefs::SetInt("plays", PlayerPrefs::GetInt("plays") + 1); });
  ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
  ASSERT_TRUE(other.Run());
  // Two more here, saved one at a time: each save adds only what is new.
  for (int i = 0; i < 2; ++i) {
    PlayerPrefs::SetInt("plays", PlayerPrefs::GetInt("plays") + 1);
    ASSERT_TRUE(PlayerPrefs::Save());
  }
  EXPECT_EQ(PlayerPrefs::GetInt("plays"), 4);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("plays"), 4);
}

TEST_F(PrefMerge, ACounterWrittenAfterAWipeIsTakenAsItIs) {
  PlayerPrefs::SetInt("plays", 8);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("plays", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("plays"), 1);
}

// Saves every Update: the frame still commits once, after it is presented.
class EverySave : public engine::Component {
 public:
  int saves = 0;
  void Update() override {
    for (int i = 0; i < saves; ++i) {
      PlayerPrefs::SetInt("catalogue_" + std::to_string(i), i + 1);
      PlayerPrefs::Save();
    }
  }
};

TEST_F(PrefMerge, AFrameCommitsAtMostOnce) {
  vktest::TestWorld tw;
  auto* saver = engine::GameObject::Create("saver")->AddComponent<EverySave>();
  int told = 0;
  const int id = PlayerPrefs::AddSaveListener([&](bool saved) { told += saved ? 1 : 0; });
  PlayerPrefs::SetInt("seed", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  const uint32_t before = vktest::StoreCommits(file());
  saver->saves = 200;
  tw.Step();
  EXPECT_EQ(vktest::StoreCommits(file()), before + 1);
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_EQ(told - 1, 1);  // the seed's save, then the frame's one
  saver->saves = 0;
  tw.Step(3);  // frames that save nothing write nothing
  EXPECT_EQ(vktest::StoreCommits(file()), before + 1);
  PlayerPrefs::RemoveSaveListener(id);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("catalogue_199"), 200);
}

TEST_F(PrefMerge, WritingWhatIsStoredWritesNothing) {
  PlayerPrefs::SetInt("music", 1);
  PlayerPrefs::SetString("last_song_id", "tutorial");
  PlayerPrefs::SetFloat("volume", 0.5f);
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  const uint32_t before = vktest::StoreCommits(file());
  PlayerPrefs::SetInt("music", 1);
  PlayerPrefs::SetString("last_song_id", "tutorial");
  PlayerPrefs::SetFloat("volume", 0.5f);
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  EXPECT_EQ(vktest::StoreCommits(file()), before);
}

}  // namespace
