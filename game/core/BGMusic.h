#pragma once
// The menu melody: chords read from "bg_music_data", one step per button click.
#include "engine/core/Component.h"
#include "engine/json/Json.h"

class BGMusic : public engine::Component {
 public:
  int noteIndex = 0;
  engine::Json notes = engine::Json::Array();

  void Start() override;
  // Loads the melody file; a missing or unreadable one leaves the melody empty (logged).
  void LoadMelody();
  // The chord at noteIndex, then the index moves on (wrapping after the last).
  // An empty melody gives an empty chord and stays put.
  engine::Json getNextNotes();
  void playNextNote();
};
