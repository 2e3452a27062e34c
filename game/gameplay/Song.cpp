/*
 * Turns a song record into file names, a speed factor and an unlock check. The long constructor
 * and FromJson both fill a record and finish by folding the title and singer into the search
 * names. The character unlock is not part of the record: it lives in the player preferences, under
 * a key made of a prefix and the id.
 */
#include "game/gameplay/Song.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "game/core/TextFolding.h"
#include "game/gameplay/CharacterUnlocks.h"

namespace {
const char* const kCharacterUnlockPrefix = "IsUnlockChar2";
}

Song::Song(std::string id_, std::string fileId_, std::string songName_, std::string singer_,
           bool unlock_, bool isOnline_, bool hasSongData_, bool hasVocal_)
    : songName(std::move(songName_)),
      singer(std::move(singer_)),
      id(std::move(id_)),
      fileId(std::move(fileId_)),
      hasVocal(hasVocal_),
      unlock(unlock_),
      IsOnline(isOnline_),
      hasSongData(hasSongData_) {
  UpdateSearchNames();
}

std::string Song::GetFileName() const {
  return fileId.empty() ? id : fileId;
}

// A song with vocals has its music in two files: base name "abc" gives "abc_Inst" here and
// "abc_Voices" below. Without vocals both methods return plain "abc".
std::string Song::GetInstFileName() const {
  return hasVocal ? GetFileName() + "_Inst" : GetFileName();
}

std::string Song::GetVoicesFileName() const {
  return hasVocal ? GetFileName() + "_Voices" : GetFileName();
}

float Song::GetSpeedMultiple(DifficultMode difficulty) const {
  switch (difficulty) {
    case DifficultMode::easy:
      return speedMultipleEasy;
    case DifficultMode::hard:
      return speedMultipleHard;
    default:
      return speedMultiple;
  }
}

// Must be called again after songName or singer changes, because the folded copies do not follow
// by themselves.
void Song::UpdateSearchNames() {
  singerUnicode = vk::FoldVietnamese(singer);
  songNameUnicode = vk::FoldVietnamese(songName);
}

bool Song::IsCharacterUnlocked() const {
  // A stored value above 0 is enough. With no entry the default 0 falls through to the built-in
  // list of ids.
  if (engine::PlayerPrefs::GetInt(kCharacterUnlockPrefix + id, 0) > 0) return true;
  const auto& ids = DefaultCharacterUnlockSongIds();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Song::UnlockCharacter() const {
  engine::PlayerPrefs::SetInt(kCharacterUnlockPrefix + id, 1);
  engine::PlayerPrefs::Save();
}

void Song::ToDebugString() const {
  using engine::text::FormatBool;
  engine::Log::Info("id :: " + id + " - fileID :: " + fileId + " - songName :: " + songName +
                    " - singer :: " + singer + " - unlock :: " + FormatBool(unlock) +
                    " - isOnline :: " + FormatBool(IsOnline) +
                    " - hasSongData :: " + FormatBool(hasSongData));
}

Song Song::FromJson(engine::JsonView json) {
  Song s;
  s.songName = json["songName"].String();
  s.singer = json["singer"].String();
  s.id = json["id"].String();
  s.fileId = json["fileId"].String();
  s.speedMultipleEasy = json["speedMultipleEasy"].Float(s.speedMultipleEasy);
  s.speedMultiple = json["speedMultiple"].Float(s.speedMultiple);
  s.speedMultipleHard = json["speedMultipleHard"].Float(s.speedMultipleHard);
  s.hasVocal = json["hasVocal"].Bool(s.hasVocal);
  s.week = json["week"].Int(s.week);
  s.myCharacterIcon = json["myCharacterIcon"].String();
  s.opCharacterIcon = json["opCharacterIcon"].String();
  s.isDataSwap = json["isDataSwap"].Bool(s.isDataSwap);
  s.unlock = json["unlock"].Bool(s.unlock);
  s.IsOnline = json["IsOnline"].Bool(s.IsOnline);
  s.hasSongData = json["hasSongData"].Bool(s.hasSongData);
  s.costAds = json["costAds"].Int(s.costAds);
  // Has to follow the reads of songName and singer, or the search names would be folded from empty
  // strings.
  s.UpdateSearchNames();
  return s;
}
