/*
 * Turns a text score into timed notes in two stages. ParseScore checks each statement and collects
 * settings, motifs and sections; Expand then walks the sections bar by bar and writes lead, bass,
 * chord and drum events in seconds. A bar is 8 eighths or 16 sixteenths throughout. Expand relies
 * on what the parser has checked, such as a known drum pattern, at least one chord and motif names
 * that exist.
 */
#include "tools/content/Score.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/content/Files.h"

namespace vkc {
namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Rounds towards minus infinity where plain division would round towards zero: -1 / 7 gives -1,
// not 0. The divisor must be positive.
int FloorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Degrees may lie outside 0..6 and wrap into other octaves. In minor, degree 9 is octave 1, step
// 2, so 12 + 3 = 15; degree -1 is octave -1, step 6, so -12 + 10 = -2.
int DegreeSemitones(int degree, bool minor) {
  int oct = FloorDiv(degree, 7);
  int d = degree - oct * 7;
  return oct * 12 + (minor ? kMinor[d] : kMajor[d]);
}

bool ParseIntStrict(const std::string& s, int* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0') return false;
  *out = static_cast<int>(v);
  return true;
}

// Sharps and flats of the same key share a number, and -1 marks an unknown name.
int PitchClass(const std::string& name) {
  static const std::map<std::string, int> kNames = {
      {"C", 0},  {"C#", 1}, {"Db", 1},  {"D", 2},   {"D#", 3}, {"Eb", 3},
      {"E", 4},  {"F", 5},  {"F#", 6},  {"Gb", 6},  {"G", 7},  {"G#", 8},
      {"Ab", 8}, {"A", 9},  {"A#", 10}, {"Bb", 10}, {"B", 11}};
  auto it = kNames.find(name);
  return it == kNames.end() ? -1 : it->second;
}

// Sixteenth-step drum patterns of one bar.
struct Pattern {
  // Each string needs 16 characters, because Expand indexes one per sixteenth. 'x' is a hit, 'o'
  // an open hat and '.' silence.
  const char* kick;
  const char* snare;
  const char* hat;
};

std::optional<Pattern> DrumPattern(const std::string& name) {
  if (name == "four") return Pattern{"x...x...x...x...", "....x.......x...", "..o...o...o...o."};
  if (name == "backbeat")
    return Pattern{"x......xx.x.....", "....x.......x...", "x.x.x.x.x.x.x.x."};
  if (name == "halftime")
    return Pattern{"x.........x.....", "........x.......", "x.x.x.x.x.x.x.x."};
  if (name == "breakbeat")
    return Pattern{"x.....x...x.....", "....x.......x..x", "xxxxxxxxxxxxxxxx"};
  return std::nullopt;
}

}  // namespace

int Motif::Eighths() const {
  int n = 0;
  for (const auto& s : steps) n += s.eighths;
  return n;
}

