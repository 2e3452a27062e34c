/*
 * Produces the game's picture files and the JSON that goes with them. WriteArt sends its PNGs
 * through one sink lambda, which writes each under the content folder and records its path; for
 * each character it also writes the animation controller built by CharacterController. FramePath
 * names the frames for both, so controller and files agree. Sprites/index.json comes last and
 * holds the pivots of the character frames. WriteContactSheet works apart from this, drawing
 * characters and notes again onto a single picture.
 */
#include "tools/content/Art.h"

#include <cairo/cairo.h>

#include <map>
#include <nlohmann/json.hpp>

#include "tools/content/ArtCanvas.h"
#include "tools/content/ArtCharacters.h"
#include "tools/content/ArtHouseAds.h"
#include "tools/content/ArtPanels.h"
#include "tools/content/ArtSprites.h"
#include "tools/content/Files.h"
#include "tools/content/Scenery.h"
#include "tools/content/Stages.h"

namespace vkc {
namespace {

using json = nlohmann::ordered_json;

// Character sprites stand on their foot point.
const double kFootPivotY = 12.0 / kCharacterHeight;

// Has no extension: the index is keyed by this form, while Clip and the sink add ".png".
std::string FramePath(const std::string& character, const std::string& pose, int frame) {
  return "Sprites/Characters/" + character + "/" + pose + "_" + std::to_string(frame);
}

json Clip(const std::string& character, const std::string& pose, int frames, double length,
          bool loop) {
  json f = json::array();
  // Frames are spread evenly from 0: four frames over 0.4 start at 0, 0.1, 0.2 and 0.3, leaving
  // the last its own 0.1 before the clip ends.
  for (int i = 0; i < frames; ++i)
    f.push_back(
        {{"time", length * i / frames}, {"sprite", FramePath(character, pose, i) + ".png"}});
  return {{"name", pose},
          {"length", length},
          {"loop", loop},
          {"sprites",
           {{"path", ""},
            {"pixelsPerUnit", 100},
            {"pivot", json::array({0.5, kFootPivotY})},
            {"frames", f}}}};
}

// Switches at once when the trigger is set; toSelf lets the trigger restart a state that is
// already playing.
json On(const std::string& from, const std::string& to, const std::string& trigger,
        bool toSelf = false) {
  return {{"from", from},
          {"to", to},
          {"hasExitTime", false},
          {"duration", 0},
          {"canTransitionToSelf", toSelf},
          {"conditions", json::array({{{"parameter", trigger}, {"mode", "if"}}})}};
}

// No trigger here: the condition list is empty, so the exit time alone decides.
json AfterClip(const std::string& from, const std::string& to) {
  return {{"from", from},  {"to", to},      {"hasExitTime", true},
          {"exitTime", 1}, {"duration", 0}, {"conditions", json::array()}};
}

}  // namespace

// Frame counts in the clips must not exceed those in CharacterPoses(), since WriteArt draws just
// the frames listed there and a clip would otherwise name a picture that was not drawn.
std::string CharacterController(const std::string& c) {
  json params = json::array({{{"name", "Idle"}, {"type", "trigger"}},
                             {{"name", "IdleSpeed"}, {"type", "float"}, {"default", 1}}});
  // Does not loop: the Idle trigger replays it through the transition to itself below.
  json clips = json::array({Clip(c, "idle", 4, 0.4, false)});
  json states =
      json::array({{{"name", "idle"}, {"clip", "idle"}, {"speedParameter", "IdleSpeed"}}});
  json transitions = json::array({On("idle", "idle", "Idle", true)});
  // Each round adds one numbered set: for 2, trigger Sing2 enters state sing2, which plays clip
  // sing2.
  for (int l = 0; l < 4; ++l) {
    const std::string n = std::to_string(l);
    for (const char* p : {"Sing", "MissNote", "SingLongStart", "SingLongEnd"})
      params.push_back({{"name", p + n}, {"type", "trigger"}});
    params.push_back({{"name", "SingLongSpeed" + n}, {"type", "float"}, {"default", 1}});
    clips.push_back(Clip(c, "sing" + n, 2, 0.3, false));
    clips.push_back(Clip(c, "long_start" + n, 1, 0.1, false));
    // The one looping clip, so a held note can last until another trigger leaves it.
    clips.push_back(Clip(c, "long_hold" + n, 2, 0.2, true));
    clips.push_back(Clip(c, "long_end" + n, 1, 0.2, false));
    clips.push_back(Clip(c, "miss" + n, 2, 0.3, false));
    for (const char* s : {"sing", "long_start", "long_end", "miss"})
      states.push_back({{"name", s + n}, {"clip", s + n}});
    states.push_back({{"name", "long_hold" + n},
                      {"clip", "long_hold" + n},
                      {"speedParameter", "SingLongSpeed" + n}});
    transitions.push_back(On("any", "sing" + n, "Sing" + n, true));
    transitions.push_back(On("any", "miss" + n, "MissNote" + n, true));
    transitions.push_back(On("any", "long_start" + n, "SingLongStart" + n, true));
    // A held note passes from long_start to long_hold by itself; SingLongEnd moves it to long_end,
    // which falls back to idle after its clip.
    transitions.push_back(AfterClip("long_start" + n, "long_hold" + n));
    transitions.push_back(On("any", "long_end" + n, "SingLongEnd" + n, true));
    transitions.push_back(AfterClip("long_end" + n, "idle"));
    // The beat brings sung and missed poses back to idle; a held note keeps its pose.
    transitions.push_back(On("sing" + n, "idle", "Idle"));
    transitions.push_back(On("miss" + n, "idle", "Idle"));
  }
  json root = {{"name", c},
               {"parameters", params},
               {"clips", clips},
               {"layers", json::array({{{"name", "Base Layer"},
                                        {"default", "idle"},
                                        {"states", states},
                                        {"transitions", transitions}}})}};
  return root.dump(1) + "\n";
}

// Stops at the first failure and returns false; files written until then stay on disk and in
// *written. Both written and error must point to something.
bool WriteArt(const SongList& list, const std::vector<SceneryLook>& looks,
              const std::string& contentDir, std::vector<std::string>* written,
              std::string* error) {
  json index = json::object();
  auto sink = [&](const std::string& path, const std::string& png) {
    // An empty string from a drawing function is treated like a failed write.
    if (png.empty() || !WriteFile(JoinPath(contentDir, path + ".png"), png)) {
      *error = "cannot write " + path + ".png";
      return false;
    }
    written->push_back(path + ".png");
    return true;
  };
  for (const auto& look : Characters()) {
    for (const auto& pose : CharacterPoses()) {
      for (int f = 0; f < pose.frames; ++f) {
        std::string path = FramePath(look.name, pose.name, f);
        if (!sink(path, DrawCharacterFrame(look, pose.name, f))) return false;
        // The same pivot and scale as in Clip; change them together.
        index[path] = {{"pivot", json::array({0.5, kFootPivotY})}, {"pixelsPerUnit", 100}};
      }
    }
    const std::string dir = "Sprites/Characters/" + look.name + "/";
    if (!sink(dir + "icon", DrawCharacterIcon(look, false)) ||
        !sink(dir + "icon_lose", DrawCharacterIcon(look, true)) ||
        !sink(dir + "icon_talk0", DrawCharacterTalkIcon(look, 0)) ||
        !sink(dir + "icon_talk1", DrawCharacterTalkIcon(look, 1)))
      return false;
    const std::string controller = "Animations/Characters/" + look.name + ".json";
    if (!WriteFile(JoinPath(contentDir, controller), CharacterController(look.name))) {
      *error = "cannot write " + controller;
      return false;
    }
    written->push_back(controller);
  }
  if (!DrawNoteSprites(sink) || !DrawUiSprites(sink) || !DrawStoreSprites(sink) ||
      !DrawTutorialSprites(sink) || !DrawHouseAdSprites(sink))
    return false;
  for (const auto& look : looks)
    if (!DrawStageSprites(look, sink)) return false;
  // Disc pictures in the colours of each fragment's opponent.
  for (const auto& frag : DiscFragments(list)) {
    // The first song whose id begins with the fragment and whose opponent is a known character
    // sets the colours; without one the disc is grey with a white label.
    const CharacterLook* look = nullptr;
    for (const auto& s : list.songs)
      if (!look && s.id.rfind(frag, 0) == 0) look = FindCharacter(s.opponent);
    Rgb color = look ? look->shirt : Rgb{0.5, 0.5, 0.5};
    Rgb label = look ? look->accent : Rgb{1, 1, 1};
    if (!sink("Sprites/Discs/" + frag, DrawDisc(color, label))) return false;
  }
  if (!WriteFile(JoinPath(contentDir, "Sprites/index.json"), index.dump(1) + "\n")) {
    *error = "cannot write Sprites/index.json";
    return false;
  }
  written->push_back("Sprites/index.json");
  return true;
}

// One row per character and one column per pose frame, followed by the note sprites.
bool WriteContactSheet(const std::string& path, std::string* error) {
  const auto& poses = CharacterPoses();
  int columns = 0;
  for (const auto& p : poses) columns += p.frames;
  const int cell = 110, label = 90;
  // Room for two rows of notes: more than 2 * columns of them would fall below the sheet's edge.
  const int noteRows = 2;
  const int rows = static_cast<int>(Characters().size()) + noteRows;
  // A row takes 130 (cell plus 20): 3 characters make 5 rows and a height of 40 + 650 = 690.
  Canvas sheet(label + columns * cell, 40 + rows * (cell + 20));
  cairo_t* cr = sheet.cr();
  SetColor(cr, {0.93, 0.93, 0.96});
  cairo_paint(cr);
  auto paintPng = [&](const std::string& png, double x, double y) {
    struct Reader {
      const std::string* s;
      size_t pos;
    } reader{&png, 0};
    cairo_surface_t* img = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
          auto* r = static_cast<Reader*>(closure);
          // cairo expects exactly the length it asked for, so a request past the end is an error
          // rather than a short read.
          if (r->pos + length > r->s->size()) return CAIRO_STATUS_READ_ERROR;
          std::copy(r->s->begin() + r->pos, r->s->begin() + r->pos + length, data);
          r->pos += length;
          return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    PaintFitted(cr, img, x, y, cell - 6, cell - 6);
    cairo_surface_destroy(img);
  };
  int row = 0;
  for (const auto& look : Characters()) {
    const double y = 30 + row * (cell + 20);
    OutlinedText(cr, look.name, label / 2.0, y + cell / 2.0, 20, {1, 1, 1}, {0.2, 0.2, 0.3});
    int col = 0;
    for (const auto& p : poses) {
      for (int f = 0; f < p.frames; ++f) {
        const double x = label + col * cell;
        if (row == 0) {
          cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL,
                                 CAIRO_FONT_WEIGHT_NORMAL);
          cairo_set_font_size(cr, 11);
          SetColor(cr, {0.2, 0.2, 0.3});
          cairo_move_to(cr, x + 4, 20);
          cairo_show_text(cr, (p.name + "." + std::to_string(f)).c_str());
        }
        paintPng(DrawCharacterFrame(look, p.name, f), x, y);
        ++col;
      }
    }
    ++row;
  }
  std::vector<std::string> notes;
  // Keeps the pictures in memory instead of writing them; returning true lets the drawing go on.
  DrawNoteSprites([&](const std::string&, const std::string& png) {
    notes.push_back(png);
    return true;
  });
  for (size_t i = 0; i < notes.size(); ++i) {
    // Notes wrap at the sheet's width: with 36 columns, index 40 lands one row down in column 4.
    const int r = row + static_cast<int>(i) / columns, c = static_cast<int>(i) % columns;
    paintPng(notes[i], label + c * cell, 30 + r * (cell + 20));
  }
  if (!WriteFile(path, sheet.Png())) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace vkc
