// Decoding wav and mp3 bytes into PCM.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioDecoder.h"
#include "tests/engine/audio/AudioFixtures.h"

using namespace engine;

namespace {

// Builds wav and mp3 bytes from generated samples, decodes them, and compares rate, channel count,
// length and sample values with what went in. Wav input is held to a tolerance for each sample,
// while mp3 is lossy and is judged by length and by the level this helper measures. Damaged or
// lying files must give an error or a bounded, playable part, never a crash. Samples are
// interleaved, so one stereo frame takes two values.
double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  // A sine of amplitude 0.5 gives 0.5 / sqrt(2), about 0.354. Empty input gives 0 and skips the
  // division by its size.
  return s.empty() ? 0 : std::sqrt(sum / s.size());
}

// The format field is the wav format tag: 1 is integer PCM and 3 is IEEE float.
struct WavCase {
  const char* label;
  int channels, rate, bits, format;
  // Largest allowed error per sample, set by the sample width. At 16 bits 1/16000 is about two
  // steps of 1/32768; a float file must come back exactly, so its tolerance is 0.
  float tolerance;
};

class WavFormats : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavFormats, RoundTripsSamples) {
  const WavCase& c = GetParam();
  std::vector<float> in = vktest::Sine(0.05, 440, c.rate, c.channels, 0.8f);
  // Index 1 is the right side of frame 0 in a stereo case and frame 1 in a mono case.
  in[1] = -1.0f;  // full negative scale must stay negative
  DecodeResult r = DecodeAudio(vktest::WavBytes(in, c.channels, c.rate, c.bits, c.format));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.pcm.channels, c.channels);
  EXPECT_EQ(r.pcm.rate, c.rate);
  // This has to stop the test on a mismatch, because the loop below indexes both vectors by the
  // input's size.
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

// The good file holds 80 mono frames behind a 44-byte header. Each case changes or shortens a copy
// of it in one way, so a wrong result points to a single cause.
TEST(Decoder, DamagedWavIsRefusedOrCutWithoutCrash) {
  std::vector<uint8_t> good = vktest::WavBytes(vktest::Sine(0.01, 440, 8000, 1, 0.5f), 1, 8000);
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
    bool ok;
  };
  // The 12-byte RIFF header and the 24-byte fmt chunk end at byte 36, just where the data chunk
  // would begin.
  std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
  std::vector<uint8_t> cut(good.begin(), good.begin() + 44 + 20);  // data chunk says more
  std::vector<uint8_t> badFormat = good;
  badFormat[20] = 2;  // ADPCM
  // Bytes 16 to 19 are the little-endian length of the fmt chunk. They become 0x7FFFFFFF, the
  // largest signed 32-bit value, so a bounds check that adds an offset to it in that type would
  // overflow.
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
      // The cut file keeps 20 bytes of data, and a mono 16-bit frame takes 2, which leaves 10
      // frames.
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
  // An mp3 frame holds 1152 samples per channel at these rates, and 88200 / 1152 is about 76.6, so
  // the encoder must pad the end. Left untrimmed, 77 frames would give 88704, which is 504 too
  // many.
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
    // Two outcomes pass: a refusal, or a success that holds no samples.
    EXPECT_TRUE(!r.ok || r.pcm.empty()) << c.label;
  }
}

}  // namespace

