#include "game/gameplay/ChartData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/core/GameConstants.h"
#include "game/gameplay/ChartKeyTable.h"
#include "game/gameplay/ChartSource.h"

namespace {

using engine::JsonView;

// A value of the wrong kind: loading stops there.
struct ChartFormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Beyond what a player can play or the game can hold: the chart is refused whole.
struct ChartLimitError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The most note groups that start within any one second.
int DensestSecond(std::vector<float> starts) {
  std::sort(starts.begin(), starts.end());
  int best = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    while (starts[first] <= starts[i] - 1.0f) ++first;
    best = std::max(best, static_cast<int>(i - first + 1));
  }
  return best;
}

[[noreturn]] void WrongKind(std::string_view key, JsonView v, const char* wanted) {
  // A container is named by its kind and size, not written out: it may be huge.
  std::string shown = v.IsObject()  ? "an object of " + std::to_string(v.Size()) + " members"
                      : v.IsArray() ? "a list of " + std::to_string(v.Size()) + " items"
                                    : v.Dump();
  if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
  throw ChartFormatError("\"" + std::string(key) + "\" should be " + wanted + ", found " + shown);
}

// Numbers may also come as numeric text; missing or null reads as 0.
double Number(JsonView obj, std::string_view key) {
  JsonView v = obj[key];
  if (v.IsNull()) return 0;
  if (v.IsNumber()) return v.Double();
  if (v.IsString()) {
    std::string s = v.String();
    double d = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (ec == std::errc() && end == s.data() + s.size()) return d;
  }
  WrongKind(key, v, "a number");
}

int Int(JsonView obj, std::string_view key) {
  // Every int is exact as a double; decimals are cut toward zero.
  double d = std::trunc(Number(obj, key));
  if (!(d >= -2147483648.0 && d <= 2147483647.0))
    WrongKind(key, obj[key], "a whole number in range");
  return static_cast<int>(d);
}

float Float(JsonView obj, std::string_view key) {
  float f = static_cast<float>(Number(obj, key));
  if (!std::isfinite(f)) WrongKind(key, obj[key], "a number in range");
  return f;
}

bool Bool(JsonView obj, std::string_view key) {
  JsonView v = obj[key];
  if (v.IsNull()) return false;
  if (v.IsBool()) return v.Bool();
  if (v.IsNumber()) return v.Double() != 0;
  if (v.IsString()) {
    std::string s = v.String();
    if (s == "true" || s == "True") return true;
    if (s == "false" || s == "False") return false;
  }
  WrongKind(key, v, "true or false");
}

std::string Text(JsonView obj, std::string_view key) {
  JsonView v = obj[key];
  if (v.IsNull()) return {};
  if (v.IsString()) return v.String();
  if (v.IsNumber() || v.IsBool()) return v.Dump();
  WrongKind(key, v, "text");
}

// Missing or null is an empty list.
engine::JsonReadable<JsonView>::ItemRange List(JsonView obj, std::string_view key) {
  JsonView v = obj[key];
  if (!v.IsNull() && !v.IsArray()) WrongKind(key, v, "a list");
  return v.Items();
}

void RequireObject(JsonView v, const char* what) {
  if (!v.IsObject()) WrongKind(what, v, "an object");
}

NoteRecord ReadNote(JsonView n, bool extra) {
  RequireObject(n, "note");
  return NoteRecord(Int(n, "note_id"), Float(n, "vol"), Float(n, "start_time"), Float(n, "length"),
                    extra ? Int(n, "offset_time") : 0, Float(n, "sub_size_y"));
}

}  // namespace

