#include "game/gameplay/ChartData.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/core/GameConstants.h"
#include "game/gameplay/ChartKeyTable.h"
#include "game/gameplay/ChartSource.h"
#include "game/gameplay/ChartStream.h"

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

// A text value as the file would read with its compact keys spelled out: the spelling
// applies to the whole text, string values included.
std::string Spelled(std::string_view text) {
  return text.find('1') == std::string_view::npos ? std::string(text) : ChartKeyTable::Expand(text);
}

// The long name of a member key: a compact key is read as its long key straight from the
// parsed text (no expanded copy of the text, no second tree). Any other key holding a
// compact key would be spelled out into a name no chart uses, so it names nothing.
std::string_view LongName(std::string_view key) {
  if (key.size() == 2 && key[1] == '1') {
    for (const auto& e : ChartKeyTable::Entries())
      if (key[0] == e.compact[0]) return e.longKey;
  }
  for (std::size_t i = 1; i < key.size(); ++i) {
    if (key[i] != '1') continue;
    for (const auto& e : ChartKeyTable::Entries())
      if (key[i - 1] == e.compact[0]) return {};
  }
  return key;
}

// One chart object's members by their long names, whichever spelling the file used;
// read in one pass. Of two members with one name the later one holds, as after a parse
// of the spelled-out text.
class Fields {
 public:
  explicit Fields(JsonView obj) {
    for (auto [key, value] : obj.Members()) {
      const std::string_view name = LongName(key);
      if (name.empty()) continue;
      if (Field* f = Find(name)) {
        f->value = value;
      } else if (count_ < kInline) {
        inline_[count_++] = {name, value};
      } else {
        overflow_.push_back({name, value});
      }
    }
  }
  JsonView operator[](std::string_view name) const {
    const Field* f = Find(name);
    return f ? f->value : JsonView();
  }
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

 private:
  struct Field {
    std::string_view name;
    JsonView value;
  };
  const Field* Find(std::string_view name) const {
    for (std::size_t i = 0; i < count_; ++i)
      if (inline_[i].name == name) return &inline_[i];
    for (const Field& f : overflow_)
      if (f.name == name) return &f;
    return nullptr;
  }
  Field* Find(std::string_view name) {
    return const_cast<Field*>(static_cast<const Fields&>(*this).Find(name));
  }
  // A chart object has a handful of members: no allocation for those.
  static constexpr std::size_t kInline = 12;
  std::array<Field, kInline> inline_;
  std::size_t count_ = 0;
  std::vector<Field> overflow_;
};

// Numbers may also come as numeric text; missing or null reads as 0.
double Number(const Fields& obj, std::string_view key) {
  JsonView v = obj[key];
  if (v.IsNull()) return 0;
  if (v.IsNumber()) return v.Double();
  if (v.IsString()) {
    std::string s = Spelled(v.String());
    double d = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (ec == std::errc() && end == s.data() + s.size()) return d;
  }
  WrongKind(key, v, "a number");
}

int Int(const Fields& obj, std::string_view key) {
  // Every int is exact as a double; decimals are cut toward zero.
  double d = std::trunc(Number(obj, key));
  if (!(d >= -2147483648.0 && d <= 2147483647.0))
    WrongKind(key, obj[key], "a whole number in range");
  return static_cast<int>(d);
}

float Float(const Fields& obj, std::string_view key) {
  float f = static_cast<float>(Number(obj, key));
  if (!std::isfinite(f)) WrongKind(key, obj[key], "a number in range");
  return f;
}

bool Bool(const Fields& obj, std::string_view key) {
  JsonView v = obj[key];
  if (v.IsNull()) return false;
  if (v.IsBool()) return v.Bool();
  if (v.IsNumber()) return v.Double() != 0;
  if (v.IsString()) {
    std::string s = Spelled(v.String());
    if (s == "true" || s == "True") return true;
    if (s == "false" || s == "False") return false;
  }
  WrongKind(key, v, "true or false");
}

std::string Text(const Fields& obj, std::string_view key) {
  JsonView v = obj[key];
  if (v.IsNull()) return {};
  if (v.IsString()) return Spelled(v.String());
  if (v.IsNumber() || v.IsBool()) return v.Dump();
  WrongKind(key, v, "text");
}

// A value kept as it is in the record, spelled out as the whole text would be.
engine::Json Raw(JsonView v) {
  if (v.IsString()) return engine::Json(Spelled(v.String()));
  if (v.IsArray() || v.IsObject()) {
    const std::string text = v.Dump();
    if (text.find('1') != std::string::npos) return engine::Json::Parse(Spelled(text));
  }
  return engine::Json(v);
}

