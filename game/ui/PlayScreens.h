#pragma once
// The play session's screens built in code: the HUD with its count-down,
// skip, pause panel and revival screen; the classic result screen with its
// revival dialog; and the story dialogues of a song's stage from its texts.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/RewardAds.h"

class GameController;
class GameResult;
class GameUI;
class MapData;

namespace play_screens {

// The game-over panel's button that plays the song again after a rewarded ad.
inline constexpr const char* kGameOverAdReplay = "AdReplay";

// On a portrait canvas of its own, wired to the session (which gets it as its HUD).
GameUI* BuildHud(GameController* session, const RewardAds& ads);

// The result screen and revival dialog under `parent` (a canvas), both hidden.
GameResult* BuildResultScreen(engine::Transform* parent, const RewardAds& ads);

// A dialogue piece for each of "maps/" + id + "Dialogue", "DialogueEnd" and
// "DialogueLose" that exists, put at the front of the stage's start, end and
// lose pieces; drawn on `canvas` (the HUD's). Returns how many were added.
int AddStoryDialogues(MapData& map, const std::string& songId, engine::Transform* canvas);

}  // namespace play_screens
