#pragma once
// Builds the "Game" scene in code: camera, board, lanes, lines, tap line,
// health bar, HUD and the music controller, plus the box, tap line and stage
// templates they use.
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "game/gameplay/SessionLevel.h"

class GameController;
class AutoplayDriver;

namespace play_scene {

inline constexpr float kLaneXs[4] = {-2.1f, -0.7f, 0.7f, 2.1f};
inline constexpr float kSpawnY = 6.5f;
inline constexpr float kBottomY = -4.9f;
inline constexpr float kTopY = 5.0f;
inline constexpr float kAuthoredCameraSize = 5.0f;

// Box, tap line and effect templates ("Game/BoxShort", "Game/BoxLong", "Game/TapArea").
void RegisterPlayTemplates(engine::World& world);
// The tap line with its four lane keys (the template "Game/TapArea").
engine::GameObject* BuildTapArea(engine::Transform* parent);
// A plain stage at "maps/" + id (two characters and the judgement texts) unless one exists.
void RegisterStageTemplate(engine::World& world, const Song& song);
// That plain stage, built under `parent`.
engine::GameObject* BuildPlainStage(engine::Transform* parent, const Song& song);

struct Options {
  std::shared_ptr<ISessionLevel> level;
  bool withHud = true;
  bool keyLanes = true;
  bool autoplay = false;
  bool autoplayMiss = false;
  bool loadScenesOnLeave = true;
};

struct Built {
  GameController* controller = nullptr;
  AutoplayDriver* driver = nullptr;
};

// Creates the scene's objects in the current world; the controller starts on the next frame.
Built Build(const Options& options);

}  // namespace play_scene
