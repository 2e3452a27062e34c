/*
 * Builds the JSON description of the stage a song is played on, and the content files around it.
 * StageJson assembles the description from a song and its scenery look; StageDescriptionText
 * returns it as compact text, while WriteStages writes it indented under maps/ along with the
 * checked dialogue texts, then puts the disc and song id lists under Data/. CheckStageSources
 * applies the same scenery, character and dialogue checks without writing anything. The first
 * failure ends a check or a write, and files written by then remain.
 */
#include "tools/content/Stages.h"

#include <nlohmann/json.hpp>

#include "tools/content/Files.h"
#include "tools/content/Scenery.h"
#include "tools/content/SongDataWriter.h"

namespace vkc {
namespace {

using json = nlohmann::ordered_json;

json Vec(double x, double y) {
  return json::array({x, y});
}

json CharacterSlot(const std::string& name, double x, double y, double scale, int order) {
  json longClips = json::array();
  for (int l = 0; l < 4; ++l) longClips.push_back("long_hold" + std::to_string(l));
  // Pictures face their opponent already (the player's character is drawn facing left), so no
  // slot is mirrored; swapping the two characters mirrors both.
  return {{"character", name},
          {"foot", Vec(x, y)},
          {"scale", Vec(scale, scale)},
          {"sortingOrder", order},
          {"animator", "Animations/Characters/" + name},
          {"idleClip", "idle"},
          {"singLongClip", longClips},
          {"icon", CharacterIconPath(name)},
          {"iconDie", "Sprites/Characters/" + name + "/icon_lose"}};
}

json DialogueObject(const std::string& textId, const SongEntry& song) {
  json speakers = json::array({song.player, song.opponent});
  // The list holds two or three names: an absent partner is left out and not added as an empty
  // string.
  if (!song.partner.empty()) speakers.push_back(song.partner);
  return {{"kind", "dialogue"},
          {"dialogTextId", textId},
          {"isUseCustomCharacter", true},
          {"listCustomPlayer", speakers},
          {"panel", "Sprites/UI/dialogue_panel"}};
}

json StoryAnimation(const std::string& name, const std::string& sprite, double seconds) {
  return {{"kind", "animation"}, {"name", name}, {"sprite", sprite}, {"seconds", seconds}};
}

// The sky props (those that pulse) hang far behind the stage: they follow its slides by less.
// The first one pulses on its own beat; a moon drifts slowly across the sky instead.
json PropMotion(const Prop& p, bool firstSkyProp, std::string* onBeat) {
  // Null means the prop has no motion, and StageJson then leaves the "motion" key out altogether.
  if (p.onBeat != "pulse") return nullptr;
  if (p.name == "moon") return {{"drift", {{"range", 3.4}, {"speed", 0.12}}}};
  json motion = {{"parallax", -0.3}};
  // Through the out parameter the first prop's onBeat changes from "pulse" to "scaleTick", and the
  // motion gains the two values that go with it. Later sky props and the moon keep "pulse".
  if (firstSkyProp) {
    *onBeat = "scaleTick";
    motion["scaleTick"] = Vec(1.15, 1.15);
    motion["time"] = 0.12;
  }
  return motion;
}

// A few song times at which the stage does something of its own: the floor props jump
// together, the crowd cheers, a star pops up over the stage with its chime.
void AddTimeTriggers(json& stage, const SceneryLook& look) {
  json jumpers = json::array();
  for (const auto& p : look.props)
    if (p.onBeat == "bounce") jumpers.push_back(p.name);
  json triggers = json::array();
  // With no bouncing prop the entry at 8.0 would have nothing to animate, so it is left out; the
  // other two are added regardless.
  if (!jumpers.empty())
    triggers.push_back({{"time", 8.0}, {"animate", jumpers}, {"trigger", "Jump"}});
  triggers.push_back({{"time", 20.0}, {"sounds", json::array({"Audio/cheer"})}});
  triggers.push_back({{"time", 32.0}, {"cue", "star"}});
  stage["timeTriggers"] = triggers;
  // The trigger at 32.0 refers to this cue by name, so "star" has to match in both places. The
  // OnAnimationEnd event sits at 1.6, the same as the cue's seconds, so the two values need to
  // change together.
  stage["cues"] = json::array(
      {{{"name", "star"},
        {"sprite", "Sprites/UI/star"},
        {"position", Vec(0, 3.0)},
        {"scale", 0.8},
        {"seconds", 1.6},
        {"events",
         json::array({{{"time", 0.05}, {"function", "PlaySound"}, {"string", "Audio/starResult3"}},
                      {{"time", 1.6}, {"function", "OnAnimationEnd"}, {"int", 0}}})}}});
}

json StageJson(const SongEntry& song, const SceneryLook& look) {
  const std::string art = "Sprites/Stages/" + look.name + "/";
  json props = json::array();
  // Scenery follows the beat; the play session subscribes the characters' idles itself.
  json ticks = json::array();
  bool firstSkyProp = true;
  for (const auto& p : look.props) {
    // This is a copy because PropMotion may replace it; the test below still reads the look's own
    // value.
    std::string onBeat = p.onBeat;
    json motion = PropMotion(p, firstSkyProp, &onBeat);
    // A moon does not use up the first place. With moon, cloud and comet all pulsing in that
    // order, the cloud gets scaleTick and the comet gets parallax alone.
    if (p.onBeat == "pulse" && p.name != "moon") firstSkyProp = false;
    json prop = {{"name", p.name},
                 {"sprite", art + p.name},
                 {"position", Vec(p.x, p.y)},
                 {"sortingOrder", -5},
                 {"onBeat", onBeat}};
    if (!motion.is_null()) prop["motion"] = motion;
    props.push_back(prop);
    // Each prop is listed here whatever its onBeat says, in the same order as in props.
    ticks.push_back(p.name);
  }
  json stage = json::object();
  stage["id"] = song.id;
  stage["scenery"] = look.name;
  stage["background"] = art + "background";
  // The painted backdrop is the farthest layer: it slides half as far as the stage.
  stage["backgroundMotion"] = {{"parallax", -0.5}};
  stage["props"] = props;
  // The player stands on the right facing the opponent on the left, both inside a phone's
  // narrow view; the partner stands smaller behind them.
  stage["myPlayer"] = CharacterSlot(song.player, 1.75, -2.1, 0.8, 4);
  // The two singers stand at mirrored x positions, 1.75 and -1.75. Sorting orders 4, 3 and 1 rank
  // player, opponent and partner, all above the -5 that the props share.
  stage["opPlayer"] = CharacterSlot(song.opponent, -1.75, -2.1, 0.8, 3);
  // Without a partner the key is still written, with null as its value. json(nullptr) gives both
  // branches of the conditional the same type.
  stage["partnerPlayer"] =
      song.partner.empty() ? json(nullptr) : CharacterSlot(song.partner, 0.0, -0.9, 0.6, 1);
  stage["textScoreBonusEffect"] = {
      {"position", Vec(0, 1.2)},
      {"pictures",
       {{"perfect", "Sprites/UI/judge_perfect"},
        {"good", "Sprites/UI/judge_good"},
        {"cool", "Sprites/UI/judge_cool"},
        {"bad", "Sprites/UI/judge_bad"}}},
      {"colors",
       {{"perfect", "#FFD54A"}, {"good", "#6CE27A"}, {"cool", "#5EC8FF"}, {"bad", "#FF6B6B"}}}};
  stage["listTick"] = ticks;
  // For a song without a story these three stay empty, but their keys are still written. The start
  // list's emptiness also selects the background music below.
  json start = json::array(), end = json::array(), lose = json::array();
  if (song.story) {
    json curtain = StoryAnimation("curtain", "Sprites/UI/curtain", 1.0);
    curtain["sound"] = "Audio/curtain";
    start.push_back(curtain);
    // The text ids must equal the names of the dialogue files that WriteStages puts under maps/,
    // less the extension: id "abc" gives abcDialogue, abcDialogueEnd and abcDialogueLose.
    start.push_back(DialogueObject(song.id + "Dialogue", song));
    end.push_back(DialogueObject(song.id + "DialogueEnd", song));
    lose.push_back(DialogueObject(song.id + "DialogueLose", song));
  }
  // Other songs get neither "timeTriggers" nor "cues": here the keys are absent, not empty.
  if (song.story) AddTimeTriggers(stage, look);
  stage["listStartAnimation"] = start;
  stage["listEndAnimation"] = end;
  stage["listLoseAnimation"] = lose;
  stage["tapArea"] = nullptr;
  stage["shortNote"] = nullptr;
  stage["longNote"] = nullptr;
  // Story stages play the story loops; the rest keep the game's own music for the clips they
  // never play.
  const bool story = !start.empty();
  stage["backgroundMusicStart"] = story ? "Audio/storyStart" : "Audio/gameMusic";
  stage["backgroundMusicEnd"] = story ? "Audio/storyEnd" : "Audio/menuTheme";
  return stage;
}

}  // namespace

std::string StageDescriptionText(const SongEntry& song, const SceneryLook& look) {
  return StageJson(song, look).dump();
}

// Returns an empty string when the text is good, otherwise the first problem found.
std::string CheckDialogue(const std::string& text, const SongEntry& song) {
  int counted = 0;
  int lineNo = 0;
  for (const std::string& line : Split(text, '\n')) {
    ++lineNo;
    if (line.size() < 4) continue;  // the dialogue passes over these
    // The first character is a marker in front of the speaker and is not examined, so both the
    // search and the name start at index 1. In "-hero:Hi" the colon is at 5 and the speaker is the
    // four characters "hero".
    size_t colon = line.find(':', 1);
    if (colon == std::string::npos) return "line " + std::to_string(lineNo) + " has no speaker";
    std::string speaker = line.substr(1, colon - 1);
    // "hero" may speak on any stage, even when the song's player is another character.
    if (speaker != "hero" && speaker != song.opponent && speaker != song.partner &&
        speaker != song.player)
      return "line " + std::to_string(lineNo) + ": " + speaker + " is not on the stage";
    if (Trim(line.substr(colon + 1)).empty()) return "line " + std::to_string(lineNo) + " is empty";
    ++counted;
  }
  // A text made up entirely of lines shorter than four characters has counted nothing and is
  // refused.
  return counted ? "" : "no lines";
}

std::string CheckStageSources(const SongList& list, const std::vector<SceneryLook>& looks,
                              const std::string& sourceDir) {
  for (const auto& song : list.songs) {
    if (!FindScenery(looks, song.scenery))
      return song.id + ": unknown scenery '" + song.scenery + "'";
    // An empty name is passed over because the partner is optional.
    for (const std::string& c : {song.player, song.opponent, song.partner})
      if (!c.empty() && !FindCharacter(c)) return song.id + ": unknown character '" + c + "'";
    if (!song.story) continue;
    // A story needs three texts: id "abc" reads abc.txt, abcEnd.txt and abcLose.txt.
    for (const std::string suffix : {"", "End", "Lose"}) {
      const std::string src = JoinPath(sourceDir, "dialogue/" + song.id + suffix + ".txt");
      auto text = ReadFile(src);
      if (!text) return "story song " + song.id + " needs " + src;
      if (std::string bad = CheckDialogue(*text, song); !bad.empty()) return src + ": " + bad;
    }
  }
  return "";
}

std::vector<std::string> DiscFragments(const SongList& list) {
  std::vector<std::string> out;
  for (const auto& s : list.songs) {
    // The fragment is the id up to its first underscore, so "abc_2" gives "abc". With no
    // underscore, find returns npos and substr takes the whole id.
    std::string frag = s.id.substr(0, s.id.find('_'));
    bool seen = false;
    // Repeats are dropped and first-seen order is kept: abc_1, xyz, abc_2 gives abc, xyz.
    for (const auto& f : out) seen = seen || f == frag;
    if (!seen) out.push_back(frag);
  }
  return out;
}

bool WriteStages(const SongList& list, const std::vector<SceneryLook>& looks,
                 const std::string& sourceDir, const std::string& contentDir,
                 std::vector<std::string>* mapsFiles, std::string* error) {
  for (const auto& song : list.songs) {
    const SceneryLook* look = FindScenery(looks, song.scenery);
    if (!look) {
      *error = song.id + ": unknown scenery '" + song.scenery + "'";
      return false;
    }
    for (const std::string& c : {song.player, song.opponent, song.partner}) {
      if (!c.empty() && !FindCharacter(c)) {
        *error = song.id + ": unknown character '" + c + "'";
        return false;
      }
    }
    const std::string stageFile = song.id + ".json";
    if (!WriteFile(JoinPath(contentDir, "maps/" + stageFile),
                   StageJson(song, *look).dump(2) + "\n")) {
      *error = "cannot write maps/" + stageFile;
      return false;
    }
    // A name is added once its file has been written, so after a failure the list holds just the
    // files that were completed.
    mapsFiles->push_back(stageFile);
    if (!song.story) continue;
    for (const std::string suffix : {"", "End", "Lose"}) {
      const std::string src = JoinPath(sourceDir, "dialogue/" + song.id + suffix + ".txt");
      auto text = ReadFile(src);
      if (!text) {
        *error = "story song " + song.id + " needs " + src;
        return false;
      }
      // The check comes before the copy, so a rejected text never reaches maps/.
      if (std::string bad = CheckDialogue(*text, song); !bad.empty()) {
        *error = src + ": " + bad;
        return false;
      }
      // "Dialogue" goes between id and suffix: the source abcEnd.txt becomes abcDialogueEnd.txt.
      const std::string file = song.id + "Dialogue" + suffix + ".txt";
      if (!WriteFile(JoinPath(contentDir, "maps/" + file), *text)) {
        *error = "cannot write maps/" + file;
        return false;
      }
      mapsFiles->push_back(file);
    }
  }

  json avatars = json::object();
  // These are parallel arrays: the picture at an index belongs to the fragment at the same index,
  // so both are filled in one loop.
  json ids = json::array(), pictures = json::array();
  for (const auto& f : DiscFragments(list)) {
    ids.push_back(f);
    pictures.push_back("Sprites/Discs/" + f);
  }
  avatars["listId"] = ids;
  avatars["listAvatar"] = pictures;
  json catalogue = json::object();
  json all = json::array();
  for (const auto& s : list.songs) all.push_back(s.id);
  catalogue["listSongIds"] = all;
  catalogue["listSongIdsDefaultUnlock"] = json::array({"tutorial"});
  catalogue["listNewsSongIds"] = list.newsIds;
  // If the first write fails, || skips the second, and one message covers both files.
  if (!WriteFile(JoinPath(contentDir, "Data/SongDiscAvatar.json"), avatars.dump(2) + "\n") ||
      !WriteFile(JoinPath(contentDir, "Data/SongCatalogue.json"), catalogue.dump(2) + "\n")) {
    *error = "cannot write Data/";
    return false;
  }
  return true;
}

}  // namespace vkc
