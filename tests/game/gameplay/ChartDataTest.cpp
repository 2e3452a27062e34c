/*
 * Checks how chart text becomes a ChartData record, and how a chart is looked up on disk.
 * ChartWriter builds the same chart with long or compact keys, ChartData::FromText or
 * chart_stream::Read loads it, and Describe flattens the result to text so that two records can be
 * compared whole. The malformed, truncated and oversized cases also read the captured log, since a
 * damaged chart yields a partial or empty record plus a message. The lookup tests point the global
 * content and data paths at temporary directories and put the old ones back afterwards.
 */
#include "game/core/GameConstants.h"
#include "game/gameplay/ChartData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "TestWorld.h"
#include "engine/core/Paths.h"
#include "engine/json/Json.h"
#include "engine/storage/AtomicFile.h"
#include "game/gameplay/ChartKeyTable.h"
#include "game/gameplay/ChartStream.h"

namespace {

using engine::RawJson;

// Builds chart text with long keys or with the compact ones.
class ChartWriter {
 public:
  // With compact set, K() swaps long keys for their short forms; without it, keys pass through
  // untouched, so one set of builders serves both spellings.
  explicit ChartWriter(bool compact) : compact_(compact) {}
  std::string K(const std::string& key) const {
    if (!compact_) return key;
    // A linear search by long key, so K("start_time") gives "b1". A key without a table entry
    // falls through and is returned as it came.
    for (const auto& e : ChartKeyTable::Entries())
      if (key == e.longKey) return e.compact;
    return key;
  }
  // A negative offset leaves offset_time out altogether, which is different from writing a zero.
  // "vol" and "offset_time" bypass K() because the table has no compact form for them.
  RawJson Note(int id, double start, double vol, double len, double sub, int offset = -1) const {
    RawJson n = RawJson::object();
    n[K("note_id")] = id;
    n[K("start_time")] = start;
    n["vol"] = vol;
    n[K("length")] = len;
    n[K("sub_size_y")] = sub;
    if (offset >= 0) n["offset_time"] = offset;
    return n;
  }
  // The lane is stored under note_id, the same key a note uses for its own number, so the meaning
  // depends on the nesting level. The size is fixed at 0.5, and no speed is written because a
  // group takes it from its segment.
  RawJson Group(int num, int lane, bool mustHit, double length, double start, RawJson notes,
                RawJson extra = RawJson::array()) const {
    RawJson g = RawJson::object();
    g[K("num")] = num;
    g[K("note_id")] = lane;
    g[K("mustHitSection")] = mustHit;
    g[K("length")] = length;
    g[K("size_y")] = 0.5;
    g[K("start_time")] = start;
    g[K("notes")] = std::move(notes);
    g[K("extra_notes")] = std::move(extra);
    return g;
  }
  // Speed comes in as JSON rather than as a double, so a caller can pass 1.5 or the integer 2 and
  // test both number kinds. Start 0, end 10 and offset 1 are fixed, and tests compare against
  // them.
  RawJson Segment(RawJson speed, const char* name, RawJson rows) const {
    RawJson s = RawJson::object();
    s[K("start_time")] = 0;
    s["end_time"] = 10;
    s["offset_time"] = 1;
    s["speed"] = std::move(speed);
    s["segment_name"] = name;
    s[K("notes")] = std::move(rows);
    return s;
  }
  // The header values are constants that later checks repeat. num_note is 4 whatever the track
  // holds, so a caller with another number of notes has to overwrite it.
  RawJson Chart(RawJson track) const {
    RawJson c = RawJson::object();
    c["songName"] = "Song";
    c[K("singer")] = "Singer";
    c["bpm"] = 120;
    c["speed_offset"] = 0.5;
    c[K("min_length")] = 2;
    c[K("max_length")] = 4;
    c[K("num_note")] = 4;
    c["score_star_1"] = 5;
    c["score_star_2"] = 10;
    c["score_star_3"] = 15;
    c[K("track_1")] = std::move(track);
    return c;
  }
  // Two segments: rows [[g, g], [g]] and [[g]].
  RawJson Sample() const {
    RawJson seg1 = Segment(
        1.5, "player intro",
        RawJson::array(
            {RawJson::array(
                 {Group(0, 1, true, 0, 1.25, RawJson::array({Note(60, 1.2, 0.8, 0.5, 0)}),
                        RawJson::array({Note(64, 1.3, 0.7, 0.25, 0.5, 2)})),
                  Group(1, 2, false, 1.5, 1.25, RawJson::array({Note(62, 1.25, 0.6, 1, 0.75)}))}),
             RawJson::array(
                 {Group(0, 3, true, 0, 2.5, RawJson::array({Note(65, 2.5, 1, 0.5, 0)}))})}));
    // The integer 2 is deliberate: the other segment has a decimal speed, and both have to end up
    // as the same kind of number in the groups.
    RawJson seg2 = Segment(2, "opponent",
                           RawJson::array({RawJson::array({Group(
                               0, 0, false, 0, 4, RawJson::array({Note(67, 4, 0.5, 0.5, 0)}))})}));
    return Chart(RawJson::array({seg1, seg2}));
  }

