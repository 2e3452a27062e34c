#pragma once
// A component that plays clips: one main clip (play, pause, seek, loop,
// scheduled end, loop region) plus overlapping one-shots, all sharing the
// source's volume, pitch, mute and pause.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SongClock.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  const AudioClipPtr& clip() const { return clip_; }
  // A different clip stops the source and clears its loop region and scheduled end.
  void SetClip(AudioClipPtr clip);

  float volume() const { return volume_; }
  void SetVolume(float volume);  // 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // playback speed, 0..3
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Play position of the main clip in seconds: the sample being heard. On a real-time
  // device it is interpolated between buffers, never runs backwards while playing, and
  // lags the mixer by the device's output latency; on a manual device it is the exact
  // position of the samples consumed.
  float time() const { return static_cast<float>(timeAsDouble()); }
  double timeAsDouble() const;
  // The play position as it was (or will be) at `steadySeconds` on the steady clock,
  // the clock input events are stamped on.
  double timeAt(double steadySeconds) const;
  void SetTime(double seconds);

  // True while the main clip or a one-shot sounds (false while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }

  // From the position set while stopped (0 by default); resumes when paused; restarts when
  // playing. A clip still decoding starts once it is ready.
  void Play();
  void Pause();
  void UnPause();
  // Stops the main clip and every one-shot; the position goes back to 0.
  void Stop();
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

  // The main clip ends when it reaches this clip position (seconds); negative clears.
  void SetScheduledEnd(double clipSeconds);
  // While looping, [start, end) of the clip repeats sample-exactly; without loop the
  // clip ends at `end`. end <= start clears.
  void SetLoopRegion(double startSeconds, double endSeconds);
  void ClearLoopRegion() { SetLoopRegion(0, 0); }
  bool hasLoopRegion() const { return regionEnd_ > regionStart_; }

  void OnDisable() override;
  void OnDestroy() override;
  void Awake() override;

  // Mixer slots, for diagnostics and measurements (-1 when none).
  int mixerChannel() const { return channel_; }
  int mixerVoice() const { return voice_; }

 private:
  int EnsureChannel();
  void PushChannel();
  void ApplyVoiceSettings();
  void ReleaseMainVoice();
  // Drops the main voice once the mixer has finished it.
  void Refresh() const;
  void CloseChannel();
  double TimeAt(int64_t nowNs, int64_t whenNs) const;

  AudioClipPtr clip_;
  float volume_ = 1, pitch_ = 1;
  bool loop_ = false, mute_ = false, paused_ = false;
  bool playPending_ = false;  // Play was asked while the clip was still decoding
  double pendingTime_ = 0;
  int64_t endFrame_ = -1;
  int64_t regionStart_ = 0, regionEnd_ = -1;
  int channel_ = -1;
  mutable int voice_ = -1;
  mutable SongClock clock_;
  mutable double lastStampPos_ = -1;
};

}  // namespace engine
