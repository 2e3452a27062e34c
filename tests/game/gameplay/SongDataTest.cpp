/*
 * Writes song lists into a temporary content directory and checks what SongData::LoadFromContent
 * makes of them. The fixture points the global content path at that directory for each test and
 * puts the old path back afterwards. Good entries keep their order, refused ones are dropped with
 * a log line, and a list that can't be used gives an empty result and not a failure.
 */
#include "game/gameplay/SongData.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Paths.h"
#include "engine/storage/AtomicFile.h"

namespace {

class SongDataFile : public ::testing::Test {
 protected:
  // The old path has to be read before it is replaced, or TearDown would have nothing to restore.
  void SetUp() override {
    previous = engine::Paths::ContentPath();
    engine::Paths::SetContentPath(content.path());
    engine::Paths::EnsureDirectory(content.path() + "/Data");
  }
  void TearDown() override { engine::Paths::SetContentPath(previous); }
  void Write(const std::string& text) {
    ASSERT_TRUE(engine::AtomicFile::Write(content.path() + "/Data/SongData.json", text));
  }
  vktest::TempDir content;
  std::string previous;
};

TEST_F(SongDataFile, LoadsSongsInFileOrder) {
  Write(R"({"listSong":[
    {"songName":"One","singer":"A","id":"tutorial","week":0},
    {"songName":"Two","singer":"B","id":"b_two","fileId":"b_two","week":1,"hasVocal":false},
    {"songName":"Three","singer":"C","id":"c_three","week":2}]})");
  SongData data = SongData::LoadFromContent();
  ASSERT_EQ(data.listSong.size(), 3u);
  EXPECT_EQ(data.listSong[0].id, "tutorial");
  EXPECT_EQ(data.listSong[1].GetInstFileName(), "b_two");
  EXPECT_EQ(data.listSong[2].week, 2);
  EXPECT_EQ(data.listSong.back().singer, "C");
}

// Three entries are refused for their ids: a path in id, a path in fileId though the id is fine,
// and an empty id. The number 42 is logged separately, and the entry after it still loads.
TEST_F(SongDataFile, UnsafeIdsAndNonObjectsAreLeftOutAndLogged) {
  Write(R"({"listSong":[
    {"id":"../../etc/passwd"},
    {"id":"good","fileId":"../bad"},
    {"id":""},
    42,
    {"id":"kept"}]})");
  vktest::LogCapture log;
  SongData data = SongData::LoadFromContent();
  ASSERT_EQ(data.listSong.size(), 1u);
  EXPECT_EQ(data.listSong[0].id, "kept");
  EXPECT_EQ(log.Count("refused song id"), 3);
  EXPECT_TRUE(log.Contains("not an object"));
}

struct BadListCase {
  const char* name;
  const char* text;  // nullptr: no file at all
  const char* logged;
};

class SongDataBroken : public SongDataFile, public ::testing::WithParamInterface<BadListCase> {};

TEST_P(SongDataBroken, GivesAnEmptyListAndALogLine) {
  if (GetParam().text) Write(GetParam().text);
  vktest::LogCapture log;
  SongData data = SongData::LoadFromContent();
  EXPECT_TRUE(data.listSong.empty());
  EXPECT_TRUE(log.Contains(GetParam().logged));
}

// The malformed text breaks off inside an entry, while the wrong shape is valid JSON whose
// listSong is an object and not an array.
INSTANTIATE_TEST_SUITE_P(
    Cases, SongDataBroken,
    ::testing::Values(BadListCase{"missing", nullptr, "Song list not found"},
                      BadListCase{"malformed", R"({"listSong":[{"id":)", "JSON parse error"},
                      BadListCase{"wrong_shape", R"({"listSong":{"id":"x"}})", "no \"listSong\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SongData, AddAndClear) {
  SongData data;
  // The order here is name, file id, singer, id, unlike the Song constructor, which starts with
  // the id.
  data.AddSong("Name", "file-id", "Singer", "song-id");
  ASSERT_EQ(data.listSong.size(), 1u);
  const Song& s = data.listSong[0];
  EXPECT_EQ(s.id, "song-id");
  EXPECT_EQ(s.fileId, "file-id");
  EXPECT_EQ(s.songName, "Name");
  EXPECT_EQ(s.singer, "Singer");
  EXPECT_FALSE(s.unlock);
  EXPECT_FALSE(s.IsOnline);
  EXPECT_TRUE(s.hasSongData);
  EXPECT_TRUE(s.hasVocal);
  data.ClearSongs();
  EXPECT_TRUE(data.listSong.empty());
}

}  // namespace
