// The game's own loaders read the generated song list and charts as the checks above expect.
#include <gtest/gtest.h>

#include <filesystem>

#include "ContentFiles.h"
#include "engine/core/Paths.h"
#include "game/gameplay/ChartData.h"
#include "game/gameplay/SongData.h"

namespace content_test {
namespace {

TEST(GameReadsContent, SongListAndChartsLoadThroughTheGameLoaders) {
  // The loader takes its files from this path, so it must be set first.
  engine::Paths::SetContentPath(ContentDir());
  SongData data = SongData::LoadFromContent();
  const Json songs = SongList();
  ASSERT_EQ(data.listSong.size(), songs.size());
  // Songs are compared by index, so the game must keep the order of the file.
  for (size_t i = 0; i < songs.size(); ++i) {
    const Song& song = data.listSong[i];
    SCOPED_TRACE(song.id);
    EXPECT_EQ(song.id, songs[i]["id"]);
    EXPECT_EQ(song.week, songs[i]["week"].get<int>());
    EXPECT_EQ(song.hasVocal, songs[i]["hasVocal"].get<bool>());
    // Both tracks must exist for every song, whatever its hasVocal flag says.
    for (const std::string& track : {song.GetInstFileName(), song.GetVoicesFileName()})
      EXPECT_TRUE(std::filesystem::is_regular_file(ContentDir() + "/MusicData/" + track + ".mp3"))
          << track;
    // The names come from the game's own song object, so a difference between its naming and the
    // generated files shows up as an unreadable chart.
    const std::pair<std::string, DifficultMode> charts[] = {
        {song.GetFileName() + "-easy", DifficultMode::easy},
        {song.GetFileName(), DifficultMode::normal},
        {song.GetFileName() + "-hard", DifficultMode::hard}};
    for (const auto& [name, mode] : charts) {
      auto text = Read(ContentDir() + "/Level/" + name + ".json");
      ASSERT_TRUE(text.has_value()) << name;
      // The game gets the raw text and has to expand short keys itself; the expected values come
      // from the tests' own reader.
      ChartData chart = ChartData::FromText(song.id, *text, name);
      auto expected = ReadChart(ContentDir() + "/Level/" + name + ".json");
      // Counts the loaded groups one by one, so the stored note count is checked against the data
      // itself and a row of two groups counts twice.
      size_t groups = 0;
      for (const auto& seg : chart.segments)
        for (const auto& row : seg.notes) groups += row.size();
      EXPECT_EQ(chart.noteCount, static_cast<int>(groups)) << name;
      EXPECT_GT(chart.noteCount, 0) << name;
      EXPECT_EQ(chart.bpm, (*expected)["bpm"].get<int>()) << name;
      EXPECT_EQ(chart.songName, song.songName) << name;
      EXPECT_EQ(chart.scoreStar3, (*expected)["score_star_3"].get<int>()) << name;
      EXPECT_GT(song.GetSpeedMultiple(mode), 0.f);
    }
  }
}

}  // namespace
}  // namespace content_test
