/*
 * Loads files from the generated content and work folders, whose paths are fixed at build time,
 * for the content tests. Text goes through one binary reader, and the JSON readers parse what it
 * returns, with charts getting their short keys expanded in between. Failures come back as an
 * empty optional, or as an empty array for the song list, so the calling test decides how to
 * report them.
 */
#include "ContentFiles.h"

#include <mpg123.h>

#include <fstream>
#include <sstream>

#include "tools/content/Charts.h"

namespace content_test {

std::string ContentDir() {
  return VK_CONTENT_DIR;
}
std::string WorkDir() {
  return VK_CONTENT_WORK_DIR;
}

std::optional<std::string> Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<Json> ReadJson(const std::string& path) {
  auto text = Read(path);
  if (!text) return std::nullopt;
  // With exceptions turned off, malformed text gives a discarded value, which the next line turns
  // into nothing.
  Json j = Json::parse(*text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

std::optional<Json> ReadChart(const std::string& path) {
  auto text = Read(path);
  if (!text) return std::nullopt;
  Json j = Json::parse(vkc::ExpandCompactKeys(*text), nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

Json SongList() {
  auto data = ReadJson(ContentDir() + "/Data/SongData.json");
  if (!data || !data->contains("listSong")) return Json::array();
  return (*data)["listSong"];
}

std::optional<Pcm> DecodeMp3(const std::string& path) {
  int err = 0;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh) return std::nullopt;
  mpg123_param(mh, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  // Clears the accepted formats so that only float output at 44100 or 48000 Hz remains; the buffer
  // below relies on getting floats.
  mpg123_format_none(mh);
  for (long rate : {44100L, 48000L})
    mpg123_format(mh, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open(mh, path.c_str()) != MPG123_OK) {
    mpg123_delete(mh);
    return std::nullopt;
  }
  Pcm pcm;
  int enc = 0;
  if (mpg123_getformat(mh, &pcm.rate, &pcm.channels, &enc) != MPG123_OK || pcm.channels < 1) {
    mpg123_close(mh);
    mpg123_delete(mh);
    return std::nullopt;
  }
  std::vector<float> buf(16384);
  for (;;) {
    size_t done = 0;
    int rc = mpg123_read(mh, reinterpret_cast<unsigned char*>(buf.data()),
                         buf.size() * sizeof(float), &done);
    size_t n = done / sizeof(float);
    // Steps by whole frames, averaging a stereo pair such as 0.2 and 0.4 to 0.3.
    for (size_t i = 0; i + pcm.channels <= n; i += pcm.channels) {
      float s = 0;
      for (int c = 0; c < pcm.channels; ++c) s += buf[i + c];
      pcm.mono.push_back(s / pcm.channels);
    }
    // Tested after the samples are stored, because the last read can deliver data together with
    // the end mark.
    if (rc == MPG123_DONE) break;
    if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
      mpg123_close(mh);
      mpg123_delete(mh);
      return std::nullopt;
    }
  }
  mpg123_close(mh);
  mpg123_delete(mh);
  return pcm;
}

// Flattens segments, rows and groups into copies, so the result may outlive the chart.
std::vector<Json> Groups(const Json& chart) {
  std::vector<Json> out;
  if (!chart.contains("track_1")) return out;
  for (const auto& seg : chart["track_1"])
    for (const auto& row : seg.value("notes", Json::array()))
      for (const auto& g : row) out.push_back(g);
  return out;
}

}  // namespace content_test
