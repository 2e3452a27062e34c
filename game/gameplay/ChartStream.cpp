/*
 * Reads chart text in one pass of nlohmann's SAX parser, straight into ChartData records with no
 * JSON tree in between. Reader is a state machine: level_ tells which container is open and key_
 * which member the next value belongs to. Finished records are passed outward, note to group to
 * row to segment to chart. A handler that returns false ends the parse; Read then leaves its
 * output untouched and ChartData::Load parses the text again the long way, so both readers must
 * keep the same rules.
 */
#include "game/gameplay/ChartStream.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/GameConstants.h"
#include "game/gameplay/ChartData.h"

namespace chart_stream {
namespace {

// Every member the reader knows, each one bit of its object's "seen" mask.
enum Key : int {
  // Not a bit number: key() turns it away before shifting by it. The real keys run from 0 to 30
  // and so fit a 64-bit mask.
  kUnknown = -1,
  // top
  kSongName,
  kSinger,
  kBpm,
  kSpeedOffset,
  kMinLength,
  kMaxLength,
  kNumNote,
  kStar1,
  kStar2,
  kStar3,
  kTrack,
  // segment
  kSegStart,
  kSegEnd,
  kSegOffset,
  kSegSpeed,
  kSegName,
  kSegRows,
  // group
  kNum,
  kLane,
  kMustHit,
  kGroupLength,
  kSizeY,
  kGroupStart,
  kGroupNotes,
  kExtraNotes,
  // note
  kNoteId,
  kVol,
  kNoteStart,
  kNoteLength,
  kNoteOffset,
  kSubSizeY,
};

// The innermost open container, listed from the outside in. Top also covers the time before the
// root opens, and Done follows its end.
enum class Level { Top, Track, Segment, Rows, Row, Group, Notes, Note, Done };

// An empty compact spelling means the member has a long name only.
struct Name {
  std::string_view compact, longKey;
  Key key;
};

constexpr Name kTop[] = {{"", "songName", kSongName},
                         {"a1", "singer", kSinger},
                         {"", "bpm", kBpm},
                         {"", "speed_offset", kSpeedOffset},
                         {"c1", "min_length", kMinLength},
                         {"d1", "max_length", kMaxLength},
                         {"e1", "num_note", kNumNote},
                         {"", "score_star_1", kStar1},
                         {"", "score_star_2", kStar2},
                         {"", "score_star_3", kStar3},
                         {"g1", "track_1", kTrack}};
// One spelling can mean different keys at different levels: "notes" is the list of rows here but
// the list of notes in a group, and "start_time" is a whole number here but a decimal in groups
// and notes.
constexpr Name kSegment[] = {{"b1", "start_time", kSegStart}, {"", "end_time", kSegEnd},
                             {"", "offset_time", kSegOffset}, {"", "speed", kSegSpeed},
                             {"", "segment_name", kSegName},  {"o1", "notes", kSegRows}};
constexpr Name kGroup[] = {{"p1", "num", kNum},
                           {"h1", "note_id", kLane},
                           {"f1", "mustHitSection", kMustHit},
                           {"n1", "length", kGroupLength},
                           {"k1", "size_y", kSizeY},
                           {"b1", "start_time", kGroupStart},
                           {"o1", "notes", kGroupNotes},
                           {"l1", "extra_notes", kExtraNotes}};
constexpr Name kNote[] = {{"h1", "note_id", kNoteId},       {"", "vol", kVol},
                          {"b1", "start_time", kNoteStart}, {"n1", "length", kNoteLength},
                          {"", "offset_time", kNoteOffset}, {"i1", "sub_size_y", kSubSizeY}};

template <size_t N>
Key Find(const Name (&names)[N], std::string_view key) {
  // Without the test for an empty compact name, a member called "" would match songName, the first
  // entry of kTop.
  for (const Name& n : names)
    if (key == n.longKey || (!n.compact.empty() && key == n.compact)) return n.key;
  return kUnknown;
}

using Raw = nlohmann::ordered_json;

// Gives up (returns false) at the first thing the long way would read differently or
// comment on; the parse stops there.
class Reader {
 public:
  using number_integer_t = Raw::number_integer_t;
  using number_unsigned_t = Raw::number_unsigned_t;
  using number_float_t = Raw::number_float_t;
  using string_t = Raw::string_t;
  using binary_t = Raw::binary_t;

  explicit Reader(ChartData& out) : out_(out) {}
  bool finished() const { return level_ == Level::Done; }

