/*
 * Synthesises the short effects from a table of recipes and renders the music loops from score
 * files. WriteSounds runs each recipe on a buffer of its stated length and encodes it as WAV, then
 * parses, expands and mixes each loop's score and encodes that as MP3. EffectNames reads the same
 * table, so a recipe added there is both written and listed. The first failure stops the run, and
 * the files written before it stay on disk.
 */
#include "tools/content/Sounds.h"

#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "tools/content/Files.h"
#include "tools/content/Mp3Writer.h"
#include "tools/content/Score.h"
#include "tools/content/Synth.h"
#include "tools/content/WavWriter.h"

namespace vkc {
namespace {

using Recipe = std::function<void(StereoBuffer&)>;

double Hz(int midi) {
  return MidiToHz(midi);
}

void Note(StereoBuffer& b, double t, double dur, int midi, float gain, Wave w = Wave::Square,
          double release = 0.05) {
  AddTone(b, {t, dur, Hz(midi), gain, w, 0.003, release, 0, 0});
}

void Glide(StereoBuffer& b, double t, double dur, double from, double to, float gain, Wave w) {
  // The release is 60% of the duration, so a slide of 0.28 s fades over 0.168 s.
  AddTone(b, {t, dur, from, gain, w, 0.004, dur * 0.6, to, 0});
}

// Pentatonic steps for the box-trigger sounds, rising with the count band.
int Pentatonic(int i) {
  // Five steps fill an octave, then the next octave begins: i = 7 gives 72 + 12 + 4 = 88. The
  // thirteen box sounds run from 72 at i = 0 to 72 + 24 + 4 = 100 at i = 12.
  static const int steps[5] = {0, 2, 4, 7, 9};
  return 72 + 12 * (i / 5) + steps[i % 5];
}

const std::vector<std::pair<std::string, std::pair<double, Recipe>>>& Recipes() {
  // The lambda runs once, on the first call, and later calls return the same table. That makes the
  // order stable and the returned reference valid for the rest of the run.
  static const std::vector<std::pair<std::string, std::pair<double, Recipe>>> list = [] {
    std::vector<std::pair<std::string, std::pair<double, Recipe>>> r;
    // The seconds value sizes the buffer that WriteSounds hands to the recipe, so a recipe's notes
    // have to fit within it.
    auto add = [&](std::string name, double seconds, Recipe f) {
      r.push_back({std::move(name), {seconds, std::move(f)}});
    };
    add("confirmMenu", 0.5, [](StereoBuffer& b) {
      Note(b, 0, 0.12, 84, 0.3f);
      Note(b, 0.1, 0.35, 91, 0.3f, Wave::Square, 0.25);
    });
    add("clickText", 0.08, [](StereoBuffer& b) {
      AddNoiseBurst(b, 0, 0.03, 0.4f, 90, 11);
      Note(b, 0, 0.04, 96, 0.2f, Wave::Sine, 0.03);
    });
    // The dialogue repeats the blip once per clip length: the silence after it is the gap.
    add("typeBlip", 0.14, [](StereoBuffer& b) { Note(b, 0, 0.05, 81, 0.25f, Wave::Square, 0.02); });
    // Three equal counts at 72, then the last one an octave up at 84, held longer and joined by
    // 91, a fifth above it.
    const int counts[4] = {72, 72, 72, 84};
    for (int i = 0; i < 4; ++i) {
      // The recipe runs long after this loop has ended, so i and counts are captured by copy;
      // references would dangle.
      add("intro" + std::to_string(i + 1), 0.45, [i, counts](StereoBuffer& b) {
        Note(b, 0, i == 3 ? 0.4 : 0.2, counts[i], 0.35f, Wave::Triangle, i == 3 ? 0.3 : 0.1);
        if (i == 3) Note(b, 0, 0.4, counts[i] + 7, 0.25f, Wave::Triangle, 0.3);
      });
    }
    add("intro5", 0.8, [](StereoBuffer& b) { AddNoiseBurst(b, 0, 0.8, 0.25f, 5, 5); });
    // Each pair holds the start and end frequency of a falling slide.
    const double miss[3][2] = {{320, 140}, {260, 110}, {380, 170}};
    for (int i = 0; i < 3; ++i) {
      add("missnote" + std::to_string(i + 1), 0.3, [i, miss](StereoBuffer& b) {
        Glide(b, 0, 0.28, miss[i][0], miss[i][1], 0.35f, Wave::Saw);
      });
    }
    add("se_bt", 0.08, [](StereoBuffer& b) { Note(b, 0, 0.06, 88, 0.3f, Wave::Sine, 0.05); });
    add("se_bt_ok", 0.25, [](StereoBuffer& b) {
      Note(b, 0, 0.08, 81, 0.3f, Wave::Sine);
      Note(b, 0.08, 0.15, 88, 0.3f, Wave::Sine, 0.1);
    });
    add("se_bt_cancel", 0.25, [](StereoBuffer& b) {
      Note(b, 0, 0.08, 81, 0.3f, Wave::Sine);
      Note(b, 0.08, 0.15, 74, 0.3f, Wave::Sine, 0.1);
    });
    // The curtain opening on a story stage: a soft rising rush.
    add("curtain", 0.7, [](StereoBuffer& b) { AddNoiseBurst(b, 0, 0.7, 0.18f, 3, 3); });
    // A stage's crowd at a song time: a quick bright arpeggio.
    add("cheer", 0.6, [](StereoBuffer& b) {
      Note(b, 0, 0.18, 79, 0.25f);
      Note(b, 0.12, 0.2, 84, 0.25f);
      Note(b, 0.24, 0.3, 88, 0.25f, Wave::Square, 0.2);
    });
    add("gameOverEnd", 1.2, [](StereoBuffer& b) {
      Note(b, 0, 0.3, 67, 0.3f, Wave::Triangle);
      Note(b, 0.3, 0.3, 63, 0.3f, Wave::Triangle);
      Note(b, 0.6, 0.6, 60, 0.3f, Wave::Triangle, 0.5);
    });
    for (int i = 0; i < 13; ++i) {
      add("boxTrigger" + std::to_string(i), 0.3,
          [i](StereoBuffer& b) { Note(b, 0, 0.25, Pentatonic(i), 0.3f, Wave::Triangle, 0.22); });
    }
    add("buttonClick", 0.08,
        [](StereoBuffer& b) { Note(b, 0, 0.05, 91, 0.25f, Wave::Sine, 0.04); });
    add("addBallMusic", 0.6, [](StereoBuffer& b) {
      // Notes 79, 83, 87 and 91 start 0.1 s apart and last 0.2 s each, so neighbours overlap.
      for (int k = 0; k < 4; ++k) Note(b, k * 0.1, 0.2, 79 + 4 * k, 0.22f, Wave::Triangle, 0.15);
    });
    add("newSong", 1.0, [](StereoBuffer& b) {
      const int notes[4] = {72, 76, 79, 84};
      for (int k = 0; k < 4; ++k)
        Note(b, k * 0.12, k == 3 ? 0.5 : 0.14, notes[k], 0.25f, Wave::Square, k == 3 ? 0.4 : 0.05);
    });
    for (int s = 1; s <= 3; ++s) {
      // The second, quieter note lies an octave above the first: s = 1 plays 80 with 92, s = 3
      // plays 88 with 100.
      add("starResult" + std::to_string(s), 0.6, [s](StereoBuffer& b) {
        Note(b, 0, 0.5, 76 + 4 * s, 0.3f, Wave::Sine, 0.45);
        Note(b, 0, 0.5, 88 + 4 * s, 0.12f, Wave::Sine, 0.45);
      });
    }
    return r;
  }();
  return list;
}

// The menu melody: one chord per sung note of the menu theme, the note over its bar's triad.
std::string MelodyJson(const Arrangement& a) {
  using json = nlohmann::ordered_json;
  json chords = json::array();
  for (const auto& n : a.lead) {
    json chord = json::array();
    chord.push_back({{"note_id", n.pitch}, {"length", std::round(n.duration * 1000) / 1000}});
    for (const auto& c : a.chords) {
      // A chord tone joins if it is sounding when the sung note starts. The end is exclusive, so a
      // note that falls exactly on a chord change takes the new chord's tones and not the old ones
      // as well. Tones of 1.0 or shorter are left out, and those that join take the sung note's
      // length, not their own.
      if (c.time <= n.time && n.time < c.time + c.duration && c.duration > 1.0)
        chord.push_back({{"note_id", c.pitch}, {"length", std::round(n.duration * 1000) / 1000}});
    }
    chords.push_back(chord);
  }
  return json{{"notes", chords}}.dump() + "\n";
}

}  // namespace

std::vector<std::string> EffectNames() {
  std::vector<std::string> names;
  for (const auto& r : Recipes()) names.push_back(r.first);
  return names;
}

std::vector<std::string> MusicLoopNames() {
  return {"menuTheme", "gameOver", "gameMusic", "storyStart", "storyEnd"};
}

// Both written and error are dereferenced without a null test, so the caller has to pass real
// objects.
bool WriteSounds(const std::string& sourceDir, const std::string& contentDir,
                 std::vector<std::string>* written, std::string* error) {
  for (const auto& [name, recipe] : Recipes()) {
    StereoBuffer buf(static_cast<size_t>(recipe.first * kSampleRate));
    recipe.second(buf);
    std::string file = name + ".wav";
    if (!WriteFile(JoinPath(contentDir, "Audio/" + file), EncodeWav(buf))) {
      *error = "cannot write Audio/" + file;
      return false;
    }
    written->push_back(file);
  }
  for (const auto& name : MusicLoopNames()) {
    const std::string path = JoinPath(sourceDir, "sounds/" + name + ".score");
    auto text = ReadFile(path);
    if (!text) {
      *error = "cannot read " + path;
      return false;
    }
    auto score = ParseScore(*text, error);
    // Expand runs only on a score that parsed, so the single test of a covers both failures, and
    // the path is put in front of whatever message error holds.
    std::optional<Arrangement> a;
    if (score) a = Expand(*score, error);
    if (!a) {
      *error = path + ": " + *error;
      return false;
    }
    StereoBuffer mix = RenderInstrumental(*a);
    mix.Add(RenderVocals(*a), 0.8f);
    // The mix is scaled to a peak of 0.8, so a peak of 1.6 gives a factor of 0.5. A silent mix has
    // a peak of 0 and is left as it is, which avoids dividing by zero.
    float peak = mix.Peak();
    if (peak > 0) mix.Scale(0.8f / peak);
    std::string file = name + ".mp3";
    if (!WriteFile(JoinPath(contentDir, "Audio/" + file), EncodeMp3(mix))) {
      *error = "cannot write Audio/" + file;
      return false;
    }
    written->push_back(file);
    // The melody comes from the arrangement just rendered, so its notes match the menu music. Its
    // file is not added to written, which lists names under Audio/.
    if (name == "menuTheme" &&
        !WriteFile(JoinPath(contentDir, "bg_music_data.json"), MelodyJson(*a))) {
      *error = "cannot write bg_music_data.json";
      return false;
    }
  }
  return true;
}

}  // namespace vkc
