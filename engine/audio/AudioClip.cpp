/*
 * Builds clips from samples, bytes or files and moves them between load states. The synchronous
 * functions decode on the calling thread, while the async ones mark the clip Loading, hand a job
 * to Audio::Decode and return the clip at once. A decode ends in SetDecoded or SetFailed, which
 * set the state and then run the callbacks queued by WhenReady. State and queue have no lock, so
 * they belong to the main thread.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"

namespace engine {

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) return false;
  in.seekg(0, std::ios::beg);
  out.resize(static_cast<size_t>(size));
  if (size > 0) in.read(reinterpret_cast<char*>(out.data()), size);
  return static_cast<bool>(in) || in.eof();
}

namespace {
// 'music/theme.mp3' gives 'theme'; a name whose only dot comes first, such as '.wav', is kept
// whole.
std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}
}  // namespace

AudioClipPtr AudioClip::Create(std::string name, PcmData pcm) {
  auto clip = std::make_shared<AudioClip>(std::move(name));
  clip->SetDecoded(std::move(pcm));
  return clip;
}

AudioClipPtr AudioClip::FromBytes(std::string name, const std::vector<uint8_t>& bytes) {
  auto clip = std::make_shared<AudioClip>(std::move(name));
  // No format is passed, so these samples are Float32, whereas the worker asks for Int16.
  DecodeResult r = DecodeAudio(bytes);
  if (r.ok)
    clip->SetDecoded(std::move(r.pcm));
  else
    clip->SetFailed(r.error);
  return clip;
}

AudioClipPtr AudioClip::FromFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) {
    Log::Error("Audio: cannot read " + path);
    return nullptr;
  }
  return FromBytes(BaseName(path), bytes);
}

AudioClipPtr AudioClip::LoadAsync(std::string name, std::vector<uint8_t> bytes, Done done) {
  auto clip = std::make_shared<AudioClip>(std::move(name));
  clip->SetLoading();
  Audio::Decode(clip, std::move(bytes), "", std::move(done));
  return clip;
}

AudioClipPtr AudioClip::LoadFileAsync(const std::string& path, Done done) {
  auto clip = std::make_shared<AudioClip>(BaseName(path));
  clip->SetLoading();
  // The empty byte list is what makes the worker read the file itself.
  Audio::Decode(clip, {}, path, std::move(done));
  return clip;
}

AudioClipPtr AudioClip::StreamFileAsync(const std::string& path, Done done) {
  auto clip = std::make_shared<AudioClip>(BaseName(path));
  clip->SetLoading();
  Audio::Decode(clip, {}, path, std::move(done), true);
  return clip;
}

float AudioClip::length() const {
  return static_cast<float>(lengthAsDouble());
}

double AudioClip::lengthAsDouble() const {
  int rate = frequency();
  return rate > 0 ? static_cast<double>(samples()) / rate : 0.0;
}

// Rate, channels and frame count are copied out first, because the getters fall back to them once
// data_ is null.
void AudioClip::UnloadAudioData() {
  if (data_) {
    frequency_ = data_->rate;
    channels_ = data_->channels;
    frames_ = data_->frames();
  }
  data_.reset();
  if (state_ == LoadState::Loaded) state_ = LoadState::Unloaded;
}

void AudioClip::SetDecoded(PcmData pcm) {
  frequency_ = pcm.rate;
  channels_ = pcm.channels;
  frames_ = pcm.frames();
  data_ = std::make_shared<const PcmData>(std::move(pcm));
  // The state changes before the callbacks run: AudioSource::Play, called from one of them, would
  // otherwise still see Loading and queue itself again.
  state_ = LoadState::Loaded;
  RunWaiting();
}

void AudioClip::SetFailed(const std::string& why) {
  data_.reset();
  frames_ = 0;
  state_ = LoadState::Failed;
  Log::Error("Audio: cannot decode clip '" + name_ + "': " + why);
  RunWaiting();
}

void AudioClip::WhenReady(std::function<void()> ready) {
  if (!ready) return;
  if (state_ == LoadState::Loading)
    waiting_.push_back(std::move(ready));
  else
    ready();
}

void AudioClip::RunWaiting() {
  // The list is emptied before the callbacks run, so one that reaches WhenReady again cannot alter
  // the vector being walked.
  std::vector<std::function<void()>> waiting;
  waiting.swap(waiting_);
  for (auto& f : waiting) f();
}

}  // namespace engine
