#pragma once
// Sums playing voices into float stereo. The main thread edits voices and
// channels; Render runs on the audio thread (or the frame, for manual devices).
// Render never allocates and holds the lock only to copy a snapshot in and
// the advanced positions out, so it never waits on game code for long.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/PcmData.h"

namespace engine {

// One audio source: its voices share volume, pitch, mute and pause.
struct ChannelParams {
  float volume = 1;
  float pitch = 1;
  bool mute = false;
  bool paused = false;
};

// What the main thread can read back about a voice.
struct VoiceStatus {
  bool valid = false;
  bool sounding = false;       // started and not ended (a paused voice still counts)
  double position = 0;         // clip frames, as of the last render
  double positionAtStamp = 0;  // clip frames at the start of the last render
  int64_t stampNs = 0;         // steady-clock time of that render (0 before the first)
  double framesPerSecond = 0;  // clip frames advanced per second of output
};

class Mixer {
 public:
  static constexpr int kMaxChannels = 256;
  static constexpr int kMaxVoices = 256;

  explicit Mixer(int outputRate = kOutputRate);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int outputRate() const { return outputRate_; }

  // ---- main thread ----
  int OpenChannel();  // -1 when every channel is taken
  void CloseChannel(int channel);
  void SetChannel(int channel, const ChannelParams& params);
  ChannelParams Channel(int channel) const;

  // Starts `pcm` on `channel` at clip frame `start`. An auto-release voice frees
  // itself once it has ended (one-shots). Returns the voice id or -1.
  int StartVoice(int channel, std::shared_ptr<const PcmData> pcm, double start, float gain,
                 bool loop, bool autoRelease);
  void ReleaseVoice(int voice);
  void SeekVoice(int voice, double frame);
  void SetVoiceGain(int voice, float gain);
  void SetVoiceLoop(int voice, bool loop);
  // Frames [start, end) repeat while the voice loops; without loop the voice ends at `end`.
  // end <= start clears the region.
  void SetVoiceRegion(int voice, int64_t start, int64_t end);
  // The voice ends when it reaches `frame` (negative clears).
  void SetVoiceEnd(int voice, int64_t frame);
  VoiceStatus Voice(int voice) const;
  // Any voice of the channel that has not ended.
  bool ChannelSounding(int channel) const;
  // Releases every voice of the channel.
  void StopChannel(int channel);
  // Frees ended auto-release voices and sample data no render can still read.
  void Collect();
  int ActiveVoices() const;

  // Keeps the audio thread out while held, so several changes (starting or
  // seeking two tracks together) land in the same buffer. Hold only briefly.
  std::unique_lock<std::recursive_mutex> HoldRender() const {
    return std::unique_lock<std::recursive_mutex>(mutex_);
  }

  // ---- audio thread ----
  // Writes `frames` interleaved stereo frames (overwrites `out`), clipped to -1..1.
  // `stampNs` is the steady-clock moment the buffer stands for (0: now, as a sound card's
  // callback is); a manual device stamps all of one advance with the moment it stands for.
  void Render(float* out, int frames, int64_t stampNs = 0);
  // Renders done so far (a consumed-buffer count for clocks and tests).
  uint64_t renders() const { return rendersDone_.load(); }

 private:
  struct VoiceState {
    bool active = false;
    bool ended = false;
    bool autoRelease = false;
    bool loop = false;
    int channel = -1;
    const float* data = nullptr;  // one of these two is set
    const int16_t* data16 = nullptr;
    PcmStream* stream = nullptr;  // or decoded as it plays
    int64_t frames = 0;
    int channels = 1;
    double ratio = 1;  // clip rate / output rate
    float gain = 1;
    double pos = 0;
    int64_t regionStart = 0, regionEnd = -1;
    int64_t endFrame = -1;
    uint64_t generation = 0;  // bumped when the main thread moves the position
    double posAtStamp = 0;
    int64_t stampNs = 0;
    double framesPerSecond = 0;
  };
  struct ChannelState {
    bool open = false;
    ChannelParams params;
  };
  struct Retired {
    std::shared_ptr<const PcmData> pcm;
    uint64_t epoch;
  };

  bool ValidVoice(int v) const { return v >= 0 && v < kMaxVoices && owned_[v]; }
  void RetireLocked(int v);  // main thread, lock held: detaches the voice's data
  void MixVoice(VoiceState& w, float* out, int frames) const;

  const int outputRate_;
  mutable std::recursive_mutex mutex_;
  std::array<VoiceState, kMaxVoices> shared_{};
  std::array<ChannelState, kMaxChannels> channels_{};
  // Frames of a streamed voice for the buffer being mixed (audio thread only).
  static constexpr int64_t kStreamScratchFrames = 4096 * 3 + 8;
  mutable std::vector<int16_t> streamScratch_ = std::vector<int16_t>(kStreamScratchFrames * 2);
  // Audio-thread snapshot, preallocated so Render never allocates.
  std::array<VoiceState, kMaxVoices> work_{};
  std::array<ChannelState, kMaxChannels> workChannels_{};
  // Main-thread side: slot ownership and the data each voice reads.
  std::array<bool, kMaxVoices> owned_{};
  std::array<std::shared_ptr<const PcmData>, kMaxVoices> keep_{};
  std::vector<Retired> retired_;
  std::atomic<uint64_t> rendersStarted_{0};
  std::atomic<uint64_t> rendersDone_{0};
};

}  // namespace engine
