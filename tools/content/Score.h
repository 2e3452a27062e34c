#pragma once
// A song's score: the small text file under content/songs/scores/ and its expansion into timed
// notes. The synthesiser plays the expansion and the charts are cut from the same notes, so every
// chart note lands on a note of the music.
//
// Score file, one statement per line (a line starting with '#' is a comment):
//   bpm 128                    tempo, 80..190
//   key A minor                tonic and mode (major or minor)
//   chords 0 5 2 6             chord root per bar as scale degrees, cycling
//   drums four|backbeat|halftime|breakbeat
//   bass root8|pulse|walk
//   keys pad|stab
//   motif A 0/2 2/2 4/4 | r/2 5/2 4/4      degree/length-in-eighths, r = rest, | is decoration
//   section intro|break|outro BARS         music without a sung line
//   section op|pl BARS A B ...             opponent or player sings the motifs in turn
// Motif degrees are counted from the bar's chord root, so the line follows the harmony.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vkc {

enum class Side { None, Opponent, Player };
enum class Drum { Kick, Snare, Hat, OpenHat, Crash };

struct Motif {
  struct Step {
    bool rest = false;
    int degree = 0;
    int eighths = 2;
  };
  std::vector<Step> steps;
  int Eighths() const;
};

struct SectionSpec {
  std::string kind;  // intro, break, outro, op, pl
  int bars = 0;
  std::vector<std::string> motifs;
};

struct Score {
  int bpm = 120;
  int tonicPc = 9;  // pitch class of the tonic
  bool minor = true;
  std::vector<int> chords{0};
  std::string drums = "backbeat";
  std::string bass = "root8";
  std::string keys = "pad";
  std::map<std::string, Motif> motifs;
  std::vector<SectionSpec> sections;
};

std::optional<Score> ParseScore(const std::string& text, std::string* error);

struct LeadNote {
  double time = 0;      // seconds from the start of the track
  double duration = 0;  // seconds
  int eighth = 0;       // onset in eighths from the start
  int eighths = 0;      // length in eighths
  int pitch = 60;       // MIDI note
  int degree = 0;       // absolute scale degree (chord root + motif degree)
  Side side = Side::None;
  bool phraseStart = false;  // first note of a motif
  int section = 0;
};

struct ToneNote {
  double time = 0, duration = 0;
  int pitch = 48;
  float velocity = 1;
};

struct DrumHit {
  double time = 0;
  Drum drum = Drum::Kick;
  float velocity = 1;
};

struct Section {
  std::string kind;
  Side side = Side::None;
  int startBar = 0, bars = 0;
  double startTime = 0, endTime = 0;
};

struct Arrangement {
  int bpm = 120;
  double eighthSeconds = 0.25;
  double length = 0;  // seconds, with the ringing tail
  std::vector<LeadNote> lead;
  std::vector<ToneNote> bass, chords;
  std::vector<DrumHit> drums;
  std::vector<Section> sections;
};

// Seconds of ringing after the last bar.
constexpr double kTailSeconds = 2.0;

std::optional<Arrangement> Expand(const Score& score, std::string* error);

}  // namespace vkc
