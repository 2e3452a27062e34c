#pragma once
// The parts of a loaded chart: segments hold rows, a row holds the note groups
// handed out together, a group becomes one note box and carries its notes.
#include <vector>

#include "engine/json/Json.h"
#include "game/gameplay/NoteRecord.h"

struct NoteGroup {
  int num = 0;     // box kind
  int noteId = 0;  // lane
  bool mustHitSection = false;
  float length = 0;  // hold seconds; 0 is a tap box
  float sizeY = 0;
  float startTime = 0;
  float speed = 0;                     // the enclosing segment's speed
  std::vector<NoteRecord> notes;       // never empty once loaded
  std::vector<NoteRecord> extraNotes;  // may be empty
};

using NoteRow = std::vector<NoteGroup>;

struct ChartSegment {
  int startTime = 0;
  int endTime = 0;
  float speed = 0;
  int offsetTime = 0;
  engine::Json segmentName;  // kept as it came
  std::vector<NoteRow> notes;
};
