/*
 * Plays one main clip plus one-shots through a single mixer channel, opened on first use. Settings
 * live in the source and are copied to the mixer, by PushChannel for the channel and by
 * ApplyVoiceSettings for the main voice, so they can be set before anything sounds. voice_ is -1
 * while no main voice is held. Set the clip before its start time, scheduled end or loop region,
 * since SetClip clears all three.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
// "The current position", as opposed to the position at a given moment.
constexpr int64_t kNowNs = INT64_MIN;
int64_t ToFrames(double seconds, int rate) {
  return std::llround(seconds * rate);
}
}  // namespace

AudioSource::~AudioSource() {
  CloseChannel();
}

void AudioSource::Awake() {
  Audio::AttachToWorld();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  CloseChannel();
}

void AudioSource::CloseChannel() {
  if (channel_ < 0) return;
  Audio::mixer().CloseChannel(channel_);
  channel_ = -1;
  voice_ = -1;
}

int AudioSource::EnsureChannel() {
  if (channel_ < 0) {
    Audio::AttachToWorld();
    channel_ = Audio::mixer().OpenChannel();
    PushChannel();
  }
  return channel_;
}

void AudioSource::PushChannel() {
  if (channel_ < 0) return;
  Audio::mixer().SetChannel(channel_, {volume_, pitch_, mute_, paused_});
}

void AudioSource::SetClip(AudioClipPtr clip) {
  // Setting the same clip again changes nothing, so its playback goes on.
  if (clip == clip_) return;
  playPending_ = false;
  if (voice_ >= 0) ReleaseMainVoice();
  paused_ = false;
  PushChannel();
  clip_ = std::move(clip);
  pendingTime_ = 0;
  endFrame_ = -1;
  regionStart_ = 0;
  regionEnd_ = -1;
}

void AudioSource::SetVolume(float volume) {
  // std::clamp lets NaN through, so non-finite values are turned away first and the old volume
  // stays.
  if (!std::isfinite(volume)) return;
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  PushChannel();
}

void AudioSource::SetPitch(float pitch) {
  if (!std::isfinite(pitch)) return;
  pitch_ = std::clamp(pitch, 0.0f, 3.0f);
  PushChannel();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_ >= 0) Audio::mixer().SetVoiceLoop(voice_, loop);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  PushChannel();
}

// Notices a main voice that has ended on its own and lets go of it. The position then reads as
// pendingTime_, which the release sets to 0.
void AudioSource::Refresh() const {
  if (voice_ < 0) return;
  VoiceStatus st = Audio::mixer().Voice(voice_);
  if (st.valid && st.sounding) return;
  const_cast<AudioSource*>(this)->ReleaseMainVoice();
}

// paused_ is cleared without telling the mixer, so Stop, SetClip and Play call PushChannel
// afterwards.
void AudioSource::ReleaseMainVoice() {
  if (voice_ >= 0) Audio::mixer().ReleaseVoice(voice_);
  voice_ = -1;
  paused_ = false;
  endFrame_ = -1;
  pendingTime_ = 0;
  clock_.Reset();
  lastStampPos_ = -1;
}

double AudioSource::timeAsDouble() const {
  return TimeAt(NowNs(), kNowNs);
}

// steadySeconds must count from the epoch of steady_clock, the clock NowNs reads.
double AudioSource::timeAt(double steadySeconds) const {
  return TimeAt(NowNs(), static_cast<int64_t>(steadySeconds * 1e9));
}

double AudioSource::TimeAt(int64_t nowNs, int64_t whenNs) const {
  Refresh();
  if (voice_ < 0 || !clip_ || clip_->frequency() <= 0) return pendingTime_;
  const double rate = clip_->frequency();
  VoiceStatus st = Audio::mixer().Voice(voice_);
  if (paused_ || st.stampNs == 0) return st.position / rate;
  // A voice advancing 66150 frames per second in a 44100 Hz clip has speed 1.5.
  const double speed = st.framesPerSecond / rate;  // clip seconds per second
  double position, at;
  if (!Audio::realtime()) {
    // A manual device has rendered exactly up to the moment it last advanced.
    position = st.position / rate;
    at = st.stampNs * 1e-9;
  } else {
    // A loop wrapped since the last read: the clock starts over from the new position.
    if (st.positionAtStamp < lastStampPos_) clock_.Reset();
    lastStampPos_ = st.positionAtStamp;
    position = clock_.Sample(st.positionAtStamp / rate, st.stampNs, speed, nowNs);
    // What is heard now was mixed one output latency ago.
    position -= Audio::device()->outputLatency() * speed;
    at = nowNs * 1e-9;
  }
  // Shifts the result from the moment it belongs to over to whenNs: at 10.0 s with speed 1.5, a
  // whenNs 20 ms earlier gives 9.97 s. A later whenNs moves it forward, and the clamp keeps it
  // inside the clip.
  if (whenNs != kNowNs) position -= (at - whenNs * 1e-9) * speed;
  return std::clamp(position, 0.0, clip_->lengthAsDouble());
}

void AudioSource::SetTime(double seconds) {
  if (!std::isfinite(seconds)) return;
  double length = clip_ ? clip_->lengthAsDouble() : 0;
  seconds = std::clamp(seconds, 0.0, length);
  Refresh();
  // With no voice the time waits in pendingTime_ for the next Play. A held voice implies a clip,
  // because SetClip releases the voice, so clip_ needs no check below.
  if (voice_ < 0) {
    pendingTime_ = seconds;
    return;
  }
  Audio::mixer().SeekVoice(voice_, seconds * clip_->frequency());
  clock_.Reset();
  lastStampPos_ = -1;
}

bool AudioSource::isPlaying() const {
  if (channel_ < 0 || paused_) return false;
  Refresh();
  // Asks about the whole channel, which one-shots share, not just the main voice.
  return Audio::mixer().ChannelSounding(channel_);
}

void AudioSource::Play() {
  if (paused_ && voice_ >= 0) {
    UnPause();
    return;
  }
  if (clip_ && clip_->loadState() == AudioClip::LoadState::Loading) {
    // Still decoding: start as soon as the samples are there.
    if (playPending_) return;
    // One flag stands for repeated Play calls during a load, so they start a single voice. Stop,
    // Pause and SetClip cancel the start by clearing it.
    playPending_ = true;
    engine::Ref<AudioSource> self(this);
    // The clip keeps this callback: a strong handle back to it would never be freed.
    clip_->WhenReady([self, clip = std::weak_ptr<AudioClip>(clip_)] {
      // Play, Stop, Play during one load leaves two callbacks: the first clears the flag and
      // starts the clip, the second finds it false and returns.
      if (!self || self->clip_ != clip.lock() || !self->playPending_) return;
      self->playPending_ = false;
      self->Play();
    });
    return;
  }
  playPending_ = false;
  if (!clip_ || !clip_->hasSamples()) return;
  if (EnsureChannel() < 0) return;
  double start = pendingTime_;
  if (voice_ >= 0) ReleaseMainVoice();
  int64_t end = endFrame_;
  paused_ = false;
  PushChannel();
  voice_ = Audio::mixer().StartVoice(channel_, clip_->data(), start * clip_->frequency(), 1.0f,
                                     loop_, false);
  endFrame_ = end;
  pendingTime_ = 0;
  ApplyVoiceSettings();
}

void AudioSource::ApplyVoiceSettings() {
  if (voice_ < 0) return;
  Mixer& m = Audio::mixer();
  m.SetVoiceLoop(voice_, loop_);
  m.SetVoiceRegion(voice_, regionStart_, regionEnd_);
  m.SetVoiceEnd(voice_, endFrame_);
}

void AudioSource::Pause() {
  playPending_ = false;
  if (channel_ < 0) return;
  paused_ = true;
  PushChannel();
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  // Stamps from before the pause say nothing about the time after it, so the clock starts afresh.
  clock_.Reset();
  lastStampPos_ = -1;
  PushChannel();
}

void AudioSource::Stop() {
  playPending_ = false;
  if (channel_ >= 0) Audio::mixer().StopChannel(channel_);
  // The channel was stopped as a whole, so the id is dropped first and ReleaseMainVoice only
  // resets fields. The next Play begins at 0 unless SetTime is called in between.
  voice_ = -1;
  ReleaseMainVoice();
  PushChannel();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  // There is no pending flag here: two calls during a load give two sounds.
  if (clip && clip->loadState() == AudioClip::LoadState::Loading) {
    engine::Ref<AudioSource> self(this);
    // Weak, as in Play: the clip holds the callback.
    clip->WhenReady([self, weak = std::weak_ptr<AudioClip>(clip), volumeScale] {
      AudioClipPtr ready = weak.lock();
      if (self && ready && ready->hasSamples()) self->PlayOneShot(ready, volumeScale);
    });
    return;
  }
  if (!clip || !clip->hasSamples()) {
    Log::Warning("AudioSource: PlayOneShot was called without a playable clip");
    return;
  }
  if (EnsureChannel() < 0) return;
  // The voice id is not kept, so this source cannot seek or release the sound on its own later.
  Audio::mixer().StartVoice(channel_, clip->data(), 0, volumeScale, false, true);
}

void AudioSource::SetScheduledEnd(double clipSeconds) {
  int rate = clip_ ? clip_->frequency() : 0;
  // Measured in clip time: 1.5 s at 44100 Hz is frame 66150. -1 stands for no scheduled end, and
  // is also the result while the clip has no known rate.
  endFrame_ = (clipSeconds < 0 || rate <= 0 || !std::isfinite(clipSeconds))
                  ? -1
                  : ToFrames(clipSeconds, rate);
  if (voice_ >= 0) Audio::mixer().SetVoiceEnd(voice_, endFrame_);
}

void AudioSource::SetLoopRegion(double startSeconds, double endSeconds) {
  int rate = clip_ ? clip_->frequency() : 0;
  if (rate <= 0 || !std::isfinite(startSeconds) || !std::isfinite(endSeconds) ||
      endSeconds <= startSeconds) {
    regionStart_ = 0;
    regionEnd_ = -1;
  } else {
    // Limited to the clip: 1 s to 99 s in a 10 s clip at 44100 Hz becomes frames 44100 to 441000.
    regionStart_ = std::max<int64_t>(0, ToFrames(startSeconds, rate));
    regionEnd_ = std::min<int64_t>(clip_->samples(), ToFrames(endSeconds, rate));
  }
  if (voice_ >= 0) Audio::mixer().SetVoiceRegion(voice_, regionStart_, regionEnd_);
}

}  // namespace engine
