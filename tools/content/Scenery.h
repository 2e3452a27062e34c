#pragma once
// The stage looks that songs choose by name (content/stages/stages.txt), and the characters that
// stand on them. Shared by the art step (which draws them) and the stage step (which places them).
#include <optional>
#include <string>
#include <vector>

namespace vkc {

struct Rgb {
  double r, g, b;
};

struct Prop {
  std::string name;
  double x, y;         // world units, stage centre at 0,0
  std::string onBeat;  // "bounce" or "pulse"
};

struct SceneryLook {
  std::string name;
  Rgb skyTop, skyBottom, ground;
  std::vector<Prop> props;
};

// Parses the stage looks: "[name]" blocks with "sky = #top #bottom", "ground = #rgb" and
// "prop = name x y bounce|pulse" lines. Nothing (and a message) on a malformed file.
std::optional<std::vector<SceneryLook>> ParseSceneries(const std::string& text, std::string* error);
const SceneryLook* FindScenery(const std::vector<SceneryLook>& looks, const std::string& name);

enum class Hair { Spiky, Long, Bun, Mohawk, Cap, Bald, Twin };

struct CharacterLook {
  std::string name;
  Rgb skin, hair, shirt, trousers, accent;
  Hair hairStyle;
  bool glasses = false;
  bool headphones = false;
  bool beard = false;
  double height = 1.0;     // relative body height
  bool facesLeft = false;  // the player's character looks left, across at the opponent
};

const std::vector<CharacterLook>& Characters();
const CharacterLook* FindCharacter(const std::string& name);

}  // namespace vkc