 private:
  bool compact_;
};

// Turns a record into text, so that one EXPECT_EQ compares whole charts and a failure prints both.
// Streams show six significant digits by default, so floats that differ further down look equal
// here. The two flags appear only when set, as D and P. A field left out of this text is not
// compared by the tests that rely on it.
std::string Describe(const ChartData& c) {
  std::ostringstream o;
  o << c.songId << "|" << c.songName << "|" << c.singer << "|bpm " << c.bpm << "|off "
    << c.speedOffset << "|min " << c.minLength << "|max " << c.maxLength << "|n " << c.noteCount
    << "|stars " << c.scoreStar1 << "," << c.scoreStar2 << "," << c.scoreStar3 << "|counts "
    << c.quarterCount << "," << c.halfCount << "," << c.fullCount << "\n";
  auto note = [&](const NoteRecord& n) {
    o << "    note " << n.noteId << " t" << n.startTime << " v" << n.volume << " l" << n.length
      << " o" << n.offsetTime << " s" << n.subSizeY << (n.isDispatched ? " D" : "")
      << (n.isPlayed ? " P" : "") << "\n";
  };
  for (const auto& s : c.segments) {
    o << "seg " << s.startTime << "-" << s.endTime << " speed " << s.speed << " off "
      << s.offsetTime << " name " << s.segmentName.Dump() << "\n";
    for (const auto& row : s.notes) {
      o << " row\n";
      for (const auto& g : row) {
        o << "  group num " << g.num << " lane " << g.noteId << " hit " << g.mustHitSection
          << " len " << g.length << " size " << g.sizeY << " t " << g.startTime << " speed "
          << g.speed << "\n";
        for (const auto& n : g.notes) note(n);
        o << "   extra\n";
        for (const auto& n : g.extraNotes) note(n);
      }
    }
  }
  return o.str();
}

TEST(ChartData, CompactAndLongKeysLoadToIdenticalRecords) {
  std::string longText = ChartWriter(false).Sample().dump();
  std::string compactText = ChartWriter(true).Sample().dump();
  // If K() stopped shortening keys, both texts would be the same and the comparison below would
  // prove nothing.
  ASSERT_NE(longText, compactText);
  ChartData a = ChartData::FromText("song", longText);
  ChartData b = ChartData::FromText("song", compactText);
  // Equality alone would also hold if both loads failed alike, so the checks that follow pin one
  // record to the values Sample() wrote.
  EXPECT_EQ(Describe(a), Describe(b));

  EXPECT_EQ(a.songId, "song");
  EXPECT_EQ(a.songName, "Song");
  EXPECT_EQ(a.singer, "Singer");
  EXPECT_EQ(a.bpm, 120);
  EXPECT_EQ(a.minLength, 2);
  EXPECT_EQ(a.maxLength, 4);
  EXPECT_EQ(a.speedOffset, 0.5f);
  EXPECT_EQ(a.noteCount, 4);
  EXPECT_EQ(a.scoreStar3, 15);
  ASSERT_EQ(a.segments.size(), 2u);
  const ChartSegment& s1 = a.segments[0];
  EXPECT_EQ(s1.endTime, 10);
  EXPECT_EQ(s1.offsetTime, 1);
  EXPECT_EQ(s1.segmentName.String(), "player intro");
  ASSERT_EQ(s1.notes.size(), 2u);
  ASSERT_EQ(s1.notes[0].size(), 2u);
  const NoteGroup& g = s1.notes[0][0];
  EXPECT_EQ(g.noteId, 1);
  EXPECT_TRUE(g.mustHitSection);
  EXPECT_EQ(g.startTime, 1.25f);
  EXPECT_EQ(g.sizeY, 0.5f);
  EXPECT_EQ(g.speed, 1.5f);  // from the segment
  ASSERT_EQ(g.notes.size(), 1u);
  EXPECT_EQ(g.notes[0].noteId, 60);
  // EXPECT_EQ is exact, so the f suffix matters: 0.8 as a float and 0.8 as a double are different
  // numbers, while 0.5 is the same in both.
  EXPECT_EQ(g.notes[0].volume, 0.8f);
  ASSERT_EQ(g.extraNotes.size(), 1u);
  EXPECT_EQ(g.extraNotes[0].offsetTime, 2);
  EXPECT_EQ(g.extraNotes[0].subSizeY, 0.5f);
  EXPECT_FALSE(g.extraNotes[0].isDispatched);
  EXPECT_EQ(s1.notes[0][1].num, 1);
  EXPECT_EQ(s1.notes[0][1].length, 1.5f);
  // An integer speed is read as a decimal.
  EXPECT_EQ(a.segments[1].notes[0][0].speed, 2.0f);
}

// The same list, with offset 7, serves as both the notes and the extra notes, so the differing
// results 0 and 7 can come only from which list the loader was reading.
TEST(ChartData, OffsetTimeIsReadForExtraNotesOnly) {
  ChartWriter w(false);
  RawJson notes = RawJson::array({w.Note(1, 0, 1, 1, 0, 7)});
  RawJson chart = w.Chart(RawJson::array({w.Segment(
      1, "s", RawJson::array({RawJson::array({w.Group(0, 0, true, 0, 0, notes, notes)})}))}));
  ChartData c = ChartData::FromText("x", chart.dump());
  ASSERT_EQ(c.segments.size(), 1u);
  EXPECT_EQ(c.segments[0].notes[0][0].notes[0].offsetTime, 0);
  EXPECT_EQ(c.segments[0].notes[0][0].extraNotes[0].offsetTime, 7);
}

struct StarCase {
  const char* name;
  const char* members;
  int s1, s2, s3;
};

class ChartStars : public ::testing::TestWithParam<StarCase> {};

// The first threshold decides for all three. When it is missing or null, the defaults 10, 20 and
// 1000 replace the whole set, even if the text gives 50 and 90 for the others. When it is present,
// later ones that are missing read as 0, so a lone 5 gives 5, 0, 0.
TEST_P(ChartStars, DefaultsApplyWhenTheFirstThresholdIsMissing) {
  ChartData c = ChartData::FromText("x", std::string("{") + GetParam().members + "}");
  EXPECT_EQ(c.scoreStar1, GetParam().s1);
  EXPECT_EQ(c.scoreStar2, GetParam().s2);
  EXPECT_EQ(c.scoreStar3, GetParam().s3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChartStars,
    ::testing::Values(
        StarCase{"missing_first", R"("score_star_2":50,"score_star_3":90)", 10, 20, 1000},
        StarCase{"null_first", R"("score_star_1":null,"score_star_2":50)", 10, 20, 1000},
        StarCase{"none", "", 10, 20, 1000}, StarCase{"first_only", R"("score_star_1":5)", 5, 0, 0},
        StarCase{"all", R"("score_star_1":5,"score_star_2":6,"score_star_3":7)", 5, 6, 7}),
    [](const auto& info) { return std::string(info.param.name); });

struct CountCase {
  const char* numNote;
  int noteCount, quarter, half, full;
};

class ChartCounts : public ::testing::TestWithParam<CountCase> {};

// "e1" is the compact num_note. For 7 notes a quarter is 7/4 = 1 and a half is 7/2 = 3, both
// rounded down. The count is made whole first, so 7.9 behaves as 7, and a negative count becomes 0
// before the shares are taken.
TEST_P(ChartCounts, StarCountsAreFloorsOfTheNoteCount) {
  ChartData c = ChartData::FromText("x", std::string("{\"e1\":") + GetParam().numNote + "}");
  EXPECT_EQ(c.noteCount, GetParam().noteCount);
  EXPECT_EQ(c.quarterCount, GetParam().quarter);
  EXPECT_EQ(c.halfCount, GetParam().half);
  EXPECT_EQ(c.fullCount, GetParam().full);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChartCounts,
                         ::testing::Values(CountCase{"7", 7, 1, 3, 7}, CountCase{"0", 0, 0, 0, 0},
                                           CountCase{"4", 4, 1, 2, 4}, CountCase{"7.9", 7, 1, 3, 7},
                                           CountCase{"-3", 0, 0, 0, 0}));

struct BpmCase {
  const char* member;
  int bpm;
};

class ChartBpm : public ::testing::TestWithParam<BpmCase> {};

// Zero stands for no beat, and missing, null, zero and negative values all collapse to it. A
// fraction is cut rather than rounded, so 99.9 gives 99, and a number written as text is still
// accepted.
TEST_P(ChartBpm, MissingOrNotAboveZeroMeansNoBeat) {
  ChartData c = ChartData::FromText("x", std::string("{") + GetParam().member + "}");
  EXPECT_EQ(c.bpm, GetParam().bpm);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChartBpm,
                         ::testing::Values(BpmCase{"", 0}, BpmCase{R"("bpm":0)", 0},
                                           BpmCase{R"("bpm":-90)", 0}, BpmCase{R"("bpm":null)", 0},
                                           BpmCase{R"("bpm":120)", 120},
                                           BpmCase{R"("bpm":99.9)", 99},
                                           BpmCase{R"("bpm":"140")", 140}));

// The group holds one empty note object, which is enough to keep it from being dropped as a group
// without notes. A null extra_notes reads as an empty list and does not stop the load.
TEST(ChartData, MissingValuesReadAsZeroAndFalse) {
  ChartData c =
      ChartData::FromText("x", R"({"track_1":[{"notes":[[{"notes":[{}],"extra_notes":null}]]}]})");
  ASSERT_EQ(c.segments.size(), 1u);
  const NoteGroup& g = c.segments[0].notes[0][0];
  EXPECT_EQ(g.num, 0);
  EXPECT_EQ(g.noteId, 0);
  EXPECT_FALSE(g.mustHitSection);
  EXPECT_EQ(g.length, 0);
  EXPECT_EQ(g.speed, 0);
  EXPECT_TRUE(g.extraNotes.empty());
  EXPECT_EQ(g.notes[0].volume, 0);
  EXPECT_EQ(c.songName, "");
  EXPECT_EQ(c.minLength, 0);
}

// Dropping works from the inside out: a row whose groups are all dropped counts as an empty row,
// and a segment left without rows counts as an empty segment.
TEST(ChartData, EmptyRowsSegmentsAndGroupsWithoutNotesAreDroppedWithLogLines) {
  ChartWriter w(false);
  RawJson ok = w.Group(0, 0, true, 0, 1, RawJson::array({w.Note(1, 1, 1, 1, 0)}));
  RawJson noNotes = w.Group(0, 1, true, 0, 2, RawJson::array());
  RawJson missingNotes = ok;
  missingNotes.erase("notes");
  RawJson track = RawJson::array({
      w.Segment(1, "empty", RawJson::array()),
      w.Segment(1, "rows",
                RawJson::array({RawJson::array(), RawJson::array({noNotes, ok, missingNotes}),
                                RawJson::array({noNotes})})),
      w.Segment(1, "no rows key", RawJson()),
  });
  // Segment() wrote a null under this key; erasing it makes the key truly absent, which is the
  // case wanted here.
  track[2].erase("notes");
  vktest::LogCapture log;
  ChartData c = ChartData::FromText("x", w.Chart(track).dump());
  ASSERT_EQ(c.segments.size(), 1u);
  EXPECT_EQ(c.segments[0].segmentName.String(), "rows");
  ASSERT_EQ(c.segments[0].notes.size(), 1u);
  ASSERT_EQ(c.segments[0].notes[0].size(), 1u);
  EXPECT_EQ(c.segments[0].notes[0][0].startTime, 1.0f);
  // Three skips: noNotes in the second row, missingNotes beside it, and noNotes again in the third
  // row.
  EXPECT_EQ(log.Count("without notes is skipped"), 3);
  // One row was empty in the text; the other became empty when its single group was skipped.
  EXPECT_EQ(log.Count("empty row"), 2);
  EXPECT_EQ(log.Count("empty segment"), 2);
}

// Members read before the cut survive, and a segment counts only once it has been read to its end.
// The song name and tempo are expected in all cases because they stand before the track in the
// dumped text.
TEST(ChartData, TruncatedTextKeepsTheSegmentsReadBeforeTheCut) {
  std::string text = ChartWriter(false).Sample().dump();
  std::size_t second = text.find("\"opponent\"");
  ASSERT_NE(second, std::string::npos);
  struct Cut {
    std::size_t at;
    std::size_t segments;
  };
  std::size_t trackStart = text.find("\"track_1\"");
  // The first cut falls inside the second segment. The second removes just the last three
  // characters, "}]}", which include that segment's own closing brace, so it is lost as well. The
  // third falls inside the first segment and the fourth before the track key, so both leave no
  // segments.
  for (Cut cut : {Cut{second + 20, 1}, Cut{text.size() - 3, 1}, Cut{trackStart + 15, 0},
                  Cut{trackStart - 4, 0}}) {
    vktest::LogCapture log;
    ChartData c = ChartData::FromText("x", text.substr(0, cut.at));
    EXPECT_EQ(c.segments.size(), cut.segments) << "cut at " << cut.at;
    EXPECT_EQ(c.songName, "Song");
    EXPECT_EQ(c.bpm, 120);
    EXPECT_TRUE(log.Contains("JSON parse error"));
    EXPECT_TRUE(log.Contains("damaged"));
    // The name of the half-read segment must not show up anywhere in the record either.
    EXPECT_EQ(Describe(c).find("opponent"), std::string::npos);
  }
}

struct MalformedCase {
  const char* name;
  // Edits a good chart in place, so each case differs from a loadable one by a single wrong value.
  std::function<void(RawJson&)> spoil;
  std::size_t segments;
};

class ChartMalformed : public ::testing::TestWithParam<MalformedCase> {};

// Loading ends at the first value of the wrong kind, and segments finished before it are kept. A
// fault in the second segment therefore leaves 1, while a fault in the first leaves 0, although
// the second segment is sound and the first row of the broken one had no fault.
TEST_P(ChartMalformed, WrongKindStopsLoadingAndKeepsWhatWasRead) {
  RawJson chart = ChartWriter(false).Sample();
  GetParam().spoil(chart);
  vktest::LogCapture log;
  ChartData c = ChartData::FromText("x", chart.dump());
  EXPECT_EQ(c.segments.size(), GetParam().segments);
  EXPECT_TRUE(log.Contains("loading stopped"));
  EXPECT_EQ(c.songName, "Song");
}

// The last case is a number, but 1e12 does not fit an int, and it has to stop the load just like a
// text would.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartMalformed,
    ::testing::Values(
        MalformedCase{"note_time_not_a_number",
                      [](RawJson& c) { c["track_1"][1]["notes"][0][0]["start_time"] = "soon"; }, 1},
        MalformedCase{"row_not_a_list", [](RawJson& c) { c["track_1"][1]["notes"][0] = 5; }, 1},
        MalformedCase{"note_not_an_object",
                      [](RawJson& c) { c["track_1"][0]["notes"][1][0]["notes"][0] = true; }, 0},
        MalformedCase{"track_not_a_list",
                      [](RawJson& c) {
                        // Braces around a key and value pair build the object {"a":1}, not a list,
                        // which is what makes the track the wrong kind.
                        c["track_1"] = {{"a", 1}};
                      },
                      0},
        MalformedCase{"lane_out_of_int_range",
                      [](RawJson& c) { c["track_1"][1]["notes"][0][0]["note_id"] = 1e12; }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChartData, NotAnObjectGivesAnEmptyRecord) {
  vktest::LogCapture log;
  ChartData c = ChartData::FromText("x", "[1,2,3]");
  EXPECT_TRUE(c.segments.empty());
  EXPECT_EQ(c.noteCount, 0);
  EXPECT_TRUE(log.Contains("loading stopped"));
}

// Gives each test its own content and data directories. The paths are global state, so they are
// saved first and restored in TearDown; otherwise later tests would look inside directories that
// no longer exist.
class ChartLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    oldContent = engine::Paths::ContentPath();
    oldData = engine::Paths::PersistentDataPath();
    engine::Paths::SetContentPath(content.path());
    engine::Paths::SetPersistentDataPath(data.path());
    // The tests place shipped charts under Level, so the directory is made before any of them
    // writes there.
    engine::Paths::EnsureDirectory(content.path() + "/Level");
  }
  void TearDown() override {
    engine::Paths::SetContentPath(oldContent);
    engine::Paths::SetPersistentDataPath(oldData);
  }
  // The title is pasted in without escaping, so it must not hold quotes or backslashes.
  static std::string Named(const char* title) {
    return std::string(R"({"songName":")") + title + R"(","bpm":100})";
  }
  vktest::TempDir content, data;
  std::string oldContent, oldData;
};

// The data directory is asked first and Level inside the content directory second. The two files
// differ only in title, so the loaded title tells which one was read.
TEST_F(ChartLookup, CachedChartWinsOverTheShippedOne) {
  ASSERT_TRUE(engine::AtomicFile::Write(content.path() + "/Level/abc-hard.json", Named("shipped")));
  ASSERT_TRUE(engine::AtomicFile::Write(data.path() + "/abc-hard.json", Named("cached")));
  vktest::LogCapture log;
  ChartData cached("abc", "abc-hard");
  EXPECT_EQ(cached.songName, "cached");
  EXPECT_EQ(cached.songId, "abc");
  EXPECT_TRUE(log.Contains("Load file name abc-hard"));
  // With the cached file gone, the same name has to fall back to the shipped chart, which also
  // shows that nothing was remembered from the first load.
  std::filesystem::remove(data.path() + "/abc-hard.json");
  EXPECT_EQ(ChartData("abc", "abc-hard").songName, "shipped");
}

// A chart found in neither directory is not an exception: the record keeps its song id and is
// otherwise empty, and the log names the chart.
TEST_F(ChartLookup, MissingChartGivesAnEmptyRecord) {
  vktest::LogCapture log;
  ChartData c("abc", "nothing-here");
  EXPECT_EQ(c.songId, "abc");
  EXPECT_EQ(c.noteCount, 0);
  EXPECT_TRUE(c.segments.empty());
  EXPECT_TRUE(log.Contains("Chart not found: nothing-here"));
}

TEST_F(ChartLookup, UnsafeChartNamesAreRefusedBeforeAnyFileIsRead) {
  // A file the bad name would reach if it were used as a path.
  ASSERT_TRUE(engine::AtomicFile::Write(content.path() + "/secret.json", Named("leaked")));
  // The names cover a step to the parent, an absolute path, an empty name, a separator in the
  // middle and a leading dot. Where no chart would be found anyway, the log line is what tells a
  // refusal from a plain miss.
  for (const char* name : {"../secret", "/etc/passwd", "", "a/b", ".hidden"}) {
    vktest::LogCapture log;
    ChartData c("abc", name);
    EXPECT_EQ(c.songName, "") << name;
    EXPECT_TRUE(log.Contains("Refused chart name")) << name;
  }
}

TEST(NoteRecord, ConstructorOrderAndFlags) {
  // All six values differ, so two swapped parameters would be noticed. Volume comes before start
  // time here, while ChartWriter::Note takes them the other way round.
  NoteRecord n(5, 0.5f, 1.25f, 2.0f, 3, 0.75f);
  EXPECT_EQ(n.noteId, 5);
  EXPECT_EQ(n.volume, 0.5f);
  EXPECT_EQ(n.startTime, 1.25f);
  EXPECT_EQ(n.length, 2.0f);
  EXPECT_EQ(n.offsetTime, 3);
  EXPECT_EQ(n.subSizeY, 0.75f);
  EXPECT_FALSE(n.isDispatched);
  // Both flags are set first, because a fresh note already has them clear and ResetFlags would
  // have nothing to prove.
  n.isDispatched = n.isPlayed = true;
  n.ResetFlags();
  EXPECT_FALSE(n.isDispatched);
  EXPECT_FALSE(n.isPlayed);
}

}  // namespace

namespace {

// One segment of `groups` one-note groups, `step` seconds apart from `start`.
std::string ChartOf(int groups, double start, double step) {
  ChartWriter w(true);
  RawJson rows = RawJson::array();
  for (int i = 0; i < groups; ++i) {
    // Computed from the index rather than added up, so rounding does not build up over thousands
    // of groups. A step of 0 puts all groups at the same moment.
    const double t = start + i * step;
    rows.push_back(RawJson::array(
        {w.Group(0, i % 4, true, 0, t, RawJson::array({w.Note(60, t, 0.8, 0.25, 0)}))}));
  }
  RawJson chart = w.Chart(RawJson::array({w.Segment(1.0, "player", std::move(rows))}));
  // Replaces the fixed 4 from Chart() so that the stated count agrees with the notes really
  // present.
  chart[w.K("num_note")] = groups;
  return chart.dump();
}

struct LimitCase {
  const char* name;
  // A function rather than a string, so the large texts are built when their case runs and not
  // while the test list is being set up.
  std::function<std::string()> text;
  const char* says;
};

class ChartLimits : public ::testing::TestWithParam<LimitCase> {};

// Unlike a malformed chart, which keeps its finished segments, a chart over a limit keeps none.
// The third argument of FromText is the name shown in the message.
TEST_P(ChartLimits, ABeyondSaneChartIsRefusedWholeWithAClearMessage) {
  vktest::LogCapture log;
  ChartData c = ChartData::FromText("x", GetParam().text(), "big");
  EXPECT_TRUE(c.segments.empty());
  EXPECT_TRUE(log.Contains(std::string("Chart big: refused: ") + GetParam().says))
      << (log.lines().empty() ? "" : log.lines().back());
}

// Each chart is shaped to meet one particular limit. 10000 notes stay below the 20000 total but
// share one moment; 20001 notes at 0.1 s apart are only about ten a second; three notes 3600 s
// apart put the last one at 2 * 3600 = 7200 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartLimits,
    ::testing::Values(
        LimitCase{"all_at_one_moment", [] { return ChartOf(10000, 5, 0); },
                  "10000 notes within one second"},
        LimitCase{"too_many_notes",
                  [] { return ChartOf(GameConstants::chartMaxNotes + 1, 0, 0.1); },
                  "more than 20000 notes"},
        LimitCase{"hours_long", [] { return ChartOf(3, 0, 3600); }, "it lasts 7200 s"},
        LimitCase{"huge_text",
                  [] {
                    // One byte over the limit, and nothing but spaces, so the size message has to
                    // come even though there is no JSON to read.
                    return std::string(
                        static_cast<std::size_t>(GameConstants::chartMaxTextBytes) + 1, ' ');
                  },
                  "8388609 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// The spacing leaves about two notes a second of headroom below the density limit, so this guards
// against a limit that cuts in too early. Each group has its own row, hence 2000 rows.
TEST(ChartData, ABusyButPlayableChartIsNotRefused) {
  // The densest a player may meet, on a long song.
  ChartData c =
      ChartData::FromText("x", ChartOf(2000, 0, 1.0 / (GameConstants::chartMaxNotesPerSecond - 2)));
  ASSERT_EQ(c.segments.size(), 1u);
  EXPECT_EQ(c.segments[0].notes.size(), 2000u);
}

}  // namespace

struct DamagedCache {
  const char* name;
  const char* text;
};

// Takes the directories from ChartLookup and adds only the parameter interface; TestWithParam
// would bring in a second Test base.
class ChartCacheDamage : public ChartLookup, public ::testing::WithParamInterface<DamagedCache> {};

// A damaged cached file is renamed rather than deleted, and the same load goes on to the shipped
// copy, so the caller sees a playable chart straight away.
TEST_P(ChartCacheDamage, IsSetAsideAndTheShippedCopyPlays) {
  ASSERT_TRUE(engine::AtomicFile::Write(content.path() + "/Level/abc-hard.json", Named("shipped")));
  ASSERT_TRUE(engine::AtomicFile::Write(data.path() + "/abc-hard.json", GetParam().text));
  vktest::LogCapture log;
  EXPECT_EQ(ChartData("abc", "abc-hard").songName, "shipped");
  EXPECT_TRUE(log.Contains("set aside as"));
  EXPECT_FALSE(std::filesystem::exists(data.path() + "/abc-hard.json"));
  int aside = 0;
  // The test fixes only the start of the new name, since the ending is chosen by the loader;
  // exactly one such file may appear.
  for (auto& e : std::filesystem::directory_iterator(data.path()))
    if (e.path().filename().string().rfind("abc-hard.json.bad-", 0) == 0) ++aside;
  EXPECT_EQ(aside, 1);
  // The next load goes straight to the shipped copy.
  EXPECT_EQ(ChartData("abc", "abc-hard").songName, "shipped");
}

// The third text is well-formed JSON whose bpm is a list, so damage covers values of the wrong
// kind as well as text that cannot be parsed.
INSTANTIATE_TEST_SUITE_P(Cases, ChartCacheDamage,
                         ::testing::Values(DamagedCache{"empty", ""},
                                           DamagedCache{"cut_off", R"({"songName":"cach)"},
                                           DamagedCache{"wrong_kind", R"({"bpm":[1]})"},
                                           DamagedCache{"not_json", "\x89PNG\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The data directory also holds the game's own files, so a chart with one of those names must skip
// the cache and use Level. Both files carry a songName, so reading one by mistake would show. The
// capital spelling matters on file systems that ignore case, where CONFIG.json opens config.json.
TEST_F(ChartLookup, ASongNamedLikeTheGamesOwnFilesNeverReadsThem) {
  ASSERT_TRUE(engine::AtomicFile::Write(data.path() + "/config.json", R"({"songName":"secret"})"));
  ASSERT_TRUE(
      engine::AtomicFile::Write(data.path() + "/remote_config.json", R"({"songName":"secret"})"));
  ASSERT_TRUE(engine::AtomicFile::Write(content.path() + "/Level/config.json", Named("shipped")));
  for (const char* name : {"config", "remote_config", "CONFIG"}) {
    EXPECT_NE(ChartData("x", name).songName, "secret") << name;
  }
  EXPECT_EQ(ChartData("x", "config").songName, "shipped");
  // The game's file must also stay in place, not be renamed as a damaged chart.
  EXPECT_TRUE(std::filesystem::exists(data.path() + "/config.json"));
}

// The game's own charts are read straight into their records while they are parsed; the
// record must be the one the long way (tree and rules) gives. A member the streamed read
// does not know sends a text the long way, which ignores it.
namespace {
std::string TheLongWay(const std::string& text) {
  std::string t = text;
  // Puts an unknown member straight after the first brace. The inserted text ends in a comma, so
  // the object must already have a member, and the text must contain a brace because replace()
  // throws on npos.
  t.replace(t.find('{'), 1, R"({"not_a_chart_key":[],)");
  return t;
}
}  // namespace

TEST(ChartStream, ReadsPlainChartsAsTheLongWayDoes) {
  ChartWriter longKeys(false), compact(true);
  RawJson speedLast = compact.Sample();
  for (auto& seg : speedLast["g1"]) {
    // Copied before the erase, which destroys the member.
    RawJson speed = seg["speed"];
    seg.erase("speed");
    seg["speed"] = speed;  // after the rows that take it
  }
  // Without the first threshold the default stars apply, and the streamed read has to follow that
  // rule too.
  RawJson noStars = longKeys.Sample();
  noStars.erase("score_star_1");
  const std::pair<const char*, std::string> cases[] = {
      {"long keys", longKeys.Sample().dump()},
      {"compact keys", compact.Sample().dump(2)},
      {"segment speed after its rows", speedLast.dump()},
      {"no first star threshold", noStars.dump()},
      {"no track", R"({"songName":"A","bpm":60,"e1":3})"},
      {"sparse group",
       R"({"g1":[{"b1":2,"o1":[[{"f1":2,"o1":[{"h1":60}]},{"h1":3,"o1":[{"b1":1.5,"offset_time":4}]}]]}]})"},
  };
  for (const auto& [label, text] : cases) {
    ChartData streamed;
    // Read() gets no song id, so it is set by hand to match the "s" given to FromText; Describe
    // prints it.
    streamed.songId = "s";
    // The streamed read must accept the text itself; a refusal would leave nothing to compare.
    ASSERT_TRUE(chart_stream::Read(text, streamed)) << label;
    EXPECT_EQ(Describe(streamed), Describe(ChartData::FromText("s", TheLongWay(text)))) << label;
    // The ordinary entry point must agree as well, whichever of the two ways it takes.
    EXPECT_EQ(Describe(ChartData::FromText("s", text)), Describe(streamed)) << label;
  }
}

// Anything the long way reads by a rule of its own, or comments on, is left to it.
TEST(ChartStream, LeavesAnythingOutOfTheOrdinaryToTheLongWay) {
  const char* refused[] = {
      R"({"g1":[{"b1":0,"start_time":4,"o1":[[{"h1":1,"o1":[{"h1":60}]}]]}]})",  // twice
      R"({"bpm":"120"})",                                                        // numeric text
      R"({"songName":null})",                                                    // null
      R"({"songName":"Ba1"})",                    // a text holding a compact key
      R"({"g1":[{"o1":[[]]}]})",                  // an empty row, dropped with a log line
      R"({"g1":[{"o1":[[{"h1":1,"o1":[]}]]}]})",  // a group without notes
      R"({"e1":-2})",                             // a negative note count
      R"({"bpm":0})",                             // no beat, logged
      R"({"songName":"A","g1":[)",                // cut off
      R"({"zz":1})",                              // a key it does not know
      R"([1,2])",                                 // not an object
      R"({"a1":"x"} {})",                         // more after the chart
  };
  for (const char* text : refused) {
    ChartData out;
    // A marker that shows whether a refused read touched the record. The cut-off case reads a
    // songName before it fails, so results may reach the caller's record only after the whole text
    // was accepted.
    out.songName = "kept";
    EXPECT_FALSE(chart_stream::Read(text, out)) << text;
    EXPECT_EQ(out.songName, "kept") << text;
  }
}

// The loader reads compact keys where they are; whatever a file mixes, the record is
// the one its spelled-out text gives.
struct SpellingCase {
  const char* name;
  const char* text;
};

class ChartSpelling : public ::testing::TestWithParam<SpellingCase> {};

// Expand() replaces compact keys across the whole text, values included, so a title "Ba1 o1" has
// to load as "Bsinger notes" by the direct way too.
TEST_P(ChartSpelling, ReadsAsTheSpelledOutText) {
  const std::string text = GetParam().text;
  const std::string spelled = ChartKeyTable::Expand(text);
  // The spelled-out text must be stable under a second expansion, or it would be no fixed
  // reference. A text such as "b111" would break this: it becomes start_timnum_note1, whose e1
  // would be replaced again.
  ASSERT_EQ(ChartKeyTable::Expand(spelled), spelled);
  ChartData direct = ChartData::FromText("s", text);
  ChartData expanded = ChartData::FromText("s", spelled);
  EXPECT_EQ(Describe(direct), Describe(expanded));
  // Two empty records would also compare equal.
  EXPECT_FALSE(direct.segments.empty());
}

// One group with a note and an extra note, both start times of the group and its note taken from
// t. The argument must be a string literal, because it is joined to the raw strings around it.
#define VK_GROUP(t)                                                                               \
  R"({"p1":1,"h1":2,"f1":true,"n1":0.5,"k1":0.25,"b1":)" t R"(,"o1":[{"h1":60,"vol":0.8,"b1":)" t \
  R"(,"n1":0.25,"i1":0.5}],"l1":[{"h1":61,"b1":1,"offset_time":2}]})"
// Where both spellings occur in one object, position decides: "h1":1 followed by "note_id":3 gives
// lane 3, and in the reversed order the lane is 1. The same holds for the start times next to
// them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartSpelling,
    ::testing::Values(
        SpellingCase{
            "compact",
            R"({"songName":"A","a1":"B","bpm":90,"c1":1,"d1":2,"e1":1,"g1":[)"
            R"({"b1":0,"end_time":9,"speed":1,"offset_time":0,"segment_name":"x","o1":[[)" VK_GROUP(
                "1.5") R"(]]}]})"},
        SpellingCase{
            "mixed_in_one_object",
            R"({"songName":"A","singer":"B","bpm":90,"min_length":1,"d1":2,"num_note":1,"track_1":[)"
            R"({"start_time":0,"end_time":9,"speed":2,"segment_name":"x","notes":[[)"
            R"({"num":1,"h1":2,"mustHitSection":1,"length":0.5,"k1":0.25,"start_time":3,)"
            R"("notes":[{"note_id":60,"vol":0.8,"b1":3,"length":0.25,"i1":0.5}],"l1":[]})"
            R"(]]}]})"},
        // Texts change too: a title, a singer and a segment name holding compact keys.
        SpellingCase{"compact_keys_inside_texts",
                     R"({"songName":"Ba1 o1","a1":"k1 b1","bpm":"120","g1":[)"
                     R"({"b1":0,"end_time":9,"speed":1,"segment_name":"p1 e1","o1":[[)" VK_GROUP(
                         "2") R"(]]}]})"},
        SpellingCase{
            "segment_name_not_text",
            R"({"g1":[{"b1":0,"end_time":9,"segment_name":{"a1":["b1",1]},"o1":[[)" VK_GROUP(
                "2") R"(]]}]})"},
        // Both spellings in one object: the later member holds, as after a parse.
        SpellingCase{"both_spellings_later_wins",
                     R"({"g1":[{"b1":0,"start_time":4,"end_time":9,"o1":[[{"h1":1,"note_id":3,)"
                     R"("b1":2,"start_time":1.5,"o1":[{"h1":60,"note_id":62,"b1":1}]}]]}]})"},
        SpellingCase{"both_spellings_compact_last",
                     R"({"g1":[{"start_time":4,"b1":0,"end_time":9,"notes":[[{"note_id":3,"h1":1,)"
                     R"("start_time":1.5,"b1":2,"o1":[{"h1":60,"b1":1}]}]]}]})"},
        // Keys that hold a compact key are spelled out into names no chart uses.
        SpellingCase{
            "keys_holding_compact_keys",
            R"({"xa1":"no","b11":5,"g1":[{"b1":0,"end_time":9,"o1":[[{"h1":1,"b1":1,"zb1":9,)"
            R"("o1":[{"h1":60,"b1":1}]}]]}]})"}),
    [](const auto& info) { return std::string(info.param.name); });
#undef VK_GROUP
