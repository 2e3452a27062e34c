// Every song's three charts: readable, well-formed, and every note on a note of the score.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ContentFiles.h"

namespace content_test {
namespace {

// One chart file after loading, with its keys already expanded to the long form.
struct Chart {
  std::string name;
  int difficulty;  // value added to every box's score
  Json json;
  // Taken from the raw text, because the expanded json no longer shows which key form the file
  // used.
  bool compact;
};

// Chart files are named after "fileId" when the song has one; a missing or empty value falls back
// to the song id.
std::string FileBase(const Json& song) {
  std::string f = song.value("fileId", "");
  return f.empty() ? song["id"].get<std::string>() : f;
}

// Loads the easy, normal and hard charts in that order. An unreadable chart is reported and left
// out, so the result can hold fewer than three; callers index by the stored difficulty, not by
// position.
std::vector<Chart> ChartsOf(const Json& song) {
  std::vector<Chart> out;
  const std::string base = FileBase(song);
  const std::pair<std::string, int> names[] = {{base + "-easy", 0}, {base, 1}, {base + "-hard", 2}};
  for (const auto& [name, diff] : names) {
    const std::string path = ContentDir() + "/Level/" + name + ".json";
    auto text = Read(path);
    auto json = ReadChart(path);
    EXPECT_TRUE(json.has_value()) << path;
    if (!json) continue;
    out.push_back({name, diff, *json, text->find("\"g1\"") != std::string::npos});
  }
  return out;
}

// Reads the expanded score from the work folder, where files go by song id even if the charts use
// a "fileId". On failure the test is marked failed and an empty object returned.
Json ScoreOf(const Json& song) {
  auto s = ReadJson(WorkDir() + "/scores/" + song["id"].get<std::string>() + ".json");
  EXPECT_TRUE(s.has_value()) << song["id"];
  return s ? *s : Json::object();
}

TEST(ChartContent, EverySongHasThreeReadableChartsInBothKeyForms) {
  int compact = 0, full = 0;
  for (const auto& song : SongList()) {
    auto charts = ChartsOf(song);
    EXPECT_EQ(charts.size(), 3u) << song["id"];
    for (const auto& c : charts) (c.compact ? compact : full)++;
  }
  // Both key forms must occur in the content, so that the reader's expansion and its plain path
  // are both exercised.
  EXPECT_GT(compact, 0);
  EXPECT_GT(full, 0);
}

TEST(ChartContent, ChartsAreWellFormed) {
  for (const auto& song : SongList()) {
    const Json score = ScoreOf(song);
    for (const auto& c : ChartsOf(song)) {
      SCOPED_TRACE(c.name);
      const Json& j = c.json;
      for (const char* key : {"min_length", "max_length", "num_note", "bpm", "score_star_1",
                              "score_star_2", "score_star_3"})
        EXPECT_TRUE(j.contains(key) && j[key].is_number_integer()) << key;
      EXPECT_TRUE(j["speed_offset"].is_number());
      EXPECT_EQ(j["songName"], song["songName"]);
      EXPECT_EQ(j["singer"], song["singer"]);
      EXPECT_EQ(j["bpm"], score["bpm"]);
      // The score parser refuses tempos outside the same range, as the generator tests show with
      // 79 and 191.
      EXPECT_GE(j["bpm"].get<int>(), 80);
      EXPECT_LE(j["bpm"].get<int>(), 190);
      const auto groups = Groups(j);
      // The count is of groups, not rows: a row with two simultaneous groups adds two.
      EXPECT_EQ(j["num_note"].get<size_t>(), groups.size());
      // Starting below zero lets a first row at time 0 pass. The value carries over from segment
      // to segment, so the times must rise strictly through the whole chart.
      double last = -1;
      for (const auto& seg : j["track_1"]) {
        EXPECT_TRUE(seg["speed"].is_number());
        for (const auto& row : seg["notes"]) {
          ASSERT_FALSE(row.empty());
          const double t = row[0]["start_time"];
          EXPECT_GT(t, last) << "rows are handed out in time order";
          last = t;
          for (const auto& g : row) {
            EXPECT_DOUBLE_EQ(g["start_time"].get<double>(), t) << "a row sounds together";
            EXPECT_GE(g["note_id"].get<int>(), 0);
            EXPECT_LE(g["note_id"].get<int>(), 3);
            EXPECT_TRUE(g["mustHitSection"].is_boolean());
            EXPECT_TRUE(g["num"].is_number_integer());
            ASSERT_FALSE(g["notes"].empty()) << "the first note is required";
            EXPECT_TRUE(g["extra_notes"].is_array());
            EXPECT_GE(g["length"].get<double>(), 0.0);
          }
        }
      }
    }
  }
}

TEST(ChartContent, PlayerAndOpponentSectionsAlternateAndHoldNotesAreLong) {
  for (const auto& song : SongList()) {
    for (const auto& c : ChartsOf(song)) {
      SCOPED_TRACE(c.name);
      std::vector<bool> sides;
      for (const auto& seg : c.json["track_1"]) {
        // The first group stands for the whole segment; the loop below checks that the others are
        // on the same side.
        bool side = seg["notes"][0][0]["mustHitSection"];
        for (const auto& row : seg["notes"])
          for (const auto& g : row) EXPECT_EQ(g["mustHitSection"].get<bool>(), side);
        sides.push_back(side);
      }
      ASSERT_GE(sides.size(), 2u);
      for (size_t i = 1; i < sides.size(); ++i) EXPECT_NE(sides[i], sides[i - 1]) << i;
      int longs = 0;
      // A length above zero marks a hold; each chart needs at least one.
      for (const auto& g : Groups(c.json)) longs += g["length"].get<double>() > 0 ? 1 : 0;
      EXPECT_GT(longs, 0);
    }
  }
}

// Each group must start within a few milliseconds of a note of the score sung by the same side,
// and a long group must not outlast that note.
TEST(ChartContent, EveryNoteLandsOnANoteOfTheScore) {
  constexpr double kTolerance = 0.003;
  for (const auto& song : SongList()) {
    const Json score = ScoreOf(song);
    ASSERT_TRUE(score.contains("lead"));
    const bool swap = song["isDataSwap"];
    for (const auto& c : ChartsOf(song)) {
      SCOPED_TRACE(c.name);
      for (const auto& g : Groups(c.json)) {
        const double t = g["start_time"];
        // The swap flag inverts the sides: with it set, a group whose mustHitSection is true
        // belongs to the opponent in the score.
        const bool playerSings = g["mustHitSection"].get<bool>() != swap;
        const Json* match = nullptr;
        // The scan covers the whole lead, so if two score notes lay within the tolerance the later
        // one would be used.
        for (const auto& n : score["lead"]) {
          if (std::fabs(n["time"].get<double>() - t) <= kTolerance) match = &n;
        }
        ASSERT_NE(match, nullptr) << "no score note at " << t;
        EXPECT_EQ((*match)["side"], playerSings ? "player" : "opponent") << t;
        EXPECT_LE(g["length"].get<double>(), (*match)["duration"].get<double>()) << t;
        EXPECT_NEAR(g["notes"][0]["start_time"].get<double>(), t, kTolerance);
        // The group's own note_id is a lane from 0 to 3, whereas the note_id of its inner notes is
        // the pitch from the score.
        EXPECT_EQ(g["notes"][0]["note_id"], (*match)["pitch"]);
      }
    }
  }
}

// A run that hits every box of one side at least as GOOD scores 3 + the difficulty per box.
TEST(ChartContent, ACleanRunReachesThreeStars) {
  for (const auto& song : SongList()) {
    for (const auto& c : ChartsOf(song)) {
      SCOPED_TRACE(c.name);
      int player = 0, opponent = 0;
      for (const auto& g : Groups(c.json)) (g["mustHitSection"].get<bool>() ? player : opponent)++;
      // The side with fewer boxes sets the limit, so three stars are within reach on either side.
      // With 40 player and 50 opponent boxes on hard this is 40 * (3 + 2) = 200.
      const int clean = std::min(player, opponent) * (3 + c.difficulty);
      const int s1 = c.json["score_star_1"], s2 = c.json["score_star_2"],
                s3 = c.json["score_star_3"];
      EXPECT_LT(0, s1);
      EXPECT_LT(s1, s2);
      EXPECT_LT(s2, s3);
      EXPECT_LE(s3, clean);
    }
  }
}

}  // namespace
}  // namespace content_test

