/*
 * Checks a server answer and splits it into song records, id lists and warnings without storing or
 * logging anything. Read stops with a filled problem when the answer as a whole is unusable, while
 * single bad ids only add a warning and are left out.
 */
#include "game/catalogue/CatalogueAnswer.h"

#include "engine/json/Json.h"
#include "engine/storage/SafeName.h"
#include "engine/text/Utf8.h"
#include "game/core/GameStatic.h"

namespace {

constexpr const char* kNoFunction = "No have function";

bool Usable(const std::string& answer) {
  // The marker refuses the answer wherever it stands in the text.
  return !answer.empty() && answer.find(kNoFunction) == std::string::npos;
}

// Ids of a server list that may become names; the others are dropped (with a warning).
std::optional<std::vector<std::string>> IdList(engine::JsonView list, const char* what,
                                               std::vector<std::string>& warnings) {
  // A missing list stays distinct from an empty one, so the storing side can leave its stored list
  // alone.
  if (!list.IsArray()) return std::nullopt;
  std::vector<std::string> ids;
  for (auto item : list.Items()) {
    std::string id = item.String();
    if (engine::IsSafeName(id)) {
      ids.push_back(id);
    } else {
      warnings.push_back(std::string("Catalogue: refused id \"") + engine::utf8::Clip(id, 64) +
                         "\" in " + what);
    }
  }
  return ids;
}

}  // namespace

std::string CatalogueAnswer::Describe(const std::string& answer) {
  // Only the first character that is not blank is looked at, so a broken object is still described
  // as a JSON object.
  const auto first = answer.find_first_not_of(" \t\r\n");
  const char* kind = first == std::string::npos ? "empty"
                     : answer[first] == '{'     ? "a JSON object"
                     : answer[first] == '['     ? "a JSON array"
                                                : "text";
  return std::to_string(answer.size()) + " bytes, " + kind;
}

CatalogueAnswer CatalogueAnswer::Read(const std::string& answer) {
  CatalogueAnswer update;
  if (!Usable(answer)) {
    update.problem = answer.empty() ? "an empty answer" : "\"No have function\"";
    return update;
  }
  std::string error;
  engine::Json doc = engine::Json::Parse(answer, &error);
  if (!doc.IsObject() || !doc["list_songs"].IsArray()) {
    update.problem = error.empty() ? "not a catalogue" : "not JSON (" + error + ")";
    return update;
  }
  engine::JsonView songs = doc["list_songs"];
  update.newVersion = doc["new_version"].Int64();
  // Counts the elements before any are skipped: ten songs with two refused ids give 10 here and 8
  // in songs.
  update.songCount = songs.Size();
  update.songs.reserve(update.songCount);
  for (auto song : songs.Items()) {
    if (!song.IsObject()) continue;
    std::string id = song["song_id"].String();
    if (!engine::IsSafeName(id)) {
      update.warnings.push_back("ALL SONG DATA DOWNLOAD : skipped a song with the id \"" +
                                engine::utf8::Clip(id, 64) + "\"");
      continue;
    }
    // The record is kept as dumped text, which is what the store later compares to find changed
    // songs.
    update.songs.emplace_back(std::move(id), engine::Json(song).Dump());
  }
  update.allIds =
      IdList(doc["list_all_song_ids"], GameStatic::kListAllSongsFromServer, update.warnings);
  update.newIds =
      IdList(doc["list_new_song_ids"], GameStatic::kListNewSongsFromServer, update.warnings);
  return update;
}
