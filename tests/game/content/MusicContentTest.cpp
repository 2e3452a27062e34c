// The music files: present for every song, decodable, 60-120 s, in step with the score.
#include <gtest/gtest.h>

#include <cmath>

#include "ContentFiles.h"

namespace content_test {
namespace {

std::vector<std::string> TrackNames(const Json& song) {
  std::string base = song.value("fileId", "");
  if (base.empty()) base = song["id"];
  if (!song["hasVocal"].get<bool>()) return {base};
  return {base + "_Inst", base + "_Voices"};
}

double Rms(const Pcm& pcm) {
  double sum = 0;
  for (float s : pcm.mono) sum += static_cast<double>(s) * s;
  return pcm.mono.empty() ? 0 : std::sqrt(sum / pcm.mono.size());
}

// Lag in milliseconds at which the track's rises in loudness best match the given onsets.
int BestOnsetLag(const Pcm& pcm, const std::vector<double>& onsets) {
  // Energy per millisecond; block edges are rounded from the rate so they do not drift.
  const size_t blocks = pcm.mono.size() * 1000 / static_cast<size_t>(pcm.rate);
  std::vector<double> energy(blocks, 0.0);
  for (size_t k = 0; k < blocks; ++k) {
    const size_t from = k * pcm.rate / 1000, to = (k + 1) * pcm.rate / 1000;
    for (size_t i = from; i < to && i < pcm.mono.size(); ++i)
      energy[k] += pcm.mono[i] * pcm.mono[i];
  }
  auto rise = [&](long k) {
    if (k < 2 || k + 2 >= static_cast<long>(energy.size())) return 0.0;
    return std::max(0.0, energy[k + 1] + energy[k + 2] - energy[k - 1] - energy[k - 2]);
  };
  int best = 0;
  double bestScore = -1;
  for (int lag = -60; lag <= 60; ++lag) {
    double s = 0;
    for (double t : onsets) s += rise(std::lround(t * 1000) + lag);
    if (s > bestScore) bestScore = s, best = lag;
  }
  return best;
}

TEST(MusicContent, EverySongHasItsTracksAt60To120Seconds) {
  for (const auto& song : SongList()) {
    auto score = ReadJson(WorkDir() + "/scores/" + song["id"].get<std::string>() + ".json");
    ASSERT_TRUE(score.has_value());
    for (const auto& name : TrackNames(song)) {
      SCOPED_TRACE(name);
      auto pcm = DecodeMp3(ContentDir() + "/MusicData/" + name + ".mp3");
      ASSERT_TRUE(pcm.has_value());
      EXPECT_TRUE(pcm->rate == 44100 || pcm->rate == 48000);
      EXPECT_EQ(pcm->channels, 2);
      EXPECT_GE(pcm->Seconds(), 60.0);
      EXPECT_LE(pcm->Seconds(), 120.0);
      // Gapless decoding gives back exactly the rendered length.
      EXPECT_NEAR(pcm->Seconds(), (*score)["length"].get<double>(), 0.01);
      EXPECT_GT(Rms(*pcm), 0.02) << "audible";
    }
  }
}

TEST(MusicContent, SungLineIsInStepWithTheScore) {
  for (const auto& song : SongList()) {
    if (!song["hasVocal"].get<bool>()) continue;
    SCOPED_TRACE(song["id"].get<std::string>());
    auto score = ReadJson(WorkDir() + "/scores/" + song["id"].get<std::string>() + ".json");
    ASSERT_TRUE(score.has_value());
    std::vector<double> onsets;
    for (const auto& n : (*score)["lead"]) onsets.push_back(n["time"]);
    auto voices = DecodeMp3(ContentDir() + "/MusicData/" + TrackNames(song)[1] + ".mp3");
    ASSERT_TRUE(voices.has_value());
    // Sung notes swell over their first 6 ms, so the loudness rises peak a few ms after the
    // onset; an encoder delay left in the file would show as tens of ms.
    const int lag = BestOnsetLag(*voices, onsets);
    EXPECT_GE(lag, -2);
    EXPECT_LE(lag, 8);
  }
}

}  // namespace
}  // namespace content_test
