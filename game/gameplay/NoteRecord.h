/*
 * Plain note data plus two progress flags, which ResetFlags clears so a chart can be replayed
 * without reloading.
 */
#pragma once
// One musical note of a chart group.
struct NoteRecord {
  float startTime = 0;
  int noteId = 0;
  float volume = 0;
  float length = 0;
  int offsetTime = 0;
  float subSizeY = 0;
  bool isDispatched = false;
  bool isPlayed = false;

  NoteRecord() = default;
  // The order differs from the fields: (-1, 1, 0, 240) means id -1, volume 1, start 0, length 240.
  NoteRecord(int noteId_, float volume_, float startTime_, float length_, int offsetTime_ = 0,
             float subSizeY_ = 0)
      : startTime(startTime_),
        noteId(noteId_),
        volume(volume_),
        length(length_),
        offsetTime(offsetTime_),
        subSizeY(subSizeY_) {}

  void ResetFlags() {
    isDispatched = false;
    isPlayed = false;
  }
};
