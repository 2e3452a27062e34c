/*
 * Checks a song record on its own: the file names and search names derived from its fields, its
 * defaults, its reading from JSON and its character unlock. File and search names are pure string
 * work, while the unlock goes through PlayerPrefs, which is opened on a temporary directory for
 * that test.
 */
#include "game/gameplay/Song.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

struct FileNameCase {
  const char* fileId;
  bool hasVocal;
  const char* base;
  const char* inst;
  const char* voices;
};

class SongFileNames : public ::testing::TestWithParam<FileNameCase> {};

// The base name is fileId, or id when fileId is empty. With vocals it gets _Inst and _Voices;
// without them both names are the bare base, so one file serves for both.
TEST_P(SongFileNames, FollowFileIdAndVocals) {
  const FileNameCase& c = GetParam();
  Song s("abc", c.fileId, "Name", "Singer", false, false, true, c.hasVocal);
  EXPECT_EQ(s.GetFileName(), c.base);
  EXPECT_EQ(s.GetInstFileName(), c.inst);
  EXPECT_EQ(s.GetVoicesFileName(), c.voices);
}

INSTANTIATE_TEST_SUITE_P(Cases, SongFileNames,
                         ::testing::Values(FileNameCase{"", true, "abc", "abc_Inst", "abc_Voices"},
                                           FileNameCase{"", false, "abc", "abc", "abc"},
                                           FileNameCase{"xyz", true, "xyz", "xyz_Inst",
                                                        "xyz_Voices"},
                                           FileNameCase{"xyz", false, "xyz", "xyz", "xyz"}));

TEST(Song, DefaultsOfAFreshRecord) {
  Song s;
  EXPECT_EQ(s.speedMultipleEasy, 1);
  EXPECT_EQ(s.speedMultiple, 1);
  EXPECT_EQ(s.speedMultipleHard, 1);
  EXPECT_TRUE(s.hasVocal);
  EXPECT_EQ(s.week, 1);
  EXPECT_FALSE(s.isDataSwap);
  EXPECT_FALSE(s.unlock);
  EXPECT_FALSE(s.IsOnline);
  EXPECT_TRUE(s.hasSongData);
  EXPECT_EQ(s.costAds, 0);
  EXPECT_EQ(s.GetFileName(), "");
}

// Three different values show that no difficulty reads another's field.
TEST(Song, SpeedMultiplePerDifficulty) {
  Song s;
  s.speedMultipleEasy = 0.5f;
  s.speedMultiple = 1.0f;
  s.speedMultipleHard = 1.5f;
  EXPECT_EQ(s.GetSpeedMultiple(DifficultMode::easy), 0.5f);
  EXPECT_EQ(s.GetSpeedMultiple(DifficultMode::normal), 1.0f);
  EXPECT_EQ(s.GetSpeedMultiple(DifficultMode::hard), 1.5f);
}

// The names are UTF-8 bytes of accented Vietnamese, and the search names are the same words in
// plain ASCII letters.
TEST(Song, FullConstructorFillsSearchNamesAndUpdateFollowsChanges) {
  Song s("id", "", "Ng\xc6\xb0\xe1\xbb\x9di \xe1\xba\xa4y",
         "\xc4\x90\xe1\xba\xaf"
         "k L\xe1\xba\xaf"
         "k",
         true, true, false, false);
  EXPECT_EQ(s.songNameUnicode, "Nguoi Ay");
  EXPECT_EQ(s.singerUnicode, "Dak Lak");
  EXPECT_TRUE(s.unlock);
  EXPECT_TRUE(s.IsOnline);
  EXPECT_FALSE(s.hasSongData);
  EXPECT_FALSE(s.hasVocal);
  // A plain assignment leaves the search name as it was until UpdateSearchNames runs. The literal
  // is split because a hex escape swallows the hex digits after it, and the letter a would be one
  // of them.
  s.songName =
      "M\xc6\xb0"
      "a";
  s.UpdateSearchNames();
  EXPECT_EQ(s.songNameUnicode, "Mua");
}

TEST(Song, DebugLineListsTheFieldsWithCapitalisedBooleans) {
  vktest::LogCapture log;
  Song s("abc", "abc-file", "Title", "Who", true, false, true, true);
  s.ToDebugString();
  EXPECT_TRUE(
      log.Contains("id :: abc - fileID :: abc-file - songName :: Title - singer :: Who - "
                   "unlock :: True - isOnline :: False - hasSongData :: True"));
}

// The tutorial is unlocked with nothing stored, while the other song needs its flag.
TEST(Song, CharacterUnlockFromDefaultsOrStoredFlag) {
  vktest::TempDir dir;
  ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path()));
  Song listed("tutorial", "", "", "", false, false, true, true);
  Song other("other-song", "", "", "", false, false, true, true);
  EXPECT_TRUE(listed.IsCharacterUnlocked());
  EXPECT_FALSE(other.IsCharacterUnlocked());
  other.UnlockCharacter();
  EXPECT_TRUE(other.IsCharacterUnlocked());
  // Stored under the prefixed key and already flushed.
  engine::PlayerPrefs::Close();
  // Reopening the same directory reads the flag from storage, so the unlock is shown to outlive
  // the session that set it.
  ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path()));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsUnlockChar2other-song"), 1);
  EXPECT_TRUE(other.IsCharacterUnlocked());
  engine::PlayerPrefs::Close();
}

TEST(Song, FromJsonReadsFieldNamesAndKeepsDefaultsForMissingOnes) {
  engine::Json full = engine::Json::Parse(R"({"songName":"Gi\u00f3","singer":"C\u00f4 Lam",
    "id":"a_b","fileId":"f","speedMultipleEasy":0.9,"speedMultiple":1,"speedMultipleHard":1.25,
    "hasVocal":false,"week":3,"isDataSwap":true,"unlock":true,"IsOnline":true,"hasSongData":false,
    "costAds":2,"myCharacterIcon":"Sprites/a/icon","opCharacterIcon":"Sprites/b/icon"})");
  Song s = Song::FromJson(full.View());
  EXPECT_EQ(s.songName, "Gi\xc3\xb3");
  EXPECT_EQ(s.songNameUnicode, "Gio");
  EXPECT_EQ(s.singerUnicode, "Co Lam");
  EXPECT_EQ(s.id, "a_b");
  EXPECT_EQ(s.fileId, "f");
  EXPECT_EQ(s.speedMultipleEasy, 0.9f);
  EXPECT_EQ(s.speedMultiple, 1.0f);
  EXPECT_EQ(s.speedMultipleHard, 1.25f);
  EXPECT_FALSE(s.hasVocal);
  EXPECT_EQ(s.week, 3);
  EXPECT_TRUE(s.isDataSwap);
  EXPECT_TRUE(s.unlock);
  EXPECT_TRUE(s.IsOnline);
  EXPECT_FALSE(s.hasSongData);
  EXPECT_EQ(s.costAds, 2);
  EXPECT_EQ(s.myCharacterIcon, "Sprites/a/icon");
  EXPECT_EQ(s.opCharacterIcon, "Sprites/b/icon");

  // The temporary document lives until the end of this statement, so the view into it holds while
  // FromJson copies the fields. All but id keep the defaults of a fresh record.
  Song bare = Song::FromJson(engine::Json::Parse(R"({"id":"x"})").View());
  EXPECT_EQ(bare.id, "x");
  EXPECT_TRUE(bare.hasVocal);
  EXPECT_TRUE(bare.hasSongData);
  EXPECT_EQ(bare.week, 1);
  EXPECT_EQ(bare.speedMultipleHard, 1.0f);
}

}  // namespace
