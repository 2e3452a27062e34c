#pragma once
// The built-in song list (content/songs/list.txt): one "[id]" block per song, in catalogue order,
// each followed by "key = value" lines.
#include <optional>
#include <string>
#include <vector>

namespace vkc {

struct SongEntry {
  std::string id;
  std::string songName;
  std::string singer;
  std::string fileId;  // empty: the id names the files
  int week = 1;
  bool hasVocal = true;
  bool isDataSwap = false;
  int costAds = 0;
  double speedEasy = 1, speedNormal = 1, speedHard = 1;
  std::string player = "hero";  // character names (see the character table of the art step)
  std::string opponent;
  std::string partner;  // optional
  std::string score;    // score file name under content/songs/scores/
  bool compactKeys = false;
  std::string scenery;  // stage look: one of the stage names the art step knows
  bool story = false;   // has start/end/lose sequences and a dialogue
  // A server song whose music only the backend's file store serves (none ships).
  bool musicServed = false;

  std::string FileName() const { return fileId.empty() ? id : fileId; }
  std::string InstName() const { return hasVocal ? FileName() + "_Inst" : FileName(); }
  std::string VoicesName() const { return hasVocal ? FileName() + "_Voices" : FileName(); }
};

struct SongList {
  std::vector<SongEntry> songs;
  std::vector<std::string> newsIds;  // "news = id id ..." line before the first block
};

// Parses the list; on a malformed line writes a message to `error` and returns nothing.
std::optional<SongList> ParseSongList(const std::string& text, std::string* error);

// Chart names of a song in difficulty order easy, normal, hard.
std::vector<std::string> ChartNames(const SongEntry& song);

}  // namespace vkc
