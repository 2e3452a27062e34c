#pragma once
// Stage descriptions "maps/<id>.json", dialogue texts "maps/<id>Dialogue" (and the End and Lose
// texts of story songs), the disc pictures' id fragments and the catalogue's id lists.
#include <string>
#include <vector>

#include "tools/content/SongList.h"

namespace vkc {

// Checks one dialogue text: every counted line (4 or more characters) reads, after its first
// character, speaker ":" text, with a speaker who is on the stage. Empty on success.
std::string CheckDialogue(const std::string& text, const SongEntry& song);

bool WriteStages(const SongList& list, const std::string& sourceDir, const std::string& contentDir,
                 std::vector<std::string>* mapsFiles, std::string* error);

// Id fragments of the disc pictures, in match order (the first is also the fallback).
std::vector<std::string> DiscFragments(const SongList& list);

}  // namespace vkc
