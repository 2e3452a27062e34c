// Decoding wav and mp3 bytes into PCM.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioDecoder.h"
#include "tests/engine/audio/AudioFixtures.h"

using namespace engine;

namespace {

double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / s.size());
}

struct WavCase {
  const char* label;
  int channels, rate, bits, format;
  float tolerance;
};

class WavFormats : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavFormats, RoundTripsSamples) {
  const WavCase& c = GetParam();
  std::vector<float> in = vktest::Sine(0.05, 440, c.rate, c.channels, 0.8f);
  in[1] = -1.0f;  // full negative scale must stay negative
  DecodeResult r = DecodeAudio(vktest::WavBytes(in, c.channels, c.rate, c.bits, c.format));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.pcm.channels, c.channels);
  EXPECT_EQ(r.pcm.rate, c.rate);
  ASSERT_EQ(r.pcm.samples.size(), in.size());
  for (size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(r.pcm.samples[i], in[i], c.tolerance) << i;
}

INSTANTIATE_TEST_SUITE_P(Decoder, WavFormats,
                         ::testing::Values(WavCase{"pcm8_mono", 1, 22050, 8, 1, 1.0f / 50},
                                           WavCase{"pcm16_stereo", 2, 44100, 16, 1, 1.0f / 16000},
                                           WavCase{"pcm24_stereo", 2, 48000, 24, 1, 1e-6f},
                                           WavCase{"pcm32_mono", 1, 48000, 32, 1, 1e-6f},
                                           WavCase{"float32_stereo", 2, 48000, 32, 3, 0.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Decoder, DamagedWavIsRefusedOrCutWithoutCrash) {
  std::vector<uint8_t> good = vktest::WavBytes(vktest::Sine(0.01, 440, 8000, 1, 0.5f), 1, 8000);
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
    bool ok;
  };
  std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
  std::vector<uint8_t> cut(good.begin(), good.begin() + 44 + 20);  // data chunk says more
  std::vector<uint8_t> badFormat = good;
  badFormat[20] = 2;  // ADPCM
  std::vector<uint8_t> hugeFmt = good;
  hugeFmt[16] = 0xFF;
  hugeFmt[17] = 0xFF;
  hugeFmt[18] = 0xFF;
  hugeFmt[19] = 0x7F;
  std::vector<uint8_t> zeroChannels = good;
  zeroChannels[22] = 0;
  std::vector<Case> cases = {
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12), false},
      {"no data chunk", noData, false},
      {"cut data keeps whole frames", cut, true},
      {"unsupported codec", badFormat, false},
      {"fmt length past the end", hugeFmt, false},
      {"zero channels", zeroChannels, false},
  };
  for (const Case& c : cases) {
    DecodeResult r = DecodeWav(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(r.ok, c.ok) << c.label << ": " << r.error;
    if (c.ok) {
      EXPECT_EQ(r.pcm.frames(), 10) << c.label;
    } else {
      EXPECT_FALSE(r.error.empty()) << c.label;
    }
  }
}

struct Mp3Case {
  const char* label;
  int rate, channels;
};

class Mp3Lengths : public ::testing::TestWithParam<Mp3Case> {};

TEST_P(Mp3Lengths, TwoSecondSineDecodesToTwoSecondsWithinOneSample) {
  const Mp3Case& c = GetParam();
  std::vector<float> in = vktest::Sine(2.0, 440, c.rate, c.channels, 0.5f);
  std::vector<uint8_t> mp3 = vktest::EncodeMp3(in, c.channels, c.rate);
  ASSERT_FALSE(mp3.empty()) << "libmp3lame unavailable";
  DecodeResult r = DecodeAudio(mp3);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.pcm.rate, c.rate);
  EXPECT_EQ(r.pcm.channels, c.channels);
  EXPECT_NEAR(static_cast<double>(r.pcm.frames()), 2.0 * c.rate, 1.0);
  // Still the same tone at the same level (lossy, so loosely).
  EXPECT_NEAR(Rms(r.pcm.samples), 0.5 / std::sqrt(2.0), 0.02);
}

INSTANTIATE_TEST_SUITE_P(Decoder, Mp3Lengths,
                         ::testing::Values(Mp3Case{"stereo44k", 44100, 2},
                                           Mp3Case{"stereo48k", 48000, 2},
                                           Mp3Case{"mono44k", 44100, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Decoder, NonAudioBytesFail) {
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
  };
  std::string text = "<html>404 not found</html>";
  std::vector<Case> cases = {
      {"empty", {}},
      {"text", std::vector<uint8_t>(text.begin(), text.end())},
      {"zeros", std::vector<uint8_t>(4096, 0)},
  };
  for (const Case& c : cases) {
    DecodeResult r = DecodeAudio(c.bytes);
    EXPECT_TRUE(!r.ok || r.pcm.empty()) << c.label;
  }
}

}  // namespace
