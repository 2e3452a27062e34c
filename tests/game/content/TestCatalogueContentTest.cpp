// The backend's test catalogue: a server song's chart, description and cover exist only in
// the catalogue the backend serves, and so does the music of the one marked to be served.
#include <gtest/gtest.h>

#include <filesystem>

#include "ContentFiles.h"
#include "engine/core/Paths.h"
#include "game/gameplay/ChartData.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;

TEST(TestCatalogueContent, ServerSongsShipNoChartsOrListEntriesAndOneShipsNoMusic) {
  const std::string catalogueDir = WorkDir() + "/test-catalogue";
  int servedMusic = 0;
  auto catalogue = ReadJson(catalogueDir + "/catalogue.json");
  ASSERT_TRUE(catalogue.has_value());
  const Json& songs = (*catalogue)["list_songs"];
  ASSERT_EQ(songs.size(), 3u);
  const Json shipped = SongList();
  const std::vector<std::string> allIds = (*catalogue)["list_all_song_ids"];
  EXPECT_EQ(allIds.size(), shipped.size() + 3);
  for (const Json& song : songs) {
    const std::string id = song["song_id"];
    SCOPED_TRACE(id);
    for (const Json& s : shipped) EXPECT_NE(s["id"], id) << "also built in";
    EXPECT_FALSE(song["song_name"].get<std::string>().empty());
    EXPECT_TRUE(song["has_song_data"].get<bool>());
    // The merged list plays them with vocals: both tracks ship in the content, or the file
    // store has both and none ships.
    const bool served = fs::is_regular_file(catalogueDir + "/files/" + id + "_Inst.mp3");
    servedMusic += served ? 1 : 0;
    for (const char* track : {"_Inst", "_Voices"}) {
      EXPECT_EQ(fs::is_regular_file(ContentDir() + "/MusicData/" + id + track + ".mp3"), !served)
          << track;
      EXPECT_EQ(fs::is_regular_file(catalogueDir + "/files/" + id + track + ".mp3"), served)
          << track;
    }
    EXPECT_FALSE(fs::exists(ContentDir() + "/Level/" + id + ".json"));
    auto text = Read(catalogueDir + "/songs/" + id + ".json");
    ASSERT_TRUE(text.has_value());
    ChartData chart = ChartData::FromText(id, *text, id);
    EXPECT_GT(chart.noteCount, 50);
    EXPECT_GT(chart.bpm, 0);
    auto cover = Read(catalogueDir + "/files/" + song["image"].get<std::string>());
    ASSERT_TRUE(cover.has_value());
    EXPECT_EQ(cover->substr(1, 3), "PNG");
    for (const char* icon : {"my_character_icon", "op_character_icon"})
      EXPECT_TRUE(fs::is_regular_file(ContentDir() + "/" + song[icon].get<std::string>() + ".png"))
          << icon;
  }
  // One song the game can only play once it fetched its music.
  EXPECT_EQ(servedMusic, 1);
  for (const char* file : {"/backup/ads_master.json", "/banners.json", "/files/house_ads.json",
                           "/files/remote_config.json", "/files/banner-home.png"})
    EXPECT_TRUE(fs::is_regular_file(catalogueDir + file)) << file;
}

}  // namespace
}  // namespace content_test
