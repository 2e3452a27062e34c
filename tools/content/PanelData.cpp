/*
 * Converts two line-based text sources into the JSON for the ball store and the tutorial pages.
 * Both converters take their lines from the same filter, check them one by one, and stop at the
 * first bad line with a message that carries its source line number. The picture names they write
 * must match pictures made elsewhere, so the ball count and the tutorial kinds are checked against
 * the values from ArtPanels.h.
 */
#include "tools/content/PanelData.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

#include "tools/content/ArtPanels.h"
#include "tools/content/Files.h"

namespace vkc {
namespace {

using json = nlohmann::ordered_json;

// Lines without comments and blanks, with their line numbers.
std::vector<std::pair<int, std::string>> ContentLines(const std::string& source) {
  std::vector<std::pair<int, std::string>> out;
  int number = 0;
  for (const std::string& raw : Split(source, '\n')) {
    // Counted before the skip below, so messages point at the line in the source file.
    ++number;
    std::string line = Trim(raw);
    // A comment is "# ..."; "#RRGGBB" with no space after the mark starts a ball line.
    if (line.empty() || line == "#" || line.rfind("# ", 0) == 0) continue;
    out.emplace_back(number, line);
  }
  return out;
}

bool IsTint(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') return false;
  // The cast is needed because isxdigit is undefined for negative char values.
  for (size_t i = 1; i < 7; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

}  // namespace

std::optional<std::string> BallStoreJson(const std::string& source, std::string* error) {
  json balls = json::array();
  for (const auto& [number, line] : ContentLines(source)) {
    const auto words = SplitWords(line);
    const std::string where = "store/balls.txt:" + std::to_string(number) + ": ";
    char* end = nullptr;
    const long price = words.size() == 2 ? std::strtol(words[1].c_str(), &end, 10) : -1;
    // The word count is tested first: with any other count, end is still null and must not be
    // read. A price too large for long is clamped by strtol and then fails the upper limit.
    if (words.size() != 2 || !IsTint(words[0]) || *end != '\0' || price < 0 || price > 1000000) {
      *error = where + "expected \"#RRGGBB price\"";
      return std::nullopt;
    }
    // The id is the position among the ball lines, so the third one gets ball_2. Reordering lines
    // moves tints and prices to other pictures.
    const int id = static_cast<int>(balls.size());
    balls.push_back(
        {{"picture", "ball_" + std::to_string(id)}, {"tint", words[0]}, {"price", price}});
  }
  if (balls.size() != static_cast<size_t>(kBallPictures)) {
    *error = "store/balls.txt: " + std::to_string(balls.size()) + " balls, pictures for " +
             std::to_string(kBallPictures);
    return std::nullopt;
  }
  return json{{"balls", balls}}.dump(1) + "\n";
}

std::optional<std::string> TutorialJson(const std::string& source, std::string* error) {
  int kindCount = 0;
  const char* const* kinds = TutorialPictureKinds(&kindCount);
  json pages = json::array();
  for (const auto& [number, line] : ContentLines(source)) {
    const auto bar = line.find('|');
    const std::string kind = Trim(line.substr(0, bar == std::string::npos ? 0 : bar));
    // Only the first bar separates: "a | b | c" has the description "b | c". Without a bar the
    // text stays empty and the check below rejects the line.
    const std::string text = bar == std::string::npos ? "" : Trim(line.substr(bar + 1));
    bool known = false;
    for (int i = 0; i < kindCount; ++i) known = known || kind == kinds[i];
    if (!known || text.empty()) {
      *error = "tutorial/pages.txt:" + std::to_string(number) +
               ": expected \"picture kind | description\" with a known kind";
      return std::nullopt;
    }
    pages.push_back({{"picture", "tutorial_" + kind}, {"description", text}});
  }
  if (pages.empty()) {
    *error = "tutorial/pages.txt: no pages";
    return std::nullopt;
  }
  return json{{"pages", pages}}.dump(1) + "\n";
}

}  // namespace vkc
