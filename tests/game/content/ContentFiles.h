#pragma once
// Readers for the generated content folder, shared by the content checks.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace content_test {

using Json = nlohmann::ordered_json;

std::string ContentDir();
std::string WorkDir();
std::optional<std::string> Read(const std::string& path);
// Parses a chart as the game does: compact keys expanded over the whole text first.
std::optional<Json> ReadChart(const std::string& path);
std::optional<Json> ReadJson(const std::string& path);
Json SongList();  // the "listSong" array of Data/SongData.json

struct Pcm {
  long rate = 0;
  int channels = 0;
  std::vector<float> mono;  // channels averaged
  double Seconds() const { return rate ? static_cast<double>(mono.size()) / rate : 0; }
};
// Decodes an mp3 with libmpg123 (gapless), or nothing when it cannot be read.
std::optional<Pcm> DecodeMp3(const std::string& path);

// Every group of a chart, in file order.
std::vector<Json> Groups(const Json& chart);

}  // namespace content_test
