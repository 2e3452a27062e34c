/*
 * Mixes voices into clipped stereo by resampling each one on a private snapshot, so the lock is
 * held only while state is copied in and out. Main-thread calls edit shared_ and channels_. Render
 * copies both, advances the copies through MixVoice and MixRun, then writes positions back for
 * voices whose generation has not changed meanwhile. A voice needs an owned slot from StartVoice,
 * and its sample data is held in keep_ until RetireLocked parks it in retired_. Collect drops
 * parked data once the renders counted at retirement have finished, so a render never reads freed
 * samples.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The finiteness test comes first because clamping a NaN would return the NaN. With a 0..1 range,
// 1.7 becomes 1, while NaN or infinity yields the fallback.
float Sanitize(float v, float lo, float hi, float fallback) {
  if (!std::isfinite(v)) return fallback;
  return std::clamp(v, lo, hi);
}

}  // namespace

Mixer::Mixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : kOutputRate) {
  retired_.reserve(64);
}

Mixer::~Mixer() = default;

int Mixer::OpenChannel() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  for (int c = 0; c < kMaxChannels; ++c) {
    if (channels_[c].open) continue;
    channels_[c].open = true;
    // A reused slot starts from default parameters, so the previous holder's volume or pause does
    // not carry over.
    channels_[c].params = ChannelParams{};
    return c;
  }
  Log::Warning("Audio: no free mixer channel");
  return -1;
}

void Mixer::CloseChannel(int channel) {
  if (channel < 0 || channel >= kMaxChannels) return;
  // Voices go before the slot is marked free; otherwise the next OpenChannel could hand out a
  // channel that old voices still play on.
  StopChannel(channel);
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  channels_[channel].open = false;
}

void Mixer::SetChannel(int channel, const ChannelParams& params) {
  if (channel < 0 || channel >= kMaxChannels) return;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  ChannelParams& p = channels_[channel].params;
  // A non-finite volume or pitch keeps the channel's current value, and other values are clamped.
  p.volume = Sanitize(params.volume, 0, 1, p.volume);
  p.pitch = Sanitize(params.pitch, 0, 3, p.pitch);
  p.mute = params.mute;
  p.paused = params.paused;
}

ChannelParams Mixer::Channel(int channel) const {
  if (channel < 0 || channel >= kMaxChannels) return {};
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return channels_[channel].params;
}

int Mixer::StartVoice(int channel, std::shared_ptr<const PcmData> pcm, double start, float gain,
                      bool loop, bool autoRelease) {
  if (channel < 0 || channel >= kMaxChannels || !pcm || pcm->empty()) return -1;
  // This scan needs no lock: owned_ is read and written only by the main-thread methods, while
  // Render goes by the active flag.
  int v = 0;
  while (v < kMaxVoices && owned_[v]) ++v;
  if (v == kMaxVoices) {
    // Ended auto-release voices keep their slot until some call collects them, so a full table is
    // swept once before the sound is dropped.
    Collect();
    v = 0;
    while (v < kMaxVoices && owned_[v]) ++v;
    if (v == kMaxVoices) {
      Log::Warning("Audio: every mixer voice is busy; sound dropped");
      return -1;
    }
  }
  owned_[v] = true;
  keep_[v] = std::move(pcm);
  const PcmData& d = *keep_[v];
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  VoiceState& s = shared_[v];
  // The generation survives the reset and moves on, so a render still working on the slot's former
  // voice cannot write its position into this one. Loop region and scheduled end are back to unset
  // here and must be set after starting.
  uint64_t gen = s.generation + 1;
  s = VoiceState{};
  s.generation = gen;
  s.active = true;
  s.autoRelease = autoRelease;
  s.loop = loop;
  s.channel = channel;
  s.stream = d.stream.get();
  s.data = d.is16() || s.stream ? nullptr : d.samples.data();
  s.data16 = d.is16() ? d.samples16.data() : nullptr;
  s.frames = d.frames();
  s.channels = d.channels;
  // Clip frames per output frame at pitch 1: a 22050 Hz clip on a 44100 Hz output gives 0.5, so
  // each clip frame spans two output frames.
  s.ratio = static_cast<double>(d.rate) / outputRate_;
  s.gain = Sanitize(gain, 0, 1, 1);
  s.pos = std::clamp(std::isfinite(start) ? start : 0.0, 0.0, static_cast<double>(s.frames));
  s.posAtStamp = s.pos;
  return v;
}

// Frees the slot at once, even if a render is still reading the old samples. That is possible
// because the data moves to retired_, tagged with the count of renders started so far.
void Mixer::RetireLocked(int v) {
  shared_[v].active = false;
  shared_[v].data = nullptr;
  shared_[v].data16 = nullptr;
  shared_[v].stream = nullptr;
  shared_[v].generation++;
  if (keep_[v]) retired_.push_back({std::move(keep_[v]), rendersStarted_.load()});
  keep_[v].reset();
  owned_[v] = false;
}

void Mixer::ReleaseVoice(int voice) {
  if (!ValidVoice(voice)) return;
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    RetireLocked(voice);
  }
  Collect();
}

void Mixer::SeekVoice(int voice, double frame) {
  if (!ValidVoice(voice) || !std::isfinite(frame)) return;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  VoiceState& s = shared_[voice];
  s.pos = std::clamp(frame, 0.0, static_cast<double>(s.frames));
  s.posAtStamp = s.pos;
  // A zero stamp tells readers of Voice that no render has happened since the jump, so there is no
  // moment to interpolate from.
  s.stampNs = 0;
  // Without this bump, a render already in progress would write its old position over the seek.
  s.generation++;
}

void Mixer::SetVoiceGain(int voice, float gain) {
  if (!ValidVoice(voice)) return;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  shared_[voice].gain = Sanitize(gain, 0, 1, shared_[voice].gain);
}

void Mixer::SetVoiceLoop(int voice, bool loop) {
  if (!ValidVoice(voice)) return;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  shared_[voice].loop = loop;
}

void Mixer::SetVoiceRegion(int voice, int64_t start, int64_t end) {
  if (!ValidVoice(voice)) return;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  VoiceState& s = shared_[voice];
  start = std::clamp<int64_t>(start, 0, s.frames);
  end = std::clamp<int64_t>(end, 0, s.frames);
  // An empty range, including one emptied by clamping to the clip, is stored as 0 and -1, which
  // fails MixVoice's regionEnd > regionStart test and selects the whole clip.
  if (end <= start) {
    s.regionStart = 0;
    s.regionEnd = -1;
  } else {
    s.regionStart = start;
    s.regionEnd = end;
  }
}

void Mixer::SetVoiceEnd(int voice, int64_t frame) {
  if (!ValidVoice(voice)) return;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // Zero counts as a real end: the voice then finishes at its next unpaused render without
  // sounding.
  shared_[voice].endFrame = frame < 0 ? -1 : frame;
}

VoiceStatus Mixer::Voice(int voice) const {
  VoiceStatus st;
  if (!ValidVoice(voice)) return st;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  const VoiceState& s = shared_[voice];
  st.valid = true;
  st.sounding = s.active && !s.ended;
  st.position = s.pos;
  st.positionAtStamp = s.posAtStamp;
  st.stampNs = s.stampNs;
  st.framesPerSecond = s.framesPerSecond;
  return st;
}

bool Mixer::ChannelSounding(int channel) const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  for (int v = 0; v < kMaxVoices; ++v)
    if (owned_[v] && shared_[v].channel == channel && shared_[v].active && !shared_[v].ended)
      return true;
  return false;
}

void Mixer::StopChannel(int channel) {
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (int v = 0; v < kMaxVoices; ++v)
      if (owned_[v] && shared_[v].channel == channel) RetireLocked(v);
  }
  Collect();
}

void Mixer::Collect() {
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (int v = 0; v < kMaxVoices; ++v)
      if (owned_[v] && shared_[v].autoRelease && shared_[v].ended) RetireLocked(v);
  }
  // With 7 renders done and an eighth running, data retired now carries epoch 8 and stays until
  // the done count reaches 8. Dropping the pointers here also keeps deallocation off the audio
  // thread.
  uint64_t done = rendersDone_.load();
  std::erase_if(retired_, [done](const Retired& r) { return r.epoch <= done; });
}

int Mixer::ActiveVoices() const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  int n = 0;
  for (int v = 0; v < kMaxVoices; ++v) n += owned_[v] && shared_[v].active && !shared_[v].ended;
  return n;
}

namespace {

inline float Sample(const float* d, int64_t i) {
  return d[i];
}
inline float Sample(const int16_t* d, int64_t i) {
  return d[i] * (1.0f / 32768.0f);
}

// The resampling loop over one voice, for either way samples are held. Returns the position.
template <typename T>
double MixRun(const T* d, int ch, double pos, double step, float gain, bool loop, int64_t loopStart,
              int64_t limit, double stopAt, bool& ended, float* out, int frames) {
  for (int i = 0; i < frames;) {
    // The scheduled end is tested before the loop limit, so it also stops a looping voice.
    if (pos >= stopAt) {
      ended = true;
      break;
    }
    if (pos >= limit) {
      if (!loop || limit <= loopStart) {
        ended = true;
        break;
      }
      // The overshoot is kept so the loop length stays exact: with a loop of 100 to 500, position
      // 500.5 continues at 100.5. The check above keeps the divisor from being zero.
      pos = loopStart + std::fmod(pos - limit, static_cast<double>(limit - loopStart));
    }
    // Frames before the last sample of the range need no boundary checks.
    const double safeEnd = std::min(static_cast<double>(limit - 1), stopAt);
    if (pos < safeEnd) {
      // Counts the output frames whose position stays below safeEnd: from 10 to 12 at step 0.5
      // that is 4 (10, 10.5, 11, 11.5). The step must be positive, which MixVoice ensures.
      int run = static_cast<int>(std::min<double>(frames - i, std::ceil((safeEnd - pos) / step)));
      run = std::max(run, 1);
      const int64_t last = limit - 1;
      float* o = out + 2 * i;
      if (ch == 2) {
        for (int k = 0; k < run; ++k, pos += step) {
          int64_t i0 = static_cast<int64_t>(pos);
          int64_t i1 = std::min(i0 + 1, last);
          float frac = static_cast<float>(pos - i0);
          const T* a = d + 2 * i0;
          const T* b = d + 2 * i1;
          o[2 * k] += (Sample(a, 0) + (Sample(b, 0) - Sample(a, 0)) * frac) * gain;
          o[2 * k + 1] += (Sample(a, 1) + (Sample(b, 1) - Sample(a, 1)) * frac) * gain;
        }
      } else {
        for (int k = 0; k < run; ++k, pos += step) {
          int64_t i0 = static_cast<int64_t>(pos);
          int64_t i1 = std::min(i0 + 1, last);
          float frac = static_cast<float>(pos - i0);
          float v = (Sample(d, i0) + (Sample(d, i1) - Sample(d, i0)) * frac) * gain;
          o[2 * k] += v;
          o[2 * k + 1] += v;
        }
      }
      i += run;
      continue;
    }
    // The last sample of the range: it blends into the loop start when looping.
    int64_t i0 = static_cast<int64_t>(pos);
    float frac = static_cast<float>(pos - i0);
    int64_t i1 = i0 + 1;
    // At position 499.25 with limit 500, a loop blends 75% of frame 499 with 25% of the loop
    // start; without a loop the last frame blends with itself.
    if (i1 >= limit) i1 = loop ? loopStart : i0;
    float l0 = Sample(d, i0 * ch), l1 = Sample(d, i1 * ch);
    float r0 = ch > 1 ? Sample(d, i0 * ch + 1) : l0;
    float r1 = ch > 1 ? Sample(d, i1 * ch + 1) : l1;
    out[2 * i] += (l0 + (l1 - l0) * frac) * gain;
    out[2 * i + 1] += (r0 + (r1 - r0) * frac) * gain;
    pos += step;
    ++i;
  }
  return pos;
}

}  // namespace

namespace {
// Frames [first, first + count) of a stream; for a loop, frames from `limit` on repeat
// the loop from `loopStart`.
void ReadStreamWindow(PcmStream& stream, int64_t first, int64_t count, bool loops,
                      int64_t loopStart, int64_t limit, int16_t* out) {
  if (!loops) {
    stream.Read(first, count, out);
    return;
  }
  const int ch = stream.channels();
  while (count > 0) {
    int64_t at = first;
    // `first` keeps counting past the limit and is folded back only for the read. For a loop of
    // 100 to 500, 6 frames from 498 are read as 498-499, then 100-103. The caller must ensure
    // limit > loopStart.
    if (at >= limit) at = loopStart + (at - limit) % (limit - loopStart);
    const int64_t n = std::min(count, limit - at);
    stream.Read(at, n, out);
    out += n * ch;
    first += n;
    count -= n;
  }
}
}  // namespace

void Mixer::MixVoice(VoiceState& w, float* out, int frames) const {
  const ChannelParams& c = workChannels_[w.channel].params;
  // Saved before anything advances or returns early, so it matches the stamp Render stores with
  // it, even for a paused voice.
  w.posAtStamp = w.pos;
  double step = c.pitch * w.ratio;
  w.framesPerSecond = c.paused ? 0 : step * outputRate_;
  if (c.paused || step <= 0) return;
  // Mute only zeroes the gain; the voice still advances and can end, unlike a paused one.
  const float gain = c.mute ? 0.0f : c.volume * w.gain;
  const bool region = w.regionEnd > w.regionStart;
  const int64_t loopStart = region ? w.regionStart : 0;
  const int64_t limit = region ? w.regionEnd : w.frames;
  const double stopAt = w.endFrame >= 0 ? static_cast<double>(w.endFrame) : 1e300;
  const int ch = w.channels;
  bool ended = false;
  double pos = w.pos;
  if (w.stream) {
    // Streamed: copy the window this buffer reads, in pieces the scratch holds. A loop is
    // read unrolled (past its end the window goes on from its start), so the seam blends
    // as it does for resident samples.
    const bool loops = w.loop && limit > loopStart;
    for (int done = 0; done < frames && !ended;) {
      const int n = static_cast<int>(std::min<double>(
          frames - done, std::floor((kStreamScratchFrames - 4) / std::max(step, 1e-9))));
      const int64_t first = static_cast<int64_t>(pos);
      // The two extra frames cover the fractional start and the right-hand neighbour that
      // interpolation reads.
      const int64_t count =
          std::min<int64_t>(kStreamScratchFrames, static_cast<int64_t>(std::ceil(n * step)) + 2);
      ReadStreamWindow(*w.stream, first, count, loops, loopStart, limit, streamScratch_.data());
      // Shifted back so that MixRun can index by clip frame: with `first` at 1000, frame 1000
      // lands on the scratch's first frame.
      const int16_t* window = streamScratch_.data() - first * ch;
      const int64_t windowEnd = loops ? first + count : std::min(limit, first + count);
      // Looping is off here because the window is already unrolled; the wrap is applied to the
      // returned position below.
      pos = MixRun(window, ch, pos, step, gain, false, 0, windowEnd, stopAt, ended, out + 2 * done,
                   n);
      if (loops) {
        if (ended && pos < stopAt) ended = false;  // only the window's end
        if (pos >= limit)
          pos = loopStart + std::fmod(pos - limit, static_cast<double>(limit - loopStart));
      } else {
        if (ended && pos < limit && pos < stopAt) ended = false;  // only the window's end
        if (!ended && pos >= limit) ended = true;
      }
      done += n;
    }
  } else if (w.data16) {
    pos =
        MixRun(w.data16, ch, pos, step, gain, w.loop, loopStart, limit, stopAt, ended, out, frames);
  } else {
    pos = MixRun(w.data, ch, pos, step, gain, w.loop, loopStart, limit, stopAt, ended, out, frames);
  }
  if (ended) w.ended = true;
  // Settle a pass that ended on this buffer's last frame, so the reported position stays in range.
  if (!w.ended && pos >= limit) {
    if (w.loop && limit > loopStart)
      pos = loopStart + std::fmod(pos - limit, static_cast<double>(limit - loopStart));
    else
      w.ended = true;
  }
  w.pos = std::min(pos, static_cast<double>(w.frames));
}

void Mixer::Render(float* out, int frames, int64_t stampNs) {
  // Counted before the snapshot is taken, so data retired after the copy gets an epoch that
  // includes this render. Counting later could let Collect free samples this render is about to
  // read.
  rendersStarted_.fetch_add(1);
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  const int64_t stamp = stampNs != 0 ? stampNs : NowNs();
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    work_ = shared_;
    workChannels_ = channels_;
  }
  for (VoiceState& w : work_) {
    if (!w.active || w.ended || (!w.data && !w.data16 && !w.stream) ||
        !workChannels_[w.channel].open)
      continue;
    MixVoice(w, out, frames);
  }
  // Summing many sources may pass full scale: clip instead of wrapping.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (int v = 0; v < kMaxVoices; ++v) {
      const VoiceState& w = work_[v];
      VoiceState& s = shared_[v];
      // Skips voices released, replaced or moved by a seek during mixing; their new state wins
      // over this render's result.
      if (!w.active || !s.active || s.generation != w.generation) continue;
      s.pos = w.pos;
      s.ended = s.ended || w.ended;
      s.posAtStamp = w.posAtStamp;
      s.stampNs = stamp;
      s.framesPerSecond = w.framesPerSecond;
    }
  }
  // Comes last, after the final use of the snapshot's sample pointers, since Collect takes this
  // count as leave to free them.
  rendersDone_.fetch_add(1);
}

}  // namespace engine
