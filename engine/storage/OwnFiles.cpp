/*
 * Matches a name against a fixed list of reserved names, by prefix and then by the character that
 * follows.
 */
#include "engine/storage/OwnFiles.h"

#include "engine/text/AsciiCase.h"

namespace engine {
namespace {

constexpr std::string_view kOwnFiles[] = {
    "config.json",
    "remote_config.json",
    "vellumkeys.log",
    "analytics.jsonl",
    "prefs.sqlite3",
    "list_all_songs_from_server.dat",
    "list_new_songs_from_server.dat",
    "gamedata.dat",
    "vellumkeys.png",  // the share picture
};

}  // namespace

bool IsOwnFileName(std::string_view fileName) {
  for (std::string_view own : kOwnFiles) {
    if (!StartsWithNoCase(fileName, own)) continue;
    if (fileName.size() == own.size()) return true;
    // The name is longer than the reserved one here: "config.json.1" matches through its dot,
    // "config.jsonx" does not.
    const char next = fileName[own.size()];
    if (next == '.' || next == '-') return true;
  }
  return false;
}

}  // namespace engine
