// The shipped song list: 22 songs in story order with the song record's fields.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "ContentFiles.h"

namespace content_test {
namespace {

// Reads the song list afresh in each test and checks one aspect of it: record shape, ids and
// weeks, titles, or vocal tracks. The tests share no state and can run in any order. Where entries
// are reached by position, the size of the list is asserted first.
TEST(SongDataContent, HasTheSongRecordFieldsWithTheirTypes) {
  const Json songs = SongList();
  ASSERT_EQ(songs.size(), 22u);
  struct Field {
    const char* name;
    // The parsed JSON type has to match exactly. A speed written as 1 parses as an unsigned
    // integer and fails, so it must be written 1.0; a negative week would parse as a signed
    // integer and fail too.
    Json::value_t type;
  };
  const Field fields[] = {{"songName", Json::value_t::string},
                          {"singer", Json::value_t::string},
                          {"id", Json::value_t::string},
                          {"fileId", Json::value_t::string},
                          {"speedMultipleEasy", Json::value_t::number_float},
                          {"speedMultiple", Json::value_t::number_float},
                          {"speedMultipleHard", Json::value_t::number_float},
                          {"hasVocal", Json::value_t::boolean},
                          {"week", Json::value_t::number_unsigned},
                          {"isDataSwap", Json::value_t::boolean},
                          {"unlock", Json::value_t::boolean},
                          {"IsOnline", Json::value_t::boolean},
                          {"hasSongData", Json::value_t::boolean},
                          {"costAds", Json::value_t::number_unsigned},
                          {"myCharacterIcon", Json::value_t::string},
                          {"opCharacterIcon", Json::value_t::string}};
  for (const auto& song : songs) {
    SCOPED_TRACE(song.dump());
    // Equal size, together with the presence of each listed name below, rules out extra fields.
    EXPECT_EQ(song.size(), std::size(fields)) << "no fields beyond the record's";
    for (const auto& f : fields) {
      // This has to stop the test: indexing a const JSON object with a missing key is undefined.
      ASSERT_TRUE(song.contains(f.name)) << f.name;
      EXPECT_EQ(song[f.name].type(), f.type) << f.name;
    }
    EXPECT_FALSE(song["IsOnline"].get<bool>());
    EXPECT_TRUE(song["hasSongData"].get<bool>());
    EXPECT_LE(song["speedMultipleEasy"].get<double>(), song["speedMultiple"].get<double>());
    EXPECT_LE(song["speedMultiple"].get<double>(), song["speedMultipleHard"].get<double>());
  }
}

TEST(SongDataContent, IdsAndWeeksFollowTheCatalogueRules) {
  const Json songs = SongList();
  ASSERT_EQ(songs.size(), 22u);
  EXPECT_EQ(songs[0]["id"], "tutorial");
  EXPECT_EQ(songs[0]["week"], 0);
  // Two lowercase ASCII parts joined by one underscore, each made of words split by single
  // hyphens, as in "chi-huong_trang-tren-song". The match covers the whole id.
  const std::regex slug("[a-z0-9]+(-[a-z0-9]+)*_[a-z0-9]+(-[a-z0-9]+)*");
  std::set<std::string> ids;
  int warmups = 0;
  for (size_t i = 0; i < songs.size(); ++i) {
    const std::string id = songs[i]["id"];
    EXPECT_TRUE(ids.insert(id).second) << "duplicate " << id;
    if (id == "warmup") {
      ++warmups;
    } else if (id != "tutorial") {
      EXPECT_TRUE(std::regex_match(id, slug)) << id;
    }
    // Week 0 holds the tutorial, then seven weeks of three songs in order.
    if (i > 0) {
      // Integer division groups the songs: indexes 1 to 3 give week 1, index 4 gives 1 + 3 / 3 =
      // 2, and index 21 gives 1 + 20 / 3 = 7.
      EXPECT_EQ(songs[i]["week"].get<int>(), 1 + static_cast<int>(i - 1) / 3) << id;
    }
  }
  EXPECT_EQ(warmups, 1);
}

TEST(SongDataContent, TitlesAndSingersAreVietnameseWithDiacritics) {
  auto hasNonAscii = [](const std::string& s) {
    // The bytes must be unsigned: where plain char is signed, no byte would ever compare as 0x80
    // or more.
    for (unsigned char c : s)
      if (c >= 0x80) return true;
    return false;
  };
  int accented = 0;
  for (const auto& song : SongList()) {
    accented += hasNonAscii(song["songName"]) ? 1 : 0;
    EXPECT_FALSE(song["songName"].get<std::string>().empty());
    EXPECT_FALSE(song["singer"].get<std::string>().empty());
  }
  EXPECT_GE(accented, 20) << "search needs titles with diacritics";
}

TEST(SongDataContent, OneOrTwoSongsHaveNoVocalTrack) {
  int without = 0;
  for (const auto& song : SongList()) without += song["hasVocal"].get<bool>() ? 0 : 1;
  EXPECT_GE(without, 1);
  EXPECT_LE(without, 2);
}

}  // namespace
}  // namespace content_test
