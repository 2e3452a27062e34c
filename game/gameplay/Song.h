#pragma once
// The record of one playable song: what the catalogue fills, the screens show
// and gameplay turns into chart and music file names.
#include <string>

#include "engine/json/Json.h"
#include "game/gameplay/DifficultMode.h"

class Song {
 public:
  std::string songName;
  std::string singer;
  std::string id;
  std::string fileId;
  float speedMultipleEasy = 1;
  float speedMultiple = 1;
  float speedMultipleHard = 1;
  bool hasVocal = true;
  int week = 1;
  // Resource paths of the two character icons.
  std::string myCharacterIcon;
  std::string opCharacterIcon;
  bool isDataSwap = false;
  bool unlock = false;
  bool IsOnline = false;
  bool hasSongData = true;
  int costAds = 0;
  std::string songNameUnicode;
  std::string singerUnicode;

  Song() = default;
  Song(std::string id, std::string fileId, std::string songName, std::string singer, bool unlock,
       bool IsOnline, bool hasSongData, bool hasVocal);

  // fileId when set, else id: the base of the chart and music file names.
  std::string GetFileName() const;
  std::string GetInstFileName() const;
  std::string GetVoicesFileName() const;
  float GetSpeedMultiple(DifficultMode difficulty) const;
  void UpdateSearchNames();

  bool IsCharacterUnlocked() const;
  void UnlockCharacter() const;
  void ToDebugString() const;

  // Reads the record's fields by their own names; missing ones keep their
  // defaults. The search names are computed, not read.
  static Song FromJson(engine::JsonView json);
};
