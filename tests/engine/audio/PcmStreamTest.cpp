// Songs streamed block by block sound the same as the whole decode, wherever they are read.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/PcmStream.h"
#include "tests/engine/audio/AudioFixtures.h"

using namespace engine;

namespace {

struct Song {
  std::vector<uint8_t> mp3;
  PcmData whole;
};

Song MakeSong(int channels) {
  Song s;
  s.mp3 = vktest::EncodeMp3(vktest::Sine(3.0, 523, 44100, channels, 0.4f), channels, 44100);
  DecodeResult r = DecodeMp3(s.mp3.data(), s.mp3.size(), SampleFormat::Int16);
  EXPECT_TRUE(r.ok) << r.error;
  s.whole = std::move(r.pcm);
  return s;
}

TEST(PcmStream, ReadsTheSameSamplesAsTheWholeDecodeInAnyOrder) {
  for (int channels : {1, 2}) {
    Song song = MakeSong(channels);
    ASSERT_FALSE(song.mp3.empty()) << "libmp3lame unavailable";
    std::string error;
    auto stream = PcmStream::Open(song.mp3, error);
    ASSERT_TRUE(stream) << error;
    EXPECT_EQ(stream->frames(), song.whole.frames()) << channels;
    EXPECT_EQ(stream->channels(), channels);
    EXPECT_EQ(stream->rate(), 44100);
    const int64_t b = PcmStream::kBlockFrames;
    struct Read {
      const char* what;
      int64_t first, count;
    } reads[] = {
        {"the start", 0, 1000},
        {"across a block boundary", b - 300, 600},
        {"further on, skipping blocks", 4 * b + 17, 2 * b + 5},
        {"back to the start (a seek)", 5, 300},
        {"the very end and past it", song.whole.frames() - 100, 400},
    };
    for (const Read& r : reads) {
      std::vector<int16_t> got(static_cast<size_t>(r.count * channels), 99);
      stream->Read(r.first, r.count, got.data());
      for (int64_t f = 0; f < r.count; ++f) {
        for (int c = 0; c < channels; ++c) {
          const int64_t at = r.first + f;
          const int16_t want =
              at < song.whole.frames() ? song.whole.samples16[at * channels + c] : 0;
          // A seek restarts the decoder a few frames early: the same sound, give or take
          // the last bit of a sample.
          ASSERT_NEAR(got[f * channels + c], want, 4) << r.what << " frame " << at;
        }
      }
    }
  }
}

// Resampled, so reads fall between samples and across blocks; looping, the mix runs on
// past the end into the start again.
class StreamedVoice : public ::testing::TestWithParam<bool> {};

TEST_P(StreamedVoice, MixesLikeAResidentOne) {
  const bool loop = GetParam();
  Song song = MakeSong(2);
  std::string error;
  auto streamed = std::make_shared<PcmData>();
  streamed->stream = PcmStream::Open(song.mp3, error);
  ASSERT_TRUE(streamed->stream) << error;
  streamed->channels = 2;
  streamed->rate = 44100;
  auto resident = std::make_shared<PcmData>(song.whole);
  std::vector<float> outputs[2];
  int k = 0;
  for (const auto& pcm :
       {std::shared_ptr<const PcmData>(streamed), std::shared_ptr<const PcmData>(resident)}) {
    Mixer m;
    const int ch = m.OpenChannel();
    ChannelParams p;
    p.pitch = 1.3f;
    m.SetChannel(ch, p);
    m.StartVoice(ch, pcm, 1000, 1, loop, false);
    std::vector<float> buffer(512 * 2);
    // 3 s of song at 1.19 source frames per output frame: the loop comes round twice.
    for (int i = 0; i < (loop ? 600 : 200); ++i) {
      m.Render(buffer.data(), 512);
      outputs[k].insert(outputs[k].end(), buffer.begin(), buffer.end());
    }
    ++k;
  }
  ASSERT_EQ(outputs[0].size(), outputs[1].size());
  for (size_t i = 0; i < outputs[0].size(); ++i) {
    ASSERT_FLOAT_EQ(outputs[0][i], outputs[1][i]) << "output value " << i;
  }
  // Still sounding at the end: the loop did not stop at the stream's end.
  if (loop) {
    EXPECT_NE(*std::max_element(outputs[0].end() - 2048, outputs[0].end()), 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StreamedVoice, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "looping" : "once"; });

TEST(PcmStream, PlayingThroughOnlyCopiesBlocksDecodedAhead) {
  Song song = MakeSong(2);
  std::string error;
  auto stream = PcmStream::Open(song.mp3, error);
  ASSERT_TRUE(stream) << error;
  std::vector<int16_t> buffer(256 * 2);
  // Through the song and round again, as a loop plays, in the sound card's small reads.
  for (int64_t at = 0; at < 2 * stream->frames(); at += 256) {
    stream->WaitForAhead();  // a worker that keeps up, whatever this machine's load
    stream->Read(at % stream->frames(), 256, buffer.data());
  }
  EXPECT_EQ(stream->misses(), 0);
  // A jump to a block played long ago is decoded where it is read, once.
  stream->Read(4 * PcmStream::kBlockFrames + 5, 256, buffer.data());
  EXPECT_EQ(stream->misses(), 1);
}

TEST(PcmStream, BytesThatAreNoMp3AreRefused) {
  std::string error;
  EXPECT_FALSE(PcmStream::Open(std::vector<uint8_t>(4096, 0), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(PcmStream::Open({}, error));
}

}  // namespace
