/*
 * Turns the parsed song list into indented JSON text, one object per song in list order, and
 * builds the icon path that the stage and catalogue writers share.
 */
#include "tools/content/SongDataWriter.h"

#include <nlohmann/json.hpp>

namespace vkc {

std::string CharacterIconPath(const std::string& character) {
  return "Sprites/Characters/" + character + "/icon";
}

std::string SongDataJson(const SongList& list) {
  using json = nlohmann::ordered_json;
  json songs = json::array();
  for (const SongEntry& s : list.songs) {
    json o = json::object();
    o["songName"] = s.songName;
    o["singer"] = s.singer;
    o["id"] = s.id;
    // FileName() falls back to the id, so a song "abc" with no fileId is written with "fileId":
    // "abc" and not an empty string.
    o["fileId"] = s.FileName();
    o["speedMultipleEasy"] = s.speedEasy;
    o["speedMultiple"] = s.speedNormal;
    o["speedMultipleHard"] = s.speedHard;
    o["hasVocal"] = s.hasVocal;
    o["week"] = s.week;
    o["isDataSwap"] = s.isDataSwap;
    o["unlock"] = false;
    o["IsOnline"] = false;
    o["hasSongData"] = true;
    o["costAds"] = s.costAds;
    o["myCharacterIcon"] = CharacterIconPath(s.player);
    o["opCharacterIcon"] = CharacterIconPath(s.opponent);
    songs.push_back(o);
  }
  json root = json::object();
  root["listSong"] = songs;
  return root.dump(2) + "\n";
}

}  // namespace vkc
