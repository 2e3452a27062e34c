#pragma once
// The backend's test catalogue (the folder tools/backend serves): the songs of
// content/songs/server.txt with their charts, descriptions and cover pictures, a
// banner list, a house-ad list and a remote configuration document.
#include <string>
#include <vector>

#include "tools/content/Scenery.h"
#include "tools/content/Score.h"
#include "tools/content/SongList.h"

namespace vkc {

// `builtIn` is the shipped list: the server's full id order puts its songs first. Each
// server song's description carries its stage, built from `looks`.
bool WriteServerCatalogue(const SongList& builtIn, const SongList& server,
                          const std::vector<Arrangement>& arrangements,
                          const std::vector<SceneryLook>& looks, const std::string& dir,
                          std::string* error);

}  // namespace vkc
