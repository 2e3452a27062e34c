#pragma once
// Places the global state in a scene ("Game", "LevelSelect") with that scene's
// references: the song data record shared with the level controller, the song
// catalogue and, when the scene has one, its play session.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/GameStatic.h"

class GameController;

GameStatic* AddGameStatic(engine::Transform* parent = nullptr,
                          engine::Ref<GameController> session = {});
