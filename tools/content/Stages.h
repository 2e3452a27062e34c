#pragma once
// Stage descriptions "maps/<id>.json", dialogue texts "maps/<id>Dialogue" (and the End and Lose
// texts of story songs), the disc pictures' id fragments and the catalogue's id lists.
#include <string>
#include <vector>

#include "tools/content/Scenery.h"
#include "tools/content/SongList.h"

namespace vkc {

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