std::optional<Score> ParseScore(const std::string& text, std::string* error) {
  Score score;
  int lineNo = 0;
  auto fail = [&](const std::string& msg) -> std::optional<Score> {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + msg;
    return std::nullopt;
  };
  for (const std::string& raw : Split(text, '\n')) {
    ++lineNo;
    auto w = SplitWords(raw);
    if (w.empty() || w[0][0] == '#') continue;
    const std::string& cmd = w[0];
    if (cmd == "bpm") {
      if (w.size() != 2 || !ParseIntStrict(w[1], &score.bpm)) return fail("bpm N");
      if (score.bpm < 80 || score.bpm > 190) return fail("bpm must be 80..190");
    } else if (cmd == "key") {
      if (w.size() != 3 || PitchClass(w[1]) < 0 || (w[2] != "major" && w[2] != "minor"))
        return fail("key NOTE major|minor");
      score.tonicPc = PitchClass(w[1]);
      score.minor = w[2] == "minor";
    } else if (cmd == "chords") {
      // A second chords line replaces the first. Like the other settings, it applies to the whole
      // song wherever it stands, since nothing is expanded until the file is read.
      score.chords.clear();
      for (size_t i = 1; i < w.size(); ++i) {
        int d;
        if (!ParseIntStrict(w[i], &d) || d < 0 || d > 6) return fail("chord degrees are 0..6");
        score.chords.push_back(d);
      }
      if (score.chords.empty()) return fail("chords need at least one degree");
    } else if (cmd == "drums") {
      if (w.size() != 2 || !DrumPattern(w[1])) return fail("unknown drum pattern");
      score.drums = w[1];
    } else if (cmd == "bass") {
      if (w.size() != 2 || (w[1] != "root8" && w[1] != "pulse" && w[1] != "walk"))
        return fail("bass root8|pulse|walk");
      score.bass = w[1];
    } else if (cmd == "keys") {
      if (w.size() != 2 || (w[1] != "pad" && w[1] != "stab")) return fail("keys pad|stab");
      score.keys = w[1];
    } else if (cmd == "motif") {
      if (w.size() < 3) return fail("motif NAME steps...");
      Motif m;
      for (size_t i = 2; i < w.size(); ++i) {
        if (w[i] == "|") continue;
        Motif::Step step;
        std::string tok = w[i];
        size_t slash = tok.find('/');
        std::string head = tok.substr(0, slash);
        // A token without a slash keeps the default length, so "5" means the same as "5/2".
        if (slash != std::string::npos && !ParseIntStrict(tok.substr(slash + 1), &step.eighths))
          return fail("bad length in " + tok);
        if (step.eighths <= 0 || step.eighths > 16) return fail("length 1..16 eighths: " + tok);
        if (head == "r")
          step.rest = true;
        else if (!ParseIntStrict(head, &step.degree))
          return fail("bad degree in " + tok);
        m.steps.push_back(step);
      }
      // "0/2 2/2 4/4" adds up to 8 eighths, one bar.
      if (m.Eighths() % 8 != 0) return fail("motif " + w[1] + " must fill whole bars");
      // Sections keep motif names, not copies, so redefining a motif also changes sections listed
      // before it.
      score.motifs[w[1]] = m;
    } else if (cmd == "section") {
      SectionSpec s;
      if (w.size() < 3 || !ParseIntStrict(w[2], &s.bars) || s.bars <= 0)
        return fail("section KIND BARS [motifs]");
      s.kind = w[1];
      bool sung = s.kind == "op" || s.kind == "pl";
      if (!sung && s.kind != "intro" && s.kind != "break" && s.kind != "outro")
        return fail("unknown section kind " + s.kind);
      for (size_t i = 3; i < w.size(); ++i) {
        // A motif has to be defined above the section that uses it; the lookup by at() in Expand
        // depends on this.
        if (!score.motifs.count(w[i])) return fail("unknown motif " + w[i]);
        s.motifs.push_back(w[i]);
      }
      // True in both bad cases: a sung section without motifs, and an unsung one with some.
      if (sung == s.motifs.empty()) return fail("op/pl sections take motifs, others none");
      score.sections.push_back(s);
    } else {
      return fail("unknown statement " + cmd);
    }
  }
  lineNo = 0;
  if (score.sections.empty()) return fail("no sections");
  return score;
}

namespace {
// Seconds between the quick notes of a sung line.
constexpr double kLeadSpacing = 0.16;
}  // namespace

