#pragma once
// Holds the song data record the song list could be uploaded from. Nothing is uploaded:
// the record only stands ready on the list screen.
#include <memory>

#include "engine/core/Component.h"

class SongData;

class UploadListSong : public engine::Component {
 public:
  std::shared_ptr<SongData> allSong;

  void Start() override {}
};
