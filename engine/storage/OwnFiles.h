#pragma once
// The files the game itself keeps in the data folder. A name that comes from
// data (a song id, a downloaded file) must never become one of them: a song
// called "config" would otherwise read the deployment config as its chart.
#include <string_view>

namespace engine {

// True for the game's own file names and their companions (rotated logs,
// journals, copies set aside): "config.json", "prefs.sqlite3-journal", ...
// Compared without case, for folders that ignore it.
bool IsOwnFileName(std::string_view fileName);

}  // namespace engine
