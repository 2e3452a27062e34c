// Mixing: gain, pitch, loops, regions, scheduled ends, clipping, voice lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "tests/engine/audio/AudioFixtures.h"

using namespace engine;

namespace {

// Mono clip whose sample i holds (i+1)/frames: a ramp that tells where playback is.
std::shared_ptr<const PcmData> Ramp(int frames, int rate = kOutputRate) {
  auto p = std::make_shared<PcmData>();
  p->channels = 1;
  p->rate = rate;
  // Counting from i + 1 keeps the first sample above zero, so it differs from silence, and makes
  // the last one exactly 1.
  for (int i = 0; i < frames; ++i) p->samples.push_back(float(i + 1) / frames);
  return p;
}

// With the same value in every frame, the output shows gain alone, wherever playback stands.
std::shared_ptr<const PcmData> Constant(int frames, float value, int channels = 1) {
  auto p = std::make_shared<PcmData>();
  p->channels = channels;
  p->rate = kOutputRate;
  p->samples.assign(size_t(frames) * channels, value);
  return p;
}

// The output is interleaved stereo: frame f has its left value at out[2 * f] and its right value
// just after it.
std::vector<float> Render(Mixer& m, int frames) {
  std::vector<float> out(size_t(frames) * 2);
  m.Render(out.data(), frames);
  return out;
}

TEST(Mixer, GainAndMuteScaleOutputButPositionsAdvance) {
  struct Case {
    const char* label;
    float volume, gain;
    bool mute;
    float expected;
  };
  const Case cases[] = {
      {"full", 1, 1, false, 0.8f},
      {"half volume", 0.5f, 1, false, 0.4f},
      {"half volume, half one-shot scale", 0.5f, 0.5f, false, 0.2f},
      {"muted", 1, 1, true, 0.0f},
      {"volume above one is clamped", 7, 1, false, 0.8f},
  };
  for (const Case& c : cases) {
    Mixer m;
    int ch = m.OpenChannel();
    // The four values are volume, pitch, mute and pause, in that order.
    m.SetChannel(ch, {c.volume, 1, c.mute, false});
    // After the data come the start frame, the voice's own gain, whether it loops, and whether it
    // is a one-shot that frees itself.
    int v = m.StartVoice(ch, Constant(1000, 0.8f), 0, c.gain, false, false);
    auto out = Render(m, 100);
    // Volume and gain multiply: 0.5 * 0.5 * 0.8 gives 0.2. A volume of 7 counts as 1, which leaves
    // 0.8.
    EXPECT_NEAR(out[0], c.expected, 1e-6) << c.label;
    EXPECT_NEAR(out[1], c.expected, 1e-6) << c.label << " (mono plays on both sides)";
    EXPECT_DOUBLE_EQ(m.Voice(v).position, 100) << c.label;
  }
}

// The step per output frame is pitch times clip rate over output rate. A 44100 Hz clip moves 44100
// / 48000 * 480 = 441 frames, and a pitch of 10 is held to 3, giving 1440.
TEST(Mixer, PitchAndClipRateSetTheStep) {
  struct Case {
    const char* label;
    float pitch;
    int clipRate;
    double expectedPos;
  };
  const Case cases[] = {
      {"normal", 1, 48000, 480},        {"double speed", 2, 48000, 960},
      {"half speed", 0.5f, 48000, 240}, {"44.1k clip resampled", 1, 44100, 441},
      {"stopped pitch", 0, 48000, 0},   {"pitch above three is clamped", 10, 48000, 1440},
  };
  for (const Case& c : cases) {
    Mixer m;
    int ch = m.OpenChannel();
    m.SetChannel(ch, {1, c.pitch, false, false});
    int v = m.StartVoice(ch, Ramp(100000, c.clipRate), 0, 1, false, false);
    Render(m, 480);
    EXPECT_NEAR(m.Voice(v).position, c.expectedPos, 1e-6) << c.label;
  }
}

TEST(Mixer, VoiceEndsAtClipEndUnlessLooping) {
  Mixer m;
  int ch = m.OpenChannel();
  int once = m.StartVoice(ch, Ramp(300), 0, 1, false, false);
  int looped = m.StartVoice(ch, Ramp(300), 0, 1, true, false);
  // Longer than the 300-frame clip, so one voice ends inside this block and the other wraps to
  // position 212.
  auto out = Render(m, 512);
  EXPECT_FALSE(m.Voice(once).sounding);
  EXPECT_TRUE(m.Voice(looped).sounding);
  EXPECT_DOUBLE_EQ(m.Voice(looped).position, 512 - 300);
  // Frame 300 is the looped voice starting over: only its first sample sounds.
  EXPECT_NEAR(out[2 * 300], 1.0f / 300, 1e-6);
  EXPECT_FLOAT_EQ(out[2 * 299], 1.0f);  // both at their last sample (1 + 1, clipped)
}

TEST(Mixer, RegionRepeatsExactlyWhileLoopingAndEndsThereOtherwise) {
  const int start = 1000, end = 1700, len = end - start;
  for (bool loop : {true, false}) {
    Mixer m;
    int ch = m.OpenChannel();
    int v = m.StartVoice(ch, Ramp(48000), start, 1, loop, false);
    m.SetVoiceRegion(v, start, end);
    // Four passes of 700 frames plus 123 more, so the looping voice stops partway through its
    // fifth pass.
    std::vector<float> out = Render(m, 4 * len + 123);
    if (!loop) {
      EXPECT_FALSE(m.Voice(v).sounding);
      // The region's end is exclusive: the last frame heard is source sample 1699, whose ramp
      // value is 1700 / 48000, and silence follows.
      EXPECT_NEAR(out[2 * (len - 1)], float(end) / 48000, 1e-6);
      EXPECT_EQ(out[2 * len], 0.0f);
      continue;
    }
    // Exact equality is fair here because the step is one whole frame, so each pass reads the same
    // samples.
    for (int i = 0; i + len < 4 * len + 123; ++i)
      ASSERT_EQ(out[2 * i], out[2 * (i + len)]) << "frame " << i;
    EXPECT_NEAR(out[0], float(start + 1) / 48000, 1e-7);
    EXPECT_DOUBLE_EQ(m.Voice(v).position, start + 123);
  }
}

TEST(Mixer, FractionalStepsStayInsideTheClip) {
  struct Case {
    float pitch;
    bool loop;
    int64_t regionStart, regionEnd;
  };
  // A region of 0, 0 means the whole clip. The region from 99 to 100 is one frame long, while its
  // step is 2.99 * 44100 / 48000, about 2.75, so one step can pass its end several times over and
  // the wrap must take off more than one length.
  const Case cases[] = {{0.73f, true, 0, 0},   {1.37f, true, 0, 0},    {2.99f, true, 0, 0},
                        {1.37f, true, 17, 90}, {2.99f, true, 99, 100}, {1.37f, false, 0, 0},
                        {0.73f, false, 5, 60}};
  for (const Case& c : cases) {
    Mixer m;
    int ch = m.OpenChannel();
    m.SetChannel(ch, {1, c.pitch, false, false});
    int v = m.StartVoice(ch, Ramp(101, 44100), 0, 1, c.loop, false);
    m.SetVoiceRegion(v, c.regionStart, c.regionEnd);
    for (int block = 0; block < 20; ++block) {
      auto out = Render(m, 512);
      // The ramp stays between 0 and 1, so a value outside that range would mean a read beyond the
      // clip or a bad blend.
      for (float x : out) ASSERT_TRUE(x >= 0.0f && x <= 1.0f) << c.pitch;
      VoiceStatus st = m.Voice(v);
      ASSERT_GE(st.position, 0.0);
      // A voice that has finished may rest on the clip's length, 101, but a looping one must stay
      // below its region's end.
      ASSERT_LE(st.position, 101.0);
      if (c.loop && c.regionEnd > 0) {
        ASSERT_LT(st.position, double(c.regionEnd)) << c.pitch;
      }
    }
    // Even the slowest case covers over 6000 source frames in 20 blocks, so a voice that does not
    // loop has long finished.
    EXPECT_EQ(m.Voice(v).sounding, c.loop) << c.pitch;
  }
}

TEST(Mixer, ScheduledEndStopsAtThatFrame) {
  Mixer m;
  int ch = m.OpenChannel();
  int v = m.StartVoice(ch, Ramp(48000), 0, 1, true, false);
  // The voice loops and its clip is far longer than the render, so only this end can stop it.
  // Frame 249 is the last one heard.
  m.SetVoiceEnd(v, 250);
  auto out = Render(m, 512);
  EXPECT_FALSE(m.Voice(v).sounding);
  EXPECT_NEAR(out[2 * 249], 250.0f / 48000, 1e-7);
  EXPECT_EQ(out[2 * 250], 0.0f);
}

TEST(Mixer, ManySourcesClipInsteadOfWrapping) {
  Mixer m;
  auto sine = std::make_shared<PcmData>();
  sine->channels = 2;
  sine->rate = kOutputRate;
  sine->samples = vktest::Sine(0.1, 100, kOutputRate, 2, 1.0f);
  // At their peaks 32 full-scale voices add up to 32, far outside the output range.
  for (int i = 0; i < 32; ++i) {
    int ch = m.OpenChannel();
    m.StartVoice(ch, sine, 0, 1, true, false);
  }
  auto out = Render(m, 480);  // one 100 Hz period
  for (int i = 0; i < 480; ++i) {
    float ideal = sine->samples[2 * i];
    ASSERT_LE(std::fabs(out[2 * i]), 1.0f);
    // The sum keeps the sign of the wave: no overflow turned a peak into a trough.
    if (std::fabs(ideal) > 0.01f) {
      // Samples near the zero crossings are left out, as their sign says little there.
      ASSERT_EQ(out[2 * i] > 0, ideal > 0) << i;
    }
  }
  // A quarter of the 480-frame period is frame 120, the top of the sine.
  EXPECT_FLOAT_EQ(out[2 * 120], 1.0f);  // the positive peak is held at full scale
}

TEST(Mixer, PausedChannelHoldsItsPlace) {
  Mixer m;
  int ch = m.OpenChannel();
  int v = m.StartVoice(ch, Ramp(10000), 0, 1, false, false);
  Render(m, 100);
  m.SetChannel(ch, {1, 1, false, true});
  auto out = Render(m, 100);
  EXPECT_DOUBLE_EQ(m.Voice(v).position, 100);
  EXPECT_TRUE(m.Voice(v).sounding);
  EXPECT_EQ(out[0], 0.0f);
  m.SetChannel(ch, {1, 1, false, false});
  Render(m, 100);
  // 100 frames before the pause and 100 after it: the block rendered while paused added nothing.
  EXPECT_DOUBLE_EQ(m.Voice(v).position, 200);
}

TEST(Mixer, SeekWinsOverTheRenderInFlight) {
  Mixer m;
  int ch = m.OpenChannel();
  int v = m.StartVoice(ch, Ramp(10000), 0, 1, false, false);
  m.SeekVoice(v, 5000);
  Render(m, 10);
  EXPECT_DOUBLE_EQ(m.Voice(v).position, 5010);
  m.SeekVoice(v, -5);
  // A negative target becomes 0, and the status shows the new place without another render.
  EXPECT_DOUBLE_EQ(m.Voice(v).position, 0);
}

TEST(Mixer, OneShotsFreeThemselvesAndStopChannelEndsAll) {
  Mixer m;
  int ch = m.OpenChannel();
  for (int i = 0; i < 3; ++i) m.StartVoice(ch, Ramp(100), 0, 1, false, true);
  int main = m.StartVoice(ch, Ramp(100000), 0, 1, false, false);
  EXPECT_EQ(m.ActiveVoices(), 4);
  // Twice the length of the one-shots, so they are finished by the time Collect removes them; the
  // long voice is the one left of four.
  Render(m, 200);
  m.Collect();
  EXPECT_EQ(m.ActiveVoices(), 1);
  EXPECT_TRUE(m.ChannelSounding(ch));
  m.StopChannel(ch);
  EXPECT_FALSE(m.ChannelSounding(ch));
  // Stopping the channel makes the voice's handle invalid as well as silent.
  EXPECT_FALSE(m.Voice(main).valid);
}

TEST(Mixer, VoiceKeepsItsSamplesAfterTheOwnerDropsThem) {
  Mixer m;
  int ch = m.OpenChannel();
  auto data = Constant(48000, 0.25f);
  // A weak pointer watches the samples without keeping them alive. The move below gives up the
  // test's only strong reference, so from then on the mixer's hold decides whether they live.
  std::weak_ptr<const PcmData> watch = data;
  int v = m.StartVoice(ch, std::move(data), 0, 1, false, false);
  EXPECT_FALSE(watch.expired());
  auto out = Render(m, 64);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  m.ReleaseVoice(v);
  EXPECT_TRUE(watch.expired());
}

TEST(Mixer, RefusesEmptyOrMissingData) {
  Mixer m;
  int ch = m.OpenChannel();
  // Refusal is the handle -1, given for a null clip, a clip without samples and a channel that
  // does not exist.
  EXPECT_EQ(m.StartVoice(ch, nullptr, 0, 1, false, false), -1);
  EXPECT_EQ(m.StartVoice(ch, std::make_shared<PcmData>(), 0, 1, false, false), -1);
  EXPECT_EQ(m.StartVoice(-1, Ramp(10), 0, 1, false, false), -1);
}

// Steps rarely come to whole frames: 1/7 s is 6857.14 frames. Dropping the fraction on each of 70
// steps would give 479990 instead of 480000, so the device has to carry the remainder over.
TEST(ManualDevice, FrameClockGivesExactFrameCounts) {
  struct Case {
    const char* label;
    double step;
    int frames;
    int64_t expected;
  };
  const Case cases[] = {
      {"60 fps for a second", 1.0 / 60, 60, 48000},
      {"odd step for ten seconds", 1.0 / 7, 70, 480000},
      {"144 fps", 1.0 / 144, 144 * 3, 144000},
  };
  for (const Case& c : cases) {
    Mixer m;
    NullAudioDevice dev;
    ASSERT_TRUE(dev.Start(&m));
    int ch = m.OpenChannel();
    // The ramp lasts 20 seconds, so the voice cannot end within the longest case of 10.
    int v = m.StartVoice(ch, Ramp(48000 * 20), 0, 1, false, false);
    for (int i = 0; i < c.frames; ++i) dev.Advance(c.step);
    EXPECT_EQ(dev.framesRendered(), c.expected) << c.label;
    EXPECT_DOUBLE_EQ(m.Voice(v).position, double(c.expected)) << c.label;
  }
}

}  // namespace