ChartData::ChartData(std::string songId_, const std::string& chartName) {
  songId = std::move(songId_);
  engine::Log::Info("Load file name " + chartName);
  std::optional<ChartSource::Text> text = ChartSource::Read(chartName);
  if (!text) return;
  if (Load(text->text, chartName) || !text->cached) return;
  // A damaged download must not keep a built-in song unplayable: set it aside
  // and play the shipped copy.
  ChartSource::SetAside(chartName);
  std::optional<std::string> shipped = ChartSource::ReadShipped(chartName);
  if (!shipped) return;
  ChartData fresh;
  fresh.songId = songId;
  fresh.Load(*shipped, chartName);
  *this = std::move(fresh);
}

ChartData ChartData::FromText(std::string songId, std::string_view text,
                              std::string_view chartName) {
  ChartData chart;
  chart.songId = std::move(songId);
  chart.Load(text, chartName);
  return chart;
}

bool ChartData::Load(std::string_view text, std::string_view chartName) {
  const std::string where = "Chart " + std::string(chartName) + ": ";
  segments.clear();
  const auto maxBytes = static_cast<std::size_t>(std::max(0, GameConstants::chartMaxTextBytes));
  if (text.size() > maxBytes) {
    engine::Log::Error(where + "refused: " + std::to_string(text.size()) + " bytes (at most " +
                       std::to_string(maxBytes) + ")");
    return false;
  }
  std::string parseError;
  int open = 0;
  engine::Json doc = engine::Json::ParsePrefix(ChartKeyTable::Expand(text), &parseError, &open);
  // With a cut-off text, the containers left open are the root and its last
  // member, element, ... ; of those only the root's finished values are kept.
  bool trackOpen = false;
  if (open >= 2 && doc.IsObject()) {
    auto members = doc.Members();
    std::string_view lastKey;
    for (auto [k, v] : members) lastKey = k;
    trackOpen = lastKey == "track_1";
  }
  try {
    if (!doc.IsObject()) {
      if (parseError.empty()) WrongKind("chart", doc.View(), "an object");
      engine::Log::Error(where + "nothing readable (" + parseError + ")");
      return false;
    }
    isLoaded = true;
    minLength = Int(doc.View(), "min_length");
    maxLength = Int(doc.View(), "max_length");
    songName = Text(doc.View(), "songName");
    singer = Text(doc.View(), "singer");
    noteCount = Int(doc.View(), "num_note");
    if (noteCount < 0) {
      engine::Log::Warning(where + "negative note count " + std::to_string(noteCount) +
                           " read as 0");
      noteCount = 0;
    }
    bpm = Int(doc.View(), "bpm");
    if (bpm <= 0) {
      if (bpm < 0 || doc.Has("bpm")) engine::Log::Warning(where + "no usable bpm; no beat");
      bpm = 0;
    }
    speedOffset = Float(doc.View(), "speed_offset");
    JsonView star1 = doc["score_star_1"];
    if (star1.IsNull()) {
      scoreStar1 = GameConstants::defaultStarScore1;
      scoreStar2 = GameConstants::defaultStarScore2;
      scoreStar3 = GameConstants::defaultStarScore3;
    } else {
      scoreStar1 = Int(doc.View(), "score_star_1");
      scoreStar2 = Int(doc.View(), "score_star_2");
      scoreStar3 = Int(doc.View(), "score_star_3");
    }
    quarterCount = static_cast<int>(std::floor(GameConstants::starFraction1 * noteCount));
    halfCount = static_cast<int>(std::floor(GameConstants::starFraction2 * noteCount));
    fullCount = static_cast<int>(std::floor(GameConstants::starFraction3 * noteCount));

    auto track = List(doc.View(), "track_1");
    std::size_t segmentTotal = track.size();
    if (trackOpen && segmentTotal > 0 && open >= 3) {
      engine::Log::Warning(where + "the last segment is cut off and is dropped");
      --segmentTotal;
    }
    std::size_t index = 0;
    int groupsLoaded = 0;
    for (JsonView seg : track) {
      if (index++ >= segmentTotal) break;
      RequireObject(seg, "segment");
      ChartSegment segment;
      segment.startTime = Int(seg, "start_time");
      segment.endTime = Int(seg, "end_time");
      segment.speed = Float(seg, "speed");
      segment.offsetTime = Int(seg, "offset_time");
      segment.segmentName = engine::Json(seg["segment_name"]);
      int rowIndex = 0;
      for (JsonView rowJson : List(seg, "notes")) {
        ++rowIndex;
        if (!rowJson.IsNull() && !rowJson.IsArray()) WrongKind("row", rowJson, "a list");
        NoteRow row;
        for (JsonView g : rowJson.Items()) {
          RequireObject(g, "note group");
          NoteGroup group;
          group.num = Int(g, "num");
          group.noteId = Int(g, "note_id");
          group.mustHitSection = Bool(g, "mustHitSection");
          group.length = Float(g, "length");
          group.sizeY = Float(g, "size_y");
          group.startTime = Float(g, "start_time");
          group.speed = segment.speed;
          for (JsonView n : List(g, "notes")) group.notes.push_back(ReadNote(n, false));
          for (JsonView n : List(g, "extra_notes")) group.extraNotes.push_back(ReadNote(n, true));
          if (group.notes.empty()) {
            engine::Log::Warning(where + "segment " + std::to_string(index) + " row " +
                                 std::to_string(rowIndex) +
                                 ": a note group without notes is skipped");
            continue;
          }
          row.push_back(std::move(group));
        }
        if (row.empty()) {
          engine::Log::Warning(where + "segment " + std::to_string(index) + ": empty row " +
                               std::to_string(rowIndex) + " dropped");
          continue;
        }
        groupsLoaded += static_cast<int>(row.size());
        if (groupsLoaded > GameConstants::chartMaxNotes)
          throw ChartLimitError("more than " + std::to_string(GameConstants::chartMaxNotes) +
                                " notes");
        segment.notes.push_back(std::move(row));
      }
      if (segment.notes.empty()) {
        engine::Log::Warning(where + "empty segment " + std::to_string(index) + " dropped");
        continue;
      }
      segments.push_back(std::move(segment));
    }
    CheckLimits();
    if (!parseError.empty()) {
      engine::Log::Error(where + "text is damaged; kept " + std::to_string(segments.size()) +
                         " segment(s) read before the fault");
      return false;
    }
    if (groupsLoaded != noteCount) {
      engine::Log::Warning(where + "\"num_note\" is " + std::to_string(noteCount) + " but " +
                           std::to_string(groupsLoaded) + " note groups were loaded");
    }
    return true;
  } catch (const ChartFormatError& e) {
    engine::Log::Error(where + e.what() + "; loading stopped, kept " +
                       std::to_string(segments.size()) + " segment(s)");
  } catch (const ChartLimitError& e) {
    segments.clear();
    engine::Log::Error(where + "refused: " + e.what() + "; the song cannot be played");
  } catch (const std::bad_alloc&) {
    segments.clear();
    engine::Log::Error(where + "refused: too large to load");
  }
  return false;
}

void ChartData::CheckLimits() const {
  std::vector<float> starts;
  float end = 0;
  for (const ChartSegment& segment : segments) {
    end = std::max(end, static_cast<float>(segment.endTime));
    for (const NoteRow& row : segment.notes)
      for (const NoteGroup& group : row) {
        starts.push_back(group.startTime);
        end = std::max(end, group.startTime + std::max(0.0f, group.length));
      }
  }
  if (end > GameConstants::chartMaxSeconds)
    throw ChartLimitError("it lasts " + std::to_string(static_cast<long long>(end)) +
                          " s (at most " +
                          std::to_string(static_cast<int>(GameConstants::chartMaxSeconds)) + " s)");
  const int densest = DensestSecond(std::move(starts));
  if (densest > GameConstants::chartMaxNotesPerSecond)
    throw ChartLimitError(std::to_string(densest) + " notes within one second (at most " +
                          std::to_string(GameConstants::chartMaxNotesPerSecond) + ")");
}
