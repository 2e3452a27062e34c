#pragma once
// The shipped song list in story order, read from "Data/SongData.json" in the
// content folder: {"listSong": [ {song fields...}, ... ]}.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "game/gameplay/Song.h"

class SongData {
 public:
  static constexpr const char* kResourcePath = "Data/SongData.json";

  std::vector<Song> listSong;

  void ClearSongs();
  void AddSong(std::string songName, std::string fileId, std::string singer, std::string id);

  // Songs whose id or file name would not be a safe file name are left out
  // (logged), as are entries that are not objects.
  static SongData FromJson(engine::JsonView json);
  // Empty (logged) when the file is missing or unreadable.
  static SongData LoadFromContent();
};
