/*
 * Reads the song list from the content folder and keeps its entries in file order. LoadFromContent
 * fetches the text, Json::Parse turns it into a tree, and FromJson copies the usable entries into
 * listSong; AddSong appends one directly.
 */
#include "game/gameplay/SongData.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SafeName.h"

void SongData::ClearSongs() {
  listSong.clear();
}

void SongData::AddSong(std::string songName, std::string fileId, std::string singer,
                       std::string id) {
  // The flags are, in order, unlock, isOnline, hasSongData and hasVocal.
  listSong.emplace_back(std::move(id), std::move(fileId), std::move(songName), std::move(singer),
                        false, false, true, true);
}

SongData SongData::FromJson(engine::JsonView json) {
  SongData data;
  engine::JsonView list = json["listSong"];
  if (!list.IsArray()) {
    engine::Log::Error("Song list has no \"listSong\" array");
    return data;
  }
  int index = 0;
  for (engine::JsonView entry : list.Items()) {
    // Counted before the checks, so a logged number is the entry's place in the array starting
    // from 1, skipped entries included.
    ++index;
    if (!entry.IsObject()) {
      engine::Log::Warning("Song list entry " + std::to_string(index) +
                           " is not an object; skipped");
      continue;
    }
    Song song = Song::FromJson(entry);
    if (!engine::IsSafeName(song.id) || !engine::IsSafeName(song.GetFileName())) {
      engine::Log::Error("Song list entry " + std::to_string(index) + ": refused song id '" +
                         song.id + "' / file '" + song.GetFileName() + "'");
      continue;
    }
    data.listSong.push_back(std::move(song));
  }
  return data;
}

SongData SongData::LoadFromContent() {
  std::optional<std::string> text = engine::Resources::LoadText(kResourcePath);
  if (!text) {
    engine::Log::Error(std::string("Song list not found: ") + kResourcePath);
    return {};
  }
  return FromJson(engine::Json::Parse(*text).View());
}
