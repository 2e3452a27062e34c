#pragma once
// Data/SongData.json: the shipped song list in catalogue order, with the song record's field names.
#include <string>

#include "tools/content/SongList.h"

namespace vkc {

std::string SongDataJson(const SongList& list);
// Resource path of a character's icon sprite (also used by the art step).
std::string CharacterIconPath(const std::string& character);

}  // namespace vkc
