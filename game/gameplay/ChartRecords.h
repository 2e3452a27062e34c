#pragma once
// The parts of a loaded chart: segments hold rows, a row holds the note groups
// handed out together, a group becomes one note box and carries its notes.
#include <utility>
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

// A note group as five plain values: box kind, lane, side (1 the player's), hold length and
// its notes. Nothing in the game reads one; it is the shape the chart tools share.
struct NoteGroupRecord {
  int num = 0;
  int noteId = 0;
  int mustHitSection = 0;
  float length = 0;
  std::vector<NoteRecord> notes;

  NoteGroupRecord() = default;
  NoteGroupRecord(int num_, int noteId_, int mustHitSection_, float length_,
                  std::vector<NoteRecord> notes_)
      : num(num_),
        noteId(noteId_),
        mustHitSection(mustHitSection_),
        length(length_),
        notes(std::move(notes_)) {}
};

struct ChartSegment {
  int startTime = 0;
  int endTime = 0;
  float speed = 0;
  int offsetTime = 0;
  engine::Json segmentName;  // kept as it came
  std::vector<NoteRow> notes;
};
