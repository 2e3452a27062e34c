#pragma once
// Builds a song's stage (its map object) from the stage description the content generator
// writes at "maps/" + song id: background, beat-driven props, the three characters with
// their animators, the judgement pictures, the story pieces and their music.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/Json.h"

class MapData;

namespace stage_builder {

// One dialogue of a story list, as described; the HUD builds its object on its own canvas.
struct DialogueSpec {
  std::string dialogTextId;
  bool isUseCustomCharacter = false;
  std::vector<std::string> listCustomPlayer;
  std::string panel;
};
// Returns the dialogue's object (inactive), or nullptr to leave the piece out.
using DialogueMaker = std::function<engine::GameObject*(const DialogueSpec&, MapData&)>;

// The stage described at "maps/" + songId under `parent`; nullptr, with a log line saying
// why, when the description is missing or damaged (nothing is left half built).
engine::GameObject* LoadStage(engine::Transform* parent, const std::string& songId,
                              const DialogueMaker& dialogues = {});
// The same from a parsed description; `why` receives the reason of a refusal.
engine::GameObject* BuildStage(engine::Transform* parent, const engine::JsonView& description,
                               const DialogueMaker& dialogues, std::string* why);

}  // namespace stage_builder
