/*
 * Reads the line-based song list in one pass and then checks the finished entries. A block header
 * appends a song and makes it the current one, and the key lines after it fill that song in place;
 * a key that is not given keeps its SongEntry default. The first problem ends the parse with a
 * message and no list, so the caller gets the whole list or nothing.
 */
#include "tools/content/SongList.h"

#include <cstdlib>

#include "tools/content/Files.h"

namespace vkc {
namespace {

bool ParseBool(const std::string& v, bool* out) {
  // The comma expression stores the value and then yields true: the result says whether the word
  // was recognised, so "no" sets *out to false and still returns true.
  if (v == "true" || v == "yes" || v == "1") return *out = true, true;
  if (v == "false" || v == "no" || v == "0") return *out = false, true;
  return false;
}

bool ParseInt(const std::string& v, int* out) {
  char* end = nullptr;
  long n = std::strtol(v.c_str(), &end, 10);
  // strtol stops at the first character it cannot use, so "12x" leaves end on the 'x' and is
  // refused. An empty string leaves end on the terminator and needs its own test.
  if (v.empty() || *end != '\0') return false;
  *out = static_cast<int>(n);
  return true;
}

bool IsIdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

std::vector<std::string> ChartNames(const SongEntry& song) {
  return {song.FileName() + "-easy", song.FileName(), song.FileName() + "-hard"};
}

std::optional<SongList> ParseSongList(const std::string& text, std::string* error) {
  SongList list;
  SongEntry* cur = nullptr;
  int lineNo = 0;
  auto fail = [&](const std::string& msg) {
    if (error) *error = "list.txt:" + std::to_string(lineNo) + ": " + msg;
    return std::nullopt;
  };
  for (const std::string& raw : Split(text, '\n')) {
    ++lineNo;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[') {
      // The shortest good header is three characters, as in "[a]"; "[]" would give an empty id.
      if (line.back() != ']' || line.size() < 3) return fail("bad block header");
      SongEntry e;
      e.id = line.substr(1, line.size() - 2);
      for (char c : e.id)
        if (!IsIdChar(c)) return fail("id must be lower-case ascii: " + e.id);
      for (const auto& s : list.songs)
        if (s.id == e.id) return fail("duplicate id " + e.id);
      list.songs.push_back(e);
      // push_back may move the vector's storage, so the pointer is taken afresh after each append.
      cur = &list.songs.back();
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos) return fail("expected key = value");
    std::string key = Trim(line.substr(0, eq));
    std::string value = Trim(line.substr(eq + 1));
    // Before the first header there is no song to fill, and news is the one key accepted; inside a
    // block it ends as an unknown key.
    if (!cur) {
      if (key == "news") {
        list.newsIds = SplitWords(value);
        continue;
      }
      return fail("key before the first song: " + key);
    }
    bool ok = true;
    if (key == "songName")
      cur->songName = value;
    else if (key == "singer")
      cur->singer = value;
    else if (key == "fileId")
      cur->fileId = value;
    else if (key == "week")
      ok = ParseInt(value, &cur->week);
    else if (key == "hasVocal")
      ok = ParseBool(value, &cur->hasVocal);
    else if (key == "isDataSwap")
      ok = ParseBool(value, &cur->isDataSwap);
    else if (key == "costAds")
      ok = ParseInt(value, &cur->costAds);
    else if (key == "story")
      ok = ParseBool(value, &cur->story);
    else if (key == "score")
      cur->score = value;
    else if (key == "scenery")
      cur->scenery = value;
    else if (key == "music") {
      ok = value == "shipped" || value == "served";
      cur->musicServed = value == "served";
    } else if (key == "keys") {
      ok = value == "compact" || value == "long";
      cur->compactKeys = value == "compact";
    } else if (key == "speed") {
      auto w = SplitWords(value);
      ok = w.size() == 3;
      if (ok) {
        cur->speedEasy = std::strtod(w[0].c_str(), nullptr);
        cur->speedNormal = std::strtod(w[1].c_str(), nullptr);
        cur->speedHard = std::strtod(w[2].c_str(), nullptr);
        ok = cur->speedEasy > 0 && cur->speedNormal > 0 && cur->speedHard > 0;
      }
    } else if (key == "characters") {
      auto w = SplitWords(value);
      ok = w.size() == 2 || w.size() == 3;
      if (ok) {
        cur->player = w[0];
        cur->opponent = w[1];
        // Two names clear the partner, so a repeated characters line keeps none from the earlier
        // one.
        cur->partner = w.size() == 3 ? w[2] : "";
      }
    } else {
      return fail("unknown key " + key);
    }
    if (!ok) return fail("bad value for " + key + ": " + value);
  }
  for (const auto& s : list.songs) {
    // Everything below names files of the content folder.
    for (const std::string& name :
         {s.fileId, s.score, s.player, s.opponent, s.partner, s.scenery}) {
      if (!name.empty() && !IsSafeName(name)) {
        if (error) *error = "song " + s.id + ": '" + name + "' cannot name a file";
        return std::nullopt;
      }
    }
    // The player is not tested here because it defaults to "hero".
    if (s.songName.empty() || s.singer.empty() || s.opponent.empty() || s.score.empty()) {
      if (error) *error = "song " + s.id + " lacks songName, singer, characters or score";
      return std::nullopt;
    }
  }
  return list;
}

}  // namespace vkc