  // The long way reads null as 0, false, empty text or an empty list, depending on the member.
  bool null() { return false; }
  bool boolean(bool v) {
    if (key_ != kMustHit) return false;
    group_.mustHitSection = v;
    return true;
  }
  // All numbers pass through double, which holds every int exactly, so 3 and 3.0 give the same
  // result.
  bool number_integer(number_integer_t v) { return Number(static_cast<double>(v)); }
  bool number_unsigned(number_unsigned_t v) { return Number(static_cast<double>(v)); }
  bool number_float(number_float_t v, const string_t&) { return Number(v); }
  bool string(string_t& v) {
    // Texts are spelled out with the keys in the long way: only plain ones here.
    if (v.find('1') != string_t::npos) return false;
    switch (key_) {
      case kSongName:
        out_.songName = std::move(v);
        return true;
      case kSinger:
        out_.singer = std::move(v);
        return true;
      case kSegName:
        segment_.segmentName = engine::Json(std::move(v));
        return true;
      // Numeric text, such as "240" for bpm, is valid in a chart but is left to the long way.
      default:
        return false;
    }
  }
  bool binary(binary_t&) { return false; }
  bool start_object(std::size_t) {
    switch (level_) {
      case Level::Top:
        // Level stays Top inside the root, so this flag is what stops an object given as a
        // member's value, as in {"bpm": {}}, from being taken for a second root.
        if (started_) return false;
        started_ = true;
        return Open(Level::Top);
      case Level::Track:
        segment_ = ChartSegment();
        return Open(Level::Segment);
      case Level::Row:
        group_ = NoteGroup();
        return Open(Level::Group);
      case Level::Notes:
        note_ = {};
        return Open(Level::Note);
      default:
        return false;
    }
  }
  bool key(string_t& k) {
    switch (level_) {
      case Level::Top:
        key_ = Find(kTop, k);
        break;
      case Level::Segment:
        key_ = Find(kSegment, k);
        break;
      case Level::Group:
        key_ = Find(kGroup, k);
        break;
      case Level::Note:
        key_ = Find(kNote, k);
        break;
      default:
        return false;
    }
    if (key_ == kUnknown) return false;
    // A key given twice (in one spelling or both): the long way settles which holds.
    const uint64_t bit = uint64_t{1} << key_;
    if (seen_[depth_] & bit) return false;
    seen_[depth_] |= bit;
    return true;
  }
  bool end_object() {
    switch (level_) {
      case Level::Note: {
        // An offset_time on an ordinary note is replaced by 0, since the long way reads it for
        // extra notes only.
        const bool extra = noteList_ == kExtraNotes;
        NoteRecord n(note_.id, note_.vol, note_.start, note_.length, extra ? note_.offset : 0,
                     note_.subSizeY);
        (extra ? group_.extraNotes : group_.notes).push_back(n);
        return Close(Level::Notes, kUnknown);
      }
      case Level::Group:
        if (group_.notes.empty()) return false;  // dropped with a log line
        row_.push_back(std::move(group_));
        // Counted over the whole chart, not per row or segment. Exactly chartMaxNotes groups pass;
        // one more goes to the long way, which refuses the chart with a message.
        if (++groups_ > GameConstants::chartMaxNotes) return false;
        return Close(Level::Row, kUnknown);
      case Level::Segment:
        if (segment_.notes.empty()) return false;  // dropped with a log line
        // The speed is handed down when the segment ends because its "speed" member may come after
        // "notes" in the text.
        for (NoteRow& row : segment_.notes)
          for (NoteGroup& g : row) g.speed = segment_.speed;
        out_.segments.push_back(std::move(segment_));
        return Close(Level::Track, kUnknown);
      case Level::Top: {
        // The first star alone decides: without it all three defaults apply, even over a second or
        // third star that was given. With it, a missing second or third stays 0.
        if (!(seen_[0] & (uint64_t{1} << kStar1))) {
          out_.scoreStar1 = GameConstants::defaultStarScore1;
          out_.scoreStar2 = GameConstants::defaultStarScore2;
          out_.scoreStar3 = GameConstants::defaultStarScore3;
        }
        // Worked out at the end of the root, as num_note may come after the track. The product is
        // rounded down: a fraction of 0.5 and 7 notes would give 3.
        out_.quarterCount =
            static_cast<int>(std::floor(GameConstants::starFraction1 * out_.noteCount));
        out_.halfCount =
            static_cast<int>(std::floor(GameConstants::starFraction2 * out_.noteCount));
        out_.fullCount =
            static_cast<int>(std::floor(GameConstants::starFraction3 * out_.noteCount));
        --depth_;
        level_ = Level::Done;
        return true;
      }
      default:
        return false;
    }
  }
  bool start_array(std::size_t) {
    switch (level_) {
      case Level::Top:
        if (key_ != kTrack) return false;
        return Open(Level::Track);
      case Level::Segment:
        if (key_ != kSegRows) return false;
        return Open(Level::Rows);
      case Level::Rows:
        row_.clear();
        return Open(Level::Row);
      case Level::Group:
        if (key_ != kGroupNotes && key_ != kExtraNotes) return false;
        // Kept apart from key_, which the members of each note overwrite, so that end_object still
        // knows which list the note goes to.
        noteList_ = key_;
        return Open(Level::Notes);
      default:
        return false;
    }
  }
  bool end_array() {
    switch (level_) {
      // An empty track is accepted, as it is the long way: the chart counts as loaded and has no
      // segments.
      case Level::Track:
        return Close(Level::Top, kTrack);
      case Level::Rows:
        return Close(Level::Segment, kSegRows);
      case Level::Row:
        if (row_.empty()) return false;  // dropped with a log line
        segment_.notes.push_back(std::move(row_));
        // A moved-from vector has no promised content, so the row starts over from a fresh one.
        row_ = NoteRow();
        return Close(Level::Rows, kUnknown);
      // An empty list passes here, which suits extra notes; a group whose ordinary notes stay
      // empty is turned down when it ends.
      case Level::Notes:
        return Close(Level::Group, noteList_);
      default:
        return false;
    }
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) {
    return false;
  }