std::optional<Arrangement> Expand(const Score& score, std::string* error) {
  Arrangement a;
  a.bpm = score.bpm;
  // A beat lasts 60 / bpm seconds and an eighth is half of it: 0.25 s at 120 bpm.
  a.eighthSeconds = 30.0 / score.bpm;
  const double e8 = a.eighthSeconds;
  const double e16 = e8 / 2;
  // Keeps the tonic between MIDI 57 and 68 whatever the key: G# (8) gives 68, and A (9) drops to
  // 57. Bass and chords sit two octaves and one octave below.
  const int leadBase = score.tonicPc <= 8 ? 60 + score.tonicPc : 48 + score.tonicPc;
  const int bassBase = leadBase - 24;
  const int chordBase = leadBase - 12;
  const Pattern pat = *DrumPattern(score.drums);
  // Counts bars from the start of the song, so the chord cycle runs on across sections. With four
  // chords, bar 6 takes chord 2.
  auto chordAt = [&](int bar) { return score.chords[bar % score.chords.size()]; };
  auto pitchOf = [&](int base, int degree) { return base + DegreeSemitones(degree, score.minor); };

  int bar = 0;
  for (size_t si = 0; si < score.sections.size(); ++si) {
    const SectionSpec& spec = score.sections[si];
    Section sec;
    sec.kind = spec.kind;
    sec.side = spec.kind == "op" ? Side::Opponent : spec.kind == "pl" ? Side::Player : Side::None;
    sec.startBar = bar;
    sec.bars = spec.bars;
    // Computed from the bar number instead of summing durations, so rounding errors do not build
    // up.
    sec.startTime = bar * 8 * e8;
    sec.endTime = (bar + spec.bars) * 8 * e8;
    const bool sung = sec.side != Side::None;

    // Sung line: the motifs in turn until the section is full.
    if (sung) {
      int e = bar * 8;
      const int end = (bar + spec.bars) * 8;
      size_t mi = 0;
      while (e < end) {
        const Motif& m = score.motifs.at(spec.motifs[mi % spec.motifs.size()]);
        bool first = true;
        for (const auto& step : m.steps) {
          if (e >= end) break;
          // A step that would run past the section is shortened, so e lands exactly on end.
          int len = std::min(step.eighths, end - e);
          if (!step.rest) {
            // The sung line moves in quick notes, about kLeadSpacing apart whatever the tempo,
            // so charts of every difficulty find enough notes; a step of half a bar or more
            // moves quickly through its first half and holds the second.
            const int pieces16 =
                std::clamp(static_cast<int>(std::lround(kLeadSpacing / e16)), 1, 4);
            // At a quick tempo the held half grows so that it still lasts half a second.
            const int held8 =
                len >= 4
                    ? std::max(len / 2, std::min(len - 1, static_cast<int>(std::ceil(0.5 / e8))))
                    : 0;
            // For a 4-eighth step at 120 bpm, pieces16 is 1 and held8 is 2, leaving four single
            // sixteenths before the held note. At 150 bpm an eighth lasts 0.2 s, so held8 grows to
            // 3 and one quick note of two sixteenths remains.
            const int quick16 = (len - held8) * 2;
            int at16 = e * 2;
            int k = 0;
            auto add = [&](int start16, int length16, int degree) {
              LeadNote n;
              // Rounds down for notes on an odd sixteenth: start 5 gives eighth 2. The exact onset
              // is in time.
              n.eighth = start16 / 2;
              n.eighths = std::max(1, length16 / 2);
              n.time = start16 * e16;
              n.duration = length16 * e16;
              // Uses the chord of the bar where this piece starts, so a step that crosses a bar
              // line changes harmony with it.
              n.degree = chordAt(start16 / 16) + degree;
              n.pitch = pitchOf(leadBase, n.degree);
              n.side = sec.side;
              // When a motif opens with a rest, its first sounding note carries the flag.
              n.phraseStart = first;
              n.section = static_cast<int>(si);
              first = false;
              a.lead.push_back(n);
            };
            // Circles the written degree: the note, one scale step above, the note, one step
            // below.
            static constexpr int kTurn[] = {0, 1, 0, -1};
            for (int left = quick16; left > 0; ++k) {
              const int piece = std::min(pieces16, left);
              add(at16, piece, step.degree + kTurn[k % 4]);
              at16 += piece;
              left -= piece;
            }
            if (held8 > 0) add(at16, held8 * 2, step.degree);
          }
          // Rests advance the position too.
          e += len;
        }
        ++mi;
      }
    }

    for (int b = bar; b < bar + spec.bars; ++b) {
      const double t0 = b * 8 * e8;
      const int root = chordAt(b);
      // Drums.
      for (int s = 0; s < 16; ++s) {
        double t = t0 + s * e16;
        bool full = sung;
        bool intro = spec.kind == "intro";
        bool brk = spec.kind == "break";
        bool outro = spec.kind == "outro";
        // Sung bars follow the pattern, an intro has a kick on each beat, an outro one at the
        // start of each bar, and a break none.
        if ((full && pat.kick[s] == 'x') || ((intro || outro) && s % 4 == 0 && !(outro && s > 0)))
          a.drums.push_back({t, Drum::Kick, 1.0f});
        // The last beat of a sung section rolls into the next one.
        const bool fill = full && b == bar + spec.bars - 1 && s >= 12;
        // The fill replaces the pattern's snare on the last four sixteenths, rising from 0.55 to
        // 0.85.
        if (fill)
          a.drums.push_back({t, Drum::Snare, 0.55f + 0.1f * (s - 12)});
        else if (full && pat.snare[s] == 'x')
          a.drums.push_back({t, Drum::Snare, 0.9f});
        if ((full || intro || brk) && pat.hat[s] != '.')
          a.drums.push_back(
              {t, pat.hat[s] == 'o' ? Drum::OpenHat : Drum::Hat, s % 4 == 0 ? 0.8f : 0.55f});
      }
      // Added after the bar's other hits although it sounds at the bar's start, so the drum list
      // is not sorted by time.
      if (b == bar && (sung || spec.kind == "outro")) a.drums.push_back({t0, Drum::Crash, 0.8f});

      // Bass.
      const bool light = !sung;
      if (light) {
        a.bass.push_back({t0, 8 * e8 * 0.95, pitchOf(bassBase, root), 0.8f});
      } else if (score.bass == "root8") {
        for (int k = 0; k < 8; ++k)
          a.bass.push_back({t0 + k * e8, e8 * 0.8, pitchOf(bassBase, root), k % 2 ? 0.7f : 0.9f});
      } else if (score.bass == "pulse") {
        for (int k = 0; k < 4; ++k)
          a.bass.push_back(
              {t0 + k * 2 * e8, e8 * 1.6, pitchOf(bassBase, root) + (k % 2 ? 12 : 0), 0.9f});
      } else {
        // Scale degrees above the chord root: root, fifth, octave, fifth.
        const int walk[4] = {0, 4, 7, 4};
        for (int k = 0; k < 4; ++k)
          a.bass.push_back({t0 + k * 2 * e8, e8 * 1.8, pitchOf(bassBase, root + walk[k]), 0.9f});
      }

      // Chords: the triad on the bar's root.
      for (int d : {0, 2, 4}) {
        int p = pitchOf(chordBase, root + d);
        if (score.keys == "pad" || light) {
          a.chords.push_back({t0, 8 * e8, p, light ? 0.6f : 0.5f});
        } else {
          // Stabs fall on the off-beat eighths 1, 3, 5 and 7.
          for (int k = 1; k < 8; k += 2) a.chords.push_back({t0 + k * e8, e8 * 0.7, p, 0.55f});
        }
      }
    }
    a.sections.push_back(sec);
    bar += spec.bars;
  }
  // Final chord rings into the tail.
  const double end = bar * 8 * e8;
  // Built on the tonic, wherever the chord cycle has stopped.
  for (int d : {0, 2, 4})
    a.chords.push_back({end, kTailSeconds * 0.8, pitchOf(chordBase, d), 0.5f});
  a.bass.push_back({end, kTailSeconds * 0.8, pitchOf(bassBase, 0), 0.8f});
  a.drums.push_back({end, Drum::Kick, 1.0f});
  a.drums.push_back({end, Drum::Crash, 0.9f});
  a.length = end + kTailSeconds;
  // Happens when there are no op or pl sections, or when their motifs hold only rests.
  if (a.lead.empty()) {
    if (error) *error = "score has no sung notes";
    return std::nullopt;
  }
  return a;
}

}  // namespace vkc