namespace content_test {
namespace {

// Notes a second while the player sings: groups of the player's segments over the time from
// the first note of each segment to a beat after its last.
double PlayerDensity(const Json& chart) {
  // At 120 bpm, a segment of eight single notes from 10.0 s to 13.5 s lasts 3.5 + 0.5 s, which
  // gives 2 notes a second. Pauses between the player's segments are not counted.
  double seconds = 0;
  int notes = 0;
  // The added beat gives a segment with a single row a length above zero.
  const double beat = 60.0 / chart["bpm"].get<double>();
  for (const auto& seg : chart["track_1"]) {
    const auto& rows = seg["notes"];
    if (rows.empty() || !rows[0][0]["mustHitSection"].get<bool>()) continue;
    seconds += rows.back()[0]["start_time"].get<double>() -
               rows.front()[0]["start_time"].get<double>() + beat;
    for (const auto& row : rows) notes += static_cast<int>(row.size());
  }
  return seconds > 0 ? notes / seconds : 0;
}

TEST(ChartContent, DensityRisesWithTheDifficultyInEverySong) {
  // Indexed by difficulty. Neighbouring bands share their border value, so the comparisons after
  // the loop are what enforce a real rise: a normal chart at 3.0 needs a hard one of at least 3.9.
  struct Band {
    double low, high;
  } const bands[] = {{1.0, 2.0}, {2.0, 3.5}, {3.5, 6.0}};
  for (const auto& song : SongList()) {
    double density[3] = {0, 0, 0};
    for (const auto& c : ChartsOf(song)) {
      SCOPED_TRACE(c.name);
      density[c.difficulty] = PlayerDensity(c.json);
      EXPECT_GE(density[c.difficulty], bands[c.difficulty].low);
      EXPECT_LE(density[c.difficulty], bands[c.difficulty].high);
    }
    EXPECT_GE(density[2], density[1] * 1.3) << song["id"] << ": hard clearly harder";
    EXPECT_GT(density[1], density[0]) << song["id"];
  }
}

TEST(ChartContent, TheFirstSongsGiveThePlayerANoteSoonAfterTheCountDown) {
  // The music starts half a second after the count-down's last step (3 s after it began,
  // the count-down showing for 2.5 s), so a player note at 3.5 s of song comes 4 s after it.
  constexpr double kLatestFirstNote = 3.5;
  int songs = 0;
  for (const auto& song : SongList()) {
    if (song["week"].get<int>() > 1) continue;
    ++songs;
    const bool swapped = song.value("isDataSwap", false);
    for (const auto& c : ChartsOf(song)) {
      SCOPED_TRACE(c.name);
      // A chart without any player note keeps this value and fails the limit.
      double first = 1e9;
      for (const auto& g : Groups(c.json))
        if (g["mustHitSection"].get<bool>() != swapped)
          first = std::min(first, g["start_time"].get<double>());
      EXPECT_LE(first, kLatestFirstNote);
    }
  }
  // Makes sure that the week filter above did not leave the loop with too few songs.
  EXPECT_GE(songs, 2) << "the tutorial and week 1";
}

}  // namespace
}  // namespace content_test
