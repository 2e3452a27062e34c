#pragma once
// A sound asset: decoded samples plus a name. Shared by handle; the samples
// stay alive while a voice still reads them, even after UnloadAudioData.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/PcmData.h"

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
 public:
  enum class LoadState { Unloaded, Loading, Loaded, Failed };
  using Done = std::function<void(const AudioClipPtr&)>;

  explicit AudioClip(std::string name) : name_(std::move(name)) {}

  static AudioClipPtr Create(std::string name, PcmData pcm);
  // Decodes at once on the calling thread (tools and tests; the game decodes on the
  // workers). A decode failure is logged and gives a Failed clip without samples.
  static AudioClipPtr FromBytes(std::string name, const std::vector<uint8_t>& bytes);
  // nullptr (logged) when the file cannot be read.
  static AudioClipPtr FromFile(const std::string& path);
  // Decodes on the audio worker; the clip is Loading until `done` runs on the main thread.
  static AudioClipPtr LoadAsync(std::string name, std::vector<uint8_t> bytes, Done done = {});
  // Reads and decodes the file on the worker; a missing file ends Failed.
  static AudioClipPtr LoadFileAsync(const std::string& path, Done done = {});
  // For songs: the file is read and opened on the worker, and an mp3 then decodes block by
  // block as it plays (a few hundred kilobytes instead of its whole length in samples).
  static AudioClipPtr StreamFileAsync(const std::string& path, Done done = {});

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  LoadState loadState() const { return state_; }
  int frequency() const { return data_ ? data_->rate : frequency_; }
  int channels() const { return data_ ? data_->channels : channels_; }
  // Length in sample frames.
  int64_t samples() const { return data_ ? data_->frames() : frames_; }
  // Length in seconds (kept after the samples are unloaded).
  float length() const;
  double lengthAsDouble() const;
  bool hasSamples() const { return data_ && !data_->empty(); }
  std::shared_ptr<const PcmData> data() const { return data_; }

  // Runs `ready` on the main thread once a decode in progress has finished (loaded or
  // failed), or at once when the clip is not loading.
  void WhenReady(std::function<void()> ready);

  void UnloadAudioData();
  // Completion of a decode (main thread).
  void SetDecoded(PcmData pcm);
  void SetFailed(const std::string& why);
  void SetLoading() { state_ = LoadState::Loading; }

 private:
  std::string name_;
  LoadState state_ = LoadState::Unloaded;
  std::shared_ptr<const PcmData> data_;
  int frequency_ = 0, channels_ = 0;
  int64_t frames_ = 0;
  std::vector<std::function<void()>> waiting_;
  void RunWaiting();
};

// Reads a whole file; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out);

}  // namespace engine