namespace engine {
namespace {

// Offset of the frame count in the Info/Xing tag of the first frame, or 0 when there is none.
size_t XingFrameCountOffset(const std::vector<uint8_t>& mp3) {
  // The bound keeps the 4-byte tag, 4 flag bytes and 4 count bytes inside the vector. Bit 0 of the
  // last flag byte says that a count follows.
  for (size_t i = 0; i + 12 < mp3.size() && i < 512; ++i) {
    if ((std::memcmp(&mp3[i], "Info", 4) == 0 || std::memcmp(&mp3[i], "Xing", 4) == 0) &&
        (mp3[i + 7] & 1))
      return i + 8;
  }
  // A match returns at least 8, so 0 cannot be mistaken for a real offset.
  return 0;
}

TEST(Decoder, ALyingOrDamagedMp3StillPlaysWhatItHolds) {
  std::vector<float> in = vktest::Sine(3.0, 440, 44100, 2, 0.5f);
  std::vector<uint8_t> good = vktest::EncodeMp3(in, 2, 44100);
  ASSERT_FALSE(good.empty()) << "libmp3lame unavailable";
  const size_t count = XingFrameCountOffset(good);
  ASSERT_NE(count, 0u) << "the encoder writes an Info tag";
  // A header claiming 0xFFFFFFFF frames once made the decoder reserve what it claimed.
  std::vector<uint8_t> lying = good;
  for (int i = 0; i < 4; ++i) lying[count + i] = 0xFF;
  // One frame in the middle overwritten with noise: the rest still decodes.
  std::vector<uint8_t> damaged = good;
  for (size_t i = good.size() / 2; i < good.size() / 2 + 300; ++i) damaged[i] = uint8_t(i * 37);
  // The table holds references, so both vectors must outlive it.
  struct Case {
    const char* label;
    const std::vector<uint8_t>& bytes;
    double minSeconds;
  } cases[] = {{"frame count 0xFFFFFFFF", lying, 2.9}, {"one damaged frame", damaged, 2.8}};
  for (const Case& c : cases) {
    for (SampleFormat format : {SampleFormat::Float32, SampleFormat::Int16}) {
      DecodeResult r;
      // A reserve of the claimed size would show up here as an exception from the allocation.
      ASSERT_NO_THROW(r = DecodeAudio(c.bytes, format)) << c.label;
      ASSERT_TRUE(r.ok) << c.label << ": " << r.error;
      EXPECT_GT(r.pcm.frames(), c.minSeconds * 44100) << c.label;
      EXPECT_LT(r.pcm.frames(), 3.1 * 44100) << c.label;
      EXPECT_EQ(r.pcm.is16(), format == SampleFormat::Int16) << c.label;
    }
  }
}

TEST(Decoder, AWavThatWouldPlayForHoursIsRefused) {
  // 10 seconds of samples: fine at 48 kHz, hours at a rate of a few hertz.
  const std::vector<float> samples(480000, 0.1f);
  // The same 480000 mono samples last 10 s at 48000 Hz, 60 s at 8000, 80 minutes at 100 and over
  // 133 hours at 1.
  struct Case {
    int rate;
    bool ok;
  } cases[] = {{48000, true}, {8000, true}, {100, false}, {1, false}};
  for (const Case& c : cases) {
    std::vector<uint8_t> wav = vktest::WavBytes(samples, 1, c.rate);
    DecodeResult r = DecodeWav(wav.data(), wav.size());
    EXPECT_EQ(r.ok, c.ok) << c.rate << " Hz: " << r.error;
  }
}

TEST(Decoder, SixteenBitSamplesMatchTheFloatOnes) {
  std::vector<float> in = vktest::Sine(0.5, 440, 48000, 2, 0.5f);
  for (const auto& bytes : {vktest::WavBytes(in, 2, 48000), vktest::EncodeMp3(in, 2, 48000)}) {
    DecodeResult wide = DecodeAudio(bytes, SampleFormat::Float32);
    DecodeResult narrow = DecodeAudio(bytes, SampleFormat::Int16);
    ASSERT_TRUE(wide.ok && narrow.ok);
    ASSERT_EQ(wide.pcm.values(), narrow.pcm.values());
    EXPECT_EQ(narrow.pcm.bytes() * 2, wide.pcm.bytes()) << "half the memory";
    // An odd stride lands on left and right values in turn, so both channels are checked without
    // comparing every value.
    for (size_t i = 0; i < wide.pcm.values(); i += 97)
      ASSERT_NEAR(narrow.pcm.At(i), wide.pcm.At(i), 2.0 / 32768) << i;
  }
}

}  // namespace
}  // namespace engine
