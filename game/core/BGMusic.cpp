/*
 * Loads a list of chords from a JSON resource and hands them out one at a time in a loop. Start
 * rewinds and loads; each playNextNote call then takes one chord through getNextNotes and reads
 * its fields.
 */
#include "game/core/BGMusic.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/core/GameUtils.h"

void BGMusic::Start() {
  noteIndex = 0;
  LoadMelody();
}

void BGMusic::LoadMelody() {
  // Emptied first, so a failed read or a root without a "notes" array leaves no chords from an
  // earlier load.
  notes = engine::Json::Array();
  auto text = engine::Resources::LoadText("bg_music_data");
  if (!text) {
    engine::Log::Error("BGMusic: cannot read the melody \"bg_music_data\"");
    return;
  }
  engine::Json root = JsonUtils::Parse(*text);
  if (root["notes"].IsArray()) notes = engine::Json(root["notes"]);
}

engine::Json BGMusic::getNextNotes() {
  int count = static_cast<int>(notes.Size());
  if (count == 0) return engine::Json::Array();
  if (noteIndex >= count || noteIndex < 0) noteIndex = 0;
  engine::Json chord(notes[noteIndex]);
  ++noteIndex;
  return chord;
}

void BGMusic::playNextNote() {
  engine::Json chord = getNextNotes();
  for (auto note : chord.Items()) {
    // The melody is silent; a click only moves it on. The fields are read as the data asks.
    (void)note["note_id"].Int();
    (void)note["length"].Double();
  }
}
