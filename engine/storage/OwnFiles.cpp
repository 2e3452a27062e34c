#include "engine/storage/OwnFiles.h"

#include <cctype>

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
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool IsOwnFileName(std::string_view fileName) {
  for (std::string_view own : kOwnFiles) {
    if (!StartsWithNoCase(fileName, own)) continue;
    if (fileName.size() == own.size()) return true;
    const char next = fileName[own.size()];
    if (next == '.' || next == '-') return true;
  }
  return false;
}

}  // namespace engine
