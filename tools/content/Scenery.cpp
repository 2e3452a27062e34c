/*
 * Parses the stage looks from their text format and holds the built-in table of characters, with a
 * lookup by name for each. The parser goes line by line: a header opens a new look, and the key
 * lines after it fill the look opened last. The first error drops the whole result and reports the
 * line it was found on. Names are checked because they end up in file paths.
 */
#include "tools/content/Scenery.h"

#include <cstdlib>

#include "tools/content/Files.h"

namespace vkc {

namespace {

// Maps each pair of hex digits to 0..1, so "#ff8000" becomes 1, 128/255 (about 0.5) and 0. The
// output is written only on success.
bool ParseHex(const std::string& s, Rgb* out) {
  if (s.size() != 7 || s[0] != '#') return false;
  unsigned v[3];
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    std::string part = s.substr(1 + 2 * i, 2);
    v[i] = static_cast<unsigned>(std::strtoul(part.c_str(), &end, 16));
    if (*end != '\0') return false;
  }
  *out = {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0};
  return true;
}

bool ParseNumber(const std::string& s, double* out) {
  char* end = nullptr;
  *out = std::strtod(s.c_str(), &end);
  // strtod stops at the first character it cannot use, so "12px" is rejected. The empty string
  // needs its own test, because there the end pointer also sits on the terminator.
  return !s.empty() && *end == '\0';
}

}  // namespace

std::optional<std::vector<SceneryLook>> ParseSceneries(const std::string& text,
                                                       std::string* error) {
  std::vector<SceneryLook> looks;
  int lineNo = 0;
  auto fail = [&](const std::string& msg) {
    if (error) *error = "stages.txt:" + std::to_string(lineNo) + ": " + msg;
    return std::nullopt;
  };
  for (const std::string& raw : Split(text, '\n')) {
    ++lineNo;
    std::string line = Trim(raw);
    // Colours also start with '#', but they follow a key and so never begin a line that is meant
    // to be read.
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[') {
      // The length test rejects "[]", which has no name between its brackets.
      if (line.back() != ']' || line.size() < 3) return fail("bad block header");
      // Keys that the block leaves out keep these defaults: black colours and no props.
      SceneryLook look{line.substr(1, line.size() - 2), {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {}};
      if (!IsSafeName(look.name)) return fail("stage name cannot name a folder: " + look.name);
      if (FindScenery(looks, look.name)) return fail("duplicate stage " + look.name);
      looks.push_back(look);
      continue;
    }
    if (looks.empty()) return fail("line before the first stage");
    // Fetched again for each line, since adding a look can move the vector's elements.
    SceneryLook& cur = looks.back();
    size_t eq = line.find('=');
    if (eq == std::string::npos) return fail("expected key = value");
    const std::string key = Trim(line.substr(0, eq));
    const auto w = SplitWords(line.substr(eq + 1));
    // A repeated sky or ground line replaces the earlier value, while prop lines add up in file
    // order.
    if (key == "sky") {
      if (w.size() != 2 || !ParseHex(w[0], &cur.skyTop) || !ParseHex(w[1], &cur.skyBottom))
        return fail("sky = #rrggbb #rrggbb");
    } else if (key == "ground") {
      if (w.size() != 1 || !ParseHex(w[0], &cur.ground)) return fail("ground = #rrggbb");
    } else if (key == "prop") {
      Prop p;
      if (w.size() != 4 || !ParseNumber(w[1], &p.x) || !ParseNumber(w[2], &p.y) ||
          (w[3] != "bounce" && w[3] != "pulse"))
        return fail("prop = name x y bounce|pulse");
      p.name = w[0];
      if (!IsSafeName(p.name)) return fail("prop name cannot name a file: " + p.name);
      p.onBeat = w[3];
      cur.props.push_back(p);
    } else {
      return fail("unknown key " + key);
    }
  }
  if (looks.empty()) return fail("no stages");
  return looks;
}

// The result points into the given vector, so it is valid only while that vector lives and is not
// changed in a way that moves its elements. Null means the name is not there.
const SceneryLook* FindScenery(const std::vector<SceneryLook>& looks, const std::string& name) {
  for (const auto& s : looks)
    if (s.name == name) return &s;
  return nullptr;
}

// Built on the first call and kept until the program ends, so pointers from FindCharacter stay
// valid. The rows are filled by position and must follow the member order of CharacterLook.
const std::vector<CharacterLook>& Characters() {
  // clang-format off
  static const std::vector<CharacterLook> list = {
      // name     skin                hair                shirt               trousers            accent           hair        glasses phones beard  height facesLeft
      {"hero",  {0.98, 0.84, 0.7},  {0.2, 0.45, 0.95},  {0.95, 0.3, 0.3},   {0.2, 0.2, 0.35},   {1, 1, 1},       Hair::Spiky,  false, false, false, 0.92, true},
      {"mai",   {0.99, 0.86, 0.76}, {0.55, 0.2, 0.15},  {0.98, 0.55, 0.75}, {0.9, 0.9, 0.95},   {1, 0.9, 0.3},   Hair::Twin,   false, false, false, 0.88, false},
      {"lam",   {0.95, 0.8, 0.66},  {0.1, 0.1, 0.12},   {0.3, 0.6, 0.5},    {0.25, 0.3, 0.45},  {0.9, 0.9, 0.9}, Hair::Bun,    true,  false, false, 1.0,  false},
      {"tung",  {0.9, 0.72, 0.58},  {0.85, 0.1, 0.15},  {0.12, 0.12, 0.12}, {0.2, 0.25, 0.5},   {0.8, 0.8, 0.85}, Hair::Mohawk, false, false, false, 1.05, false},
      {"khoa",  {0.75, 0.8, 0.85},  {0.3, 0.9, 0.95},   {0.25, 0.25, 0.35}, {0.15, 0.15, 0.2},  {0.3, 1, 0.95},  Hair::Bald,   true,  true,  false, 1.0,  false},
      {"huong", {0.98, 0.85, 0.74}, {0.08, 0.05, 0.1},  {0.85, 0.2, 0.35},  {0.85, 0.2, 0.35},  {1, 0.85, 0.4},  Hair::Long,   false, false, false, 0.98, false},
      {"phong", {0.88, 0.7, 0.55},  {0.35, 0.22, 0.1},  {0.55, 0.4, 0.25},  {0.25, 0.3, 0.4},   {0.7, 0.5, 0.3}, Hair::Cap,    false, false, true,  1.02, false},
      {"ngan",  {1.0, 0.88, 0.8},   {0.95, 0.6, 0.2},   {0.6, 0.85, 0.35},  {0.95, 0.75, 0.3},  {1, 0.4, 0.6},   Hair::Twin,   false, true,  false, 0.78, false},
      {"bao",   {0.85, 0.75, 0.65}, {0.9, 0.9, 0.92},   {0.35, 0.2, 0.45},  {0.2, 0.15, 0.25},  {0.95, 0.8, 0.2}, Hair::Long,   false, false, true,  1.1,  false},
  };
  // clang-format on
  return list;
}

const CharacterLook* FindCharacter(const std::string& name) {
  for (const auto& c : Characters())
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace vkc
