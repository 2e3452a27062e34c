#pragma once
// Stage descriptions "maps/<id>.json", dialogue texts "maps/<id>Dialogue" (and the End and Lose
// texts of story songs), the disc pictures' id fragments and the catalogue's id lists.
//
// A stage description, from which the game builds the map object template "maps/<id>":
// {
//   "id": "tutorial", "scenery": "classroom",
//   "background": "Sprites/Stages/classroom/background",          // picture paths: no extension
//   "props": [ {"name": "clock", "sprite": "Sprites/Stages/classroom/clock",
//               "position": [0, 2.6], "sortingOrder": -5, "onBeat": "bounce"|"pulse"} ],
//   "myPlayer" / "opPlayer" / "partnerPlayer" (null when none): {
//       "character": "hero", "foot": [3.2, -2.4], "scale": [1, 1], "sortingOrder": 4,
//       "animator": "Animations/Characters/hero",                  // engine controller JSON
//       "idleClip": "idle", "singLongClip": ["long_hold0", ... "long_hold3"],
//       "icon": "Sprites/Characters/hero/icon", "iconDie": "Sprites/Characters/hero/icon_lose" },
//   "textScoreBonusEffect": { "position": [0, 1.2],
//       "pictures": {"perfect": ..., "good": ..., "cool": ..., "bad": ...},
//       "colors": {"perfect": "#FFD54A", ...} },
//   "listTick": ["speaker_left", "clock", ...],                  // names of props above
//   "listStartAnimation" / "listEndAnimation" / "listLoseAnimation": [
//       {"kind": "animation", "name": "curtain", "sprite": "Sprites/UI/curtain", "seconds": 1},
//       {"kind": "dialogue", "dialogTextId": "<id>Dialogue", "isUseCustomCharacter": true,
//        "listCustomPlayer": ["hero", "lam", "mai"], "panel": "Sprites/UI/dialogue_panel"} ],
//   "tapArea": null, "shortNote": null, "longNote": null,
//   "backgroundMusicStart": "Audio/gameMusic", "backgroundMusicEnd": "Audio/menuTheme"
// }
// World units: 100 pixels of art per unit; character pictures stand on their foot point
// (Sprites/index.json lists the pivot of each picture that does not use the centre).
#include <string>
#include <vector>

#include "tools/content/Scenery.h"
#include "tools/content/SongList.h"

namespace vkc {

// A song's stage description, written compactly (the backend serves the server songs' own).
std::string StageDescriptionText(const SongEntry& song, const SceneryLook& look);

// Checks one dialogue text: every counted line (4 or more characters) reads, after its first
// character, speaker ":" text, with a speaker who is on the stage. Empty on success.
std::string CheckDialogue(const std::string& text, const SongEntry& song);

// Checks what the stages need before anything is written: known stage looks and characters,
// and valid dialogue texts for story songs. Empty on success.
std::string CheckStageSources(const SongList& list, const std::vector<SceneryLook>& looks,
                              const std::string& sourceDir);

bool WriteStages(const SongList& list, const std::vector<SceneryLook>& looks,
                 const std::string& sourceDir, const std::string& contentDir,
                 std::vector<std::string>* mapsFiles, std::string* error);

// Id fragments of the disc pictures, in match order (the first is also the fallback).
std::vector<std::string> DiscFragments(const SongList& list);

}  // namespace vkc
