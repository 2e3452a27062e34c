/*
 * Renders a batch of songs to mp3 on a pool of threads, leaving alone those whose stored key and
 * files are still current. Each worker claims a job by index, checks it, renders and encodes it,
 * and stores the key last. The workers share the job counter, the count of finished jobs and the
 * error list, which a mutex guards.
 */
#include "tools/content/Music.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "tools/content/Files.h"
#include "tools/content/Mp3Writer.h"
#include "tools/content/Synth.h"

namespace vkc {
namespace {

std::string OutDir(const MusicJob& job, const std::string& contentDir) {
  return job.outDir.empty() ? JoinPath(contentDir, "MusicData") : job.outDir;
}

bool FilesCurrent(const MusicJob& job, const std::string& contentDir, const std::string& keyPath) {
  auto key = ReadFile(keyPath);
  // The key alone is not enough: the loop below also catches an mp3 deleted since the last run.
  if (!key || *key != job.cacheKey) return false;
  std::error_code ec;
  for (const std::string& name : {job.song->InstName(), job.song->VoicesName()})
    if (!std::filesystem::is_regular_file(JoinPath(OutDir(job, contentDir), name + ".mp3"), ec))
      return false;
  return true;
}

std::string RunJob(const MusicJob& job, const std::string& contentDir) {
  const Arrangement& a = *job.arrangement;
  StereoBuffer inst = RenderInstrumental(a);
  StereoBuffer voices = RenderVocals(a);
  // One gain for both tracks so that the two played together never clip.
  StereoBuffer sum = inst;
  sum.Add(voices);
  float peak = sum.Peak();
  // A summed peak of 1.78 gives a gain of 0.5, and a quiet mix is raised the same way. Silence
  // keeps a gain of 1 to avoid dividing by zero.
  float gain = peak > 0 ? 0.89f / peak : 1.f;
  auto write = [&](const std::string& name, const StereoBuffer& buf) -> std::string {
    std::string mp3 = EncodeMp3(buf);
    if (mp3.empty()) return "mp3 encoding failed for " + name;
    if (!WriteFile(JoinPath(OutDir(job, contentDir), name + ".mp3"), mp3))
      return "cannot write " + name + ".mp3";
    return {};
  };
  if (!job.song->hasVocal) {
    sum.Scale(gain);
    return write(job.song->InstName(), sum);
  }
  inst.Scale(gain);
  voices.Scale(gain);
  if (auto err = write(job.song->InstName(), inst); !err.empty()) return err;
  return write(job.song->VoicesName(), voices);
}

}  // namespace

bool RenderMusic(const std::vector<MusicJob>& jobs, const std::string& contentDir,
                 const std::string& workDir, unsigned threads, std::vector<std::string>* errors,
                 int* rendered) {
  std::atomic<size_t> next{0};
  std::atomic<int> done{0};
  std::mutex mu;
  auto worker = [&] {
    // fetch_add hands each index to one worker; an index past the end stops that worker.
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      const MusicJob& job = jobs[i];
      const std::string keyPath = JoinPath(workDir, "music-" + job.song->id + ".key");
      if (FilesCurrent(job, contentDir, keyPath)) continue;
      std::string err = RunJob(job, contentDir);
      // Written only after the job succeeded, so a failed render is not recorded as current.
      if (err.empty() && !WriteFile(keyPath, job.cacheKey)) err = "cannot write " + keyPath;
      if (!err.empty()) {
        std::lock_guard<std::mutex> lock(mu);
        errors->push_back(job.song->id + ": " + err);
      } else {
        ++done;
      }
    }
  };
  std::vector<std::thread> pool;
  // Eight threads for three jobs start three workers; zero threads or no jobs still start one.
  unsigned n = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(jobs.size())));
  for (unsigned t = 0; t < n; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  if (rendered) *rendered = done;
  // Messages already in the list on entry also make the result false.
  return errors->empty();
}

}  // namespace vkc