 private:
  struct Note {
    int id = 0;
    float vol = 0, start = 0, length = 0, subSizeY = 0;
    int offset = 0;
  };

  bool Open(Level next) {
    // Lists take a slot too: root 0, track 1, segment 2, rows 3, row 4, group 5, notes 6, note 7.
    // That fills kDepth exactly, so a further level of nesting needs a larger kDepth.
    if (++depth_ >= kDepth) return false;
    // Each container starts with no keys seen, so two notes in one list may both have "vol".
    seen_[depth_] = 0;
    level_ = next;
    key_ = kUnknown;
    return true;
  }
  // The outer container's seen mask is left as it was, so a key repeated after a nested list is
  // still noticed. Going back into a list, key must be kUnknown: with kVol left over, the 5 in
  // [{"vol": 1}, 5] would be written to note_.vol instead of ending the parse.
  bool Close(Level back, Key key) {
    --depth_;
    level_ = back;
    key_ = key;
    return true;
  }

  // The long way's whole numbers: cut toward zero, within an int.
  static bool Whole(double d, int& out) {
    // Cutting comes before the range test, so 2147483647.9 still fits as 2147483647. The negated
    // test also refuses NaN, and the cast below is undefined outside the range.
    d = std::trunc(d);
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) return false;
    out = static_cast<int>(d);
    return true;
  }
  static bool Decimal(double d, float& out) {
    out = static_cast<float>(d);
    // A value can be finite as a double and infinite as a float: 1e39 is refused here.
    return std::isfinite(out);
  }

  bool Number(double d) {
    switch (key_) {
      // A chart with no bpm at all does not get here; it keeps 0, meaning no beat, and needs no
      // log line.
      case kBpm:
        return Whole(d, out_.bpm) && out_.bpm > 0;  // otherwise logged
      case kSpeedOffset:
        return Decimal(d, out_.speedOffset);
      case kMinLength:
        return Whole(d, out_.minLength);
      case kMaxLength:
        return Whole(d, out_.maxLength);
      case kNumNote:
        return Whole(d, out_.noteCount) && out_.noteCount >= 0;
      case kStar1:
        return Whole(d, out_.scoreStar1);
      case kStar2:
        return Whole(d, out_.scoreStar2);
      case kStar3:
        return Whole(d, out_.scoreStar3);
      case kSegStart:
        return Whole(d, segment_.startTime);
      case kSegEnd:
        return Whole(d, segment_.endTime);
      case kSegOffset:
        return Whole(d, segment_.offsetTime);
      case kSegSpeed:
        return Decimal(d, segment_.speed);
      case kNum:
        return Whole(d, group_.num);
      case kLane:
        return Whole(d, group_.noteId);
      case kMustHit:
        group_.mustHitSection = d != 0;
        return true;
      case kGroupLength:
        return Decimal(d, group_.length);
      case kSizeY:
        return Decimal(d, group_.sizeY);
      case kGroupStart:
        return Decimal(d, group_.startTime);
      case kNoteId:
        return Whole(d, note_.id);
      case kVol:
        return Decimal(d, note_.vol);
      case kNoteStart:
        return Decimal(d, note_.start);
      case kNoteLength:
        return Decimal(d, note_.length);
      case kNoteOffset:
        return Whole(d, note_.offset);
      case kSubSizeY:
        return Decimal(d, note_.subSizeY);
      default:
        return false;
    }
  }

  static constexpr int kDepth = 8;
  ChartData& out_;
  Level level_ = Level::Top;
  bool started_ = false;
  // Index into seen_ of the open container; -1 until the root opens, so that the root gets slot 0.
  int depth_ = -1;
  uint64_t seen_[kDepth] = {};
  Key key_ = kUnknown;
  Key noteList_ = kUnknown;
  int groups_ = 0;
  // One working record per level is enough, since the parser finishes a container before it opens
  // the next one beside it.
  ChartSegment segment_;
  NoteRow row_;
  NoteGroup group_;
  Note note_;
};

}  // namespace

bool Read(std::string_view text, ChartData& out) {
  // Filled apart from out, so a parse that stops halfway leaves the caller's record unchanged.
  // songId is carried over because the text does not supply it.
  ChartData read;
  read.songId = out.songId;
  Reader reader(read);
  bool ok = false;
  try {
    ok = Raw::sax_parse(text.begin(), text.end(), &reader);
  } catch (const std::exception&) {
    return false;  // the long way names what went wrong
  }
  if (!ok || !reader.finished()) return false;
  // Length and notes per second are not checked here; ChartData::Load runs CheckLimits on the
  // result before taking it.
  read.isLoaded = true;
  out = std::move(read);
  return true;
}

}  // namespace chart_stream
