#pragma once
// Builds a song's stage (its map object) from the stage description the content generator
// writes at "maps/" + song id: background, beat-driven props, the three characters with
// their animators, the judgement pictures, the story pieces and their music, and the cues
// that fire at song times (prop triggers, sounds, little animations with their events).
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
// Puts the motions a stage object's description asks for ("motion": parallax, drift, a beat
// pulse) on it; the screens' motion components live above this layer.
using MotionMaker = std::function<void(engine::GameObject&, const engine::JsonView& motion)>;
// Names of the stage's timed cues.
inline constexpr const char* kCueTrigger = "Cue";

// The stage described at "maps/" + songId under `parent`; nullptr, with a log line saying
// why, when the description is missing or damaged (nothing is left half built).
engine::GameObject* LoadStage(engine::Transform* parent, const std::string& songId,
                              const DialogueMaker& dialogues = {}, const MotionMaker& motions = {});
// The same from a parsed description; `why` receives the reason of a refusal.
engine::GameObject* BuildStage(engine::Transform* parent, const engine::JsonView& description,
                               const DialogueMaker& dialogues, std::string* why,
                               const MotionMaker& motions = {});

}  // namespace stage_builder
