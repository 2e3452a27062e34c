#pragma once
// Renders and encodes a song's music files into <content>/MusicData/ (or the job's own folder).
#include <string>
#include <vector>

#include "tools/content/Score.h"
#include "tools/content/SongList.h"

namespace vkc {

struct MusicJob {
  const SongEntry* song = nullptr;
  const Arrangement* arrangement = nullptr;
  std::string cacheKey;  // hash of everything the files are made from
  std::string outDir;    // where the .mp3 files go; empty: <content>/MusicData
};

// Encodes the jobs on `threads` workers; a job whose files exist with the same cache key (kept
// in `workDir`) is skipped. Returns false and fills `errors` when a file could not be written.
bool RenderMusic(const std::vector<MusicJob>& jobs, const std::string& contentDir,
                 const std::string& workDir, unsigned threads, std::vector<std::string>* errors,
                 int* rendered);

}  // namespace vkc
