#pragma once

#include <string_view>
#include <vector>

#include "game/core/ISongCatalogue.h"

// A catalogue with no songs, for tests of screens that only need one to exist.
struct EmptySongCatalogue : ISongCatalogue {
  std::vector<Song> none;
  const std::vector<Song>& PlayableSongs() override { return none; }
  bool IsBuiltInSong(std::string_view) override { return false; }
  bool IsDefaultUnlocked(std::string_view) override { return false; }
  bool HasDownloadedChart(std::string_view) override { return false; }
  bool HasChart(const Song&) override { return false; }
  bool HasDownloadedMusic(const Song&) override { return false; }
  bool HasPackagedMusic(const Song&) override { return false; }
  void Reload() override {}
};