// Missing or null is an empty list.
engine::JsonReadable<JsonView>::ItemRange List(const Fields& obj, std::string_view key) {
  JsonView v = obj[key];
  if (!v.IsNull() && !v.IsArray()) WrongKind(key, v, "a list");
  return v.Items();
}

void RequireObject(JsonView v, const char* what) {
  if (!v.IsObject()) WrongKind(what, v, "an object");
}

NoteRecord ReadNote(JsonView json, bool extra) {
  RequireObject(json, "note");
  const Fields n(json);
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
  // The game's own charts are read straight into their records; anything out of the
  // ordinary is read the long way below, which knows every rule and every message.
  ChartData streamed;
  streamed.songId = songId;
  if (chart_stream::Read(text, streamed)) {
    bool withinLimits = true;
    try {
      streamed.CheckLimits();
    } catch (const ChartLimitError&) {
      withinLimits = false;  // refused below, with its message
    }
    if (withinLimits) {
      *this = std::move(streamed);
      int groups = 0;
      for (const ChartSegment& segment : segments)
        for (const NoteRow& row : segment.notes) groups += static_cast<int>(row.size());
      if (groups != noteCount) {
        engine::Log::Warning(where + "\"num_note\" is " + std::to_string(noteCount) + " but " +
                             std::to_string(groups) + " note groups were loaded");
      }
      return true;
    }
  }
  std::string parseError;
  int open = 0;
  engine::Json doc = engine::Json::ParsePrefix(text, &parseError, &open);
  // With a cut-off text, the containers left open are the root and its last
  // member, element, ... ; of those only the root's finished values are kept.
  bool trackOpen = false;
  if (open >= 2 && doc.IsObject()) {
    auto members = doc.Members();
    std::string_view lastKey;
    for (auto [k, v] : members) lastKey = k;
    trackOpen = LongName(lastKey) == "track_1";
  }
  try {
    if (!doc.IsObject()) {
      if (parseError.empty()) WrongKind("chart", doc.View(), "an object");
      engine::Log::Error(where + "nothing readable (" + parseError + ")");
      return false;
    }
    isLoaded = true;
    const Fields top(doc.View());
    minLength = Int(top, "min_length");
    maxLength = Int(top, "max_length");
    songName = Text(top, "songName");
    singer = Text(top, "singer");
    noteCount = Int(top, "num_note");
    if (noteCount < 0) {
      engine::Log::Warning(where + "negative note count " + std::to_string(noteCount) +
                           " read as 0");
      noteCount = 0;
    }
    bpm = Int(top, "bpm");
    if (bpm <= 0) {
      if (bpm < 0 || top.Has("bpm")) engine::Log::Warning(where + "no usable bpm; no beat");
      bpm = 0;
    }
    speedOffset = Float(top, "speed_offset");
    JsonView star1 = top["score_star_1"];
    if (star1.IsNull()) {
      scoreStar1 = GameConstants::defaultStarScore1;
      scoreStar2 = GameConstants::defaultStarScore2;
      scoreStar3 = GameConstants::defaultStarScore3;
    } else {
      scoreStar1 = Int(top, "score_star_1");
      scoreStar2 = Int(top, "score_star_2");
      scoreStar3 = Int(top, "score_star_3");
    }
    quarterCount = static_cast<int>(std::floor(GameConstants::starFraction1 * noteCount));
    halfCount = static_cast<int>(std::floor(GameConstants::starFraction2 * noteCount));
    fullCount = static_cast<int>(std::floor(GameConstants::starFraction3 * noteCount));

    auto track = List(top, "track_1");
    std::size_t segmentTotal = track.size();
    if (trackOpen && segmentTotal > 0 && open >= 3) {
      engine::Log::Warning(where + "the last segment is cut off and is dropped");
      --segmentTotal;
    }
    std::size_t index = 0;
    int groupsLoaded = 0;
    for (JsonView segJson : track) {
      if (index++ >= segmentTotal) break;
      RequireObject(segJson, "segment");
      const Fields seg(segJson);
      ChartSegment segment;
      segment.startTime = Int(seg, "start_time");
      segment.endTime = Int(seg, "end_time");
      segment.speed = Float(seg, "speed");
      segment.offsetTime = Int(seg, "offset_time");
      segment.segmentName = Raw(seg["segment_name"]);
      int rowIndex = 0;
      for (JsonView rowJson : List(seg, "notes")) {
        ++rowIndex;
        if (!rowJson.IsNull() && !rowJson.IsArray()) WrongKind("row", rowJson, "a list");
        NoteRow row;
        for (JsonView groupJson : rowJson.Items()) {
          RequireObject(groupJson, "note group");
          const Fields g(groupJson);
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
