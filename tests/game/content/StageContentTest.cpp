// Stage descriptions, dialogue texts, characters and their animator controllers.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ContentFiles.h"
#include "tools/content/Stages.h"

namespace content_test {
namespace {

// Cross-checks the generated stage descriptions, dialogue texts and character controllers as plain
// files, without building any game object. Descriptions refer to other files by relative path, and
// each reference is followed to a regular file under the content folder. Links between documents
// are checked as well: stage icons against the song list, dialogue speakers against the stage's
// cast, and controller states and transitions against clips and parameters. One test turns to the
// dialogue checker itself, so that its acceptance of the shipped texts means something.
bool Exists(const std::string& relative) {
  return std::filesystem::is_regular_file(ContentDir() + "/" + relative);
}

TEST(StageContent, EverySongHasAMapObjectWithItsCastAndEffects) {
  int partners = 0;
  for (const auto& song : SongList()) {
    const std::string id = song["id"];
    SCOPED_TRACE(id);
    auto stage = ReadJson(ContentDir() + "/maps/" + id + ".json");
    ASSERT_TRUE(stage.has_value());
    for (const char* slot : {"myPlayer", "opPlayer"}) {
      const Json& c = (*stage)[slot];
      ASSERT_TRUE(c.is_object()) << slot;
      // Paths in the description carry no extension, so each check adds the one for its kind of
      // file.
      EXPECT_TRUE(Exists(c["animator"].get<std::string>() + ".json")) << slot;
      EXPECT_TRUE(Exists(c["icon"].get<std::string>() + ".png")) << slot;
      EXPECT_TRUE(Exists(c["iconDie"].get<std::string>() + ".png")) << slot;
    }
    // The same icon is named in the song list and in the stage description, and the two must
    // agree.
    EXPECT_EQ((*stage)["myPlayer"]["icon"].get<std::string>(), song["myCharacterIcon"]);
    EXPECT_EQ((*stage)["opPlayer"]["icon"].get<std::string>(), song["opCharacterIcon"]);
    // A stage without a partner is allowed: a missing key reads as null here, which is not an
    // object.
    if ((*stage)["partnerPlayer"].is_object()) ++partners;
    ASSERT_TRUE((*stage)["textScoreBonusEffect"].is_object());
    for (const auto& [name, picture] : (*stage)["textScoreBonusEffect"]["pictures"].items())
      EXPECT_TRUE(Exists(picture.get<std::string>() + ".png")) << name;
    EXPECT_TRUE(Exists((*stage)["background"].get<std::string>() + ".png"));
    // Beat-driven scenery: every prop has a picture and follows the beat.
    ASSERT_FALSE((*stage)["props"].empty());
    std::set<std::string> ticks;
    // Gathered into a set so that each prop can be looked up by name. A prop left out of this list
    // would not follow the beat.
    for (const auto& t : (*stage)["listTick"]) ticks.insert(t.get<std::string>());
    for (const auto& prop : (*stage)["props"]) {
      EXPECT_TRUE(Exists(prop["sprite"].get<std::string>() + ".png"));
      EXPECT_TRUE(ticks.count(prop["name"].get<std::string>()));
    }
    for (const char* clip : {"backgroundMusicStart", "backgroundMusicEnd"})
      EXPECT_TRUE(Exists((*stage)[clip].get<std::string>() + ".mp3")) << clip;
  }
  EXPECT_GT(partners, 0) << "some stages have a partner";
}

TEST(StageContent, StorySongsHaveStartEndAndLoseSequencesWithDialogue) {
  int story = 0;
  for (const auto& song : SongList()) {
    const std::string id = song["id"];
    SCOPED_TRACE(id);
    auto stage = ReadJson(ContentDir() + "/maps/" + id + ".json");
    ASSERT_TRUE(stage.has_value());
    // A song has either the whole story or none of it. With no opening sequence there must be no
    // ending and no dialogue file either.
    const Json& start = (*stage)["listStartAnimation"];
    if (start.empty()) {
      EXPECT_TRUE((*stage)["listEndAnimation"].empty());
      EXPECT_FALSE(Exists("maps/" + id + "Dialogue.txt"));
      continue;
    }
    ++story;
    for (const char* list : {"listStartAnimation", "listEndAnimation", "listLoseAnimation"}) {
      bool hasDialogue = false;
      for (const auto& obj : (*stage)[list]) {
        // Sequences may hold other kinds of object, which are passed over, but at least one
        // dialogue is required in each list.
        if (obj["kind"] != "dialogue") continue;
        hasDialogue = true;
        const std::string textId = obj["dialogTextId"];
        EXPECT_TRUE(Exists("maps/" + textId + ".txt")) << textId;
      }
      EXPECT_TRUE(hasDialogue) << list;
    }
    // The story sequence loads "maps/" + id + "Dialogue".
    auto text = Read(ContentDir() + "/maps/" + id + "Dialogue.txt");
    ASSERT_TRUE(text.has_value());
    // The checker learns who may speak from this entry, so it is filled from the stage's own cast.
    // An empty result means the text is accepted.
    vkc::SongEntry entry;
    entry.id = id;
    entry.opponent = (*stage)["opPlayer"]["character"];
    entry.player = (*stage)["myPlayer"]["character"];
    if ((*stage)["partnerPlayer"].is_object())
      entry.partner = (*stage)["partnerPlayer"]["character"];
    EXPECT_EQ(vkc::CheckDialogue(*text, entry), "");
    EXPECT_NE(text->find(":hero:"), std::string::npos) << "the player's character speaks";
  }
  // Fixes the number of songs with a story, so adding or removing one means updating this count.
  EXPECT_EQ(story, 9);
}

TEST(StageContent, DialogueCheckRefusesLinesTheDialogueCannotShow) {
  vkc::SongEntry song;
  song.player = "hero";
  song.opponent = "lam";
  song.partner = "mai";
  // The accepted sample comes first: all three cast members speak, and a blank line between the
  // lines does no harm.
  EXPECT_EQ(vkc::CheckDialogue(":hero:Xin chào\n:lam:Chào em\n\n:mai:Cố lên\n", song), "");
  struct Case {
    const char* what;
    const char* text;
  } cases[] = {
      {"no colon after the speaker", ":hero Xin chào\n"},
      {"speaker not on the stage", ":tung:Ê nhóc\n"},
      {"empty text", ":hero:   \n"},
      {"only short lines", "ab\n\n:x\n"},
      {"speaker case matters", ":Hero:Xin chào\n"},
  };
  // Any message counts as a refusal; its wording is left open.
  for (const auto& c : cases) EXPECT_NE(vkc::CheckDialogue(c.text, song), "") << c.what;
}

TEST(CharacterContent, ControllersHaveExactlyTheCharacterParameters) {
  // The full set is 2 shared names plus 5 for each of 4 lanes, 22 in all, such as "Sing0" and
  // "SingLongSpeed3".
  std::set<std::string> expected{"Idle", "IdleSpeed"};
  for (int l = 0; l < 4; ++l) {
    for (const char* p : {"Sing", "MissNote", "SingLongStart", "SingLongEnd", "SingLongSpeed"})
      expected.insert(p + std::to_string(l));
  }
  std::set<std::string> characters;
  for (const auto& e : std::filesystem::directory_iterator(ContentDir() + "/Animations/Characters"))
    characters.insert(e.path().stem().string());
  EXPECT_GE(characters.size(), 4u);
  for (const auto& name : characters) {
    SCOPED_TRACE(name);
    auto c = ReadJson(ContentDir() + "/Animations/Characters/" + name + ".json");
    ASSERT_TRUE(c.has_value());
    std::set<std::string> params;
    for (const auto& p : (*c)["parameters"]) {
      params.insert(p["name"].get<std::string>());
      // The speeds are floats and all the rest are triggers. Searching backwards from position 0
      // tests for a prefix, so the lane digit at the end does not matter.
      const bool isFloat =
          p["name"] == "IdleSpeed" || p["name"].get<std::string>().rfind("SingLongSpeed", 0) == 0;
      EXPECT_EQ(p["type"], isFloat ? "float" : "trigger") << p["name"];
    }
    // Comparing whole sets catches both a missing parameter and an extra one.
    EXPECT_EQ(params, expected);
    // Every pose is a clip whose frames exist; every state plays a known clip.
    std::set<std::string> clips;
    for (const auto& clip : (*c)["clips"]) {
      clips.insert(clip["name"].get<std::string>());
      ASSERT_FALSE(clip["sprites"]["frames"].empty()) << clip["name"];
      // Frame names already include their extension, unlike the pictures in the stage
      // descriptions.
      for (const auto& f : clip["sprites"]["frames"])
        EXPECT_TRUE(Exists(f["sprite"].get<std::string>())) << f["sprite"];
    }
    for (const char* pose :
         {"idle", "sing0", "sing3", "long_start1", "long_hold2", "long_end3", "miss0", "miss3"})
      EXPECT_TRUE(clips.count(pose)) << pose;
    const Json& layer = (*c)["layers"][0];
    for (const auto& s : layer["states"]) EXPECT_TRUE(clips.count(s["clip"].get<std::string>()));
    // Parameters that appear in some transition condition of the first layer.
    std::set<std::string> triggered;
    for (const auto& t : layer["transitions"])
      for (const auto& cond : t["conditions"])
        triggered.insert(cond["parameter"].get<std::string>());
    for (const auto& p : expected) {
      // Speeds are exempt because they need not start a transition. That leaves 22 - 5 = 17
      // triggers, each of which must be used by a condition, or setting it would change nothing.
      if (p.find("Speed") == std::string::npos) {
        EXPECT_TRUE(triggered.count(p)) << p;
      }
    }
  }
}

}  // namespace
}  // namespace content_test
