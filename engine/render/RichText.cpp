/*
 * Turns marked-up label text into plain or coloured text in one pass over a flat token list.
 * TokenizeRichText cuts the string into tags and single characters, and both ParseRichText and
 * StripRichText read that list, so they agree on what counts as visible. Tokens are views into the
 * caller's string, which must outlive them; runs and stripped text are copies.
 */
#include "engine/render/RichText.h"

namespace engine {

std::size_t Utf8CharLength(std::string_view s) {
  if (s.empty()) return 0;
  const unsigned char c = static_cast<unsigned char>(s[0]);
  // The top bits of the lead byte give the length: 0xE2 >> 4 is 0xE, so three bytes are expected.
  // A stray continuation byte falls through to 1.
  std::size_t n = c < 0x80           ? 1
                  : (c >> 5) == 0x6  ? 2
                  : (c >> 4) == 0xE  ? 3
                  : (c >> 3) == 0x1E ? 4
                                     : 1;
  // A cut-off or broken sequence counts as one byte, so a caller stepping by the result moves on
  // and stays inside the string.
  if (n > s.size()) return 1;
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 1;
  return n;
}

std::optional<Color> ParseHexColor(std::string_view hex) {
  if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
  // Alpha stays 255 for the six-digit form: "#FF8000" gives 255, 128, 0, 255.
  int v[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    int byte = 0;
    for (std::size_t k = 1; k <= 2; ++k) {
      const char ch = hex[i + k];
      int d = ch >= '0' && ch <= '9'   ? ch - '0'
              : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
              : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                       : -1;
      if (d < 0) return std::nullopt;
      byte = byte * 16 + d;
    }
    v[i / 2] = byte;
  }
  return Color::FromBytes(v[0], v[1], v[2], v[3]);
}

namespace {

// Recognises one tag at the start of s; Text when it is not one we know.
RichToken ReadTag(std::string_view s) {
  // Starts as an empty Text token, which tells the caller that no tag was found. s must begin with
  // '<', so end is at least 1 and end - 1 cannot wrap.
  RichToken t;
  const auto end = s.find('>');
  if (end == std::string_view::npos) return t;
  const std::string_view whole = s.substr(0, end + 1);
  const std::string_view body = s.substr(1, end - 1);
  if (body.substr(0, 6) == "color=") {
    if (auto c = ParseHexColor(body.substr(6))) {
      t.kind = RichToken::Kind::OpenColor;
      t.color = *c;
      t.text = whole;
    }
  } else if (body == "/color") {
    t.kind = RichToken::Kind::CloseColor;
    t.text = whole;
  } else if (body == "b" || body == "/b" || body == "i" || body == "/i" || body == "/size" ||
             (body.substr(0, 5) == "size=" && body.size() > 5)) {
    t.kind = RichToken::Kind::OtherTag;
    t.text = whole;
  }
  return t;
}

}  // namespace

std::vector<RichToken> TokenizeRichText(std::string_view text) {
  std::vector<RichToken> out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      RichToken tag = ReadTag(text.substr(i));
      if (tag.kind != RichToken::Kind::Text) {
        i += tag.text.size();
        out.push_back(tag);
        continue;
      }
    }
    // An unrecognised '<' comes through here as an ordinary character, and scanning resumes right
    // after it.
    const std::size_t n = Utf8CharLength(text.substr(i));
    out.push_back({RichToken::Kind::Text, text.substr(i, n), {}});
    i += n;
  }
  return out;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  std::vector<Color> stack;
  for (const RichToken& t : TokenizeRichText(text)) {
    switch (t.kind) {
      case RichToken::Kind::OpenColor:
        stack.push_back(t.color);
        break;
      case RichToken::Kind::CloseColor:
        // A closing tag with nothing open is dropped without effect; an unclosed colour lasts to
        // the end of the text.
        if (!stack.empty()) stack.pop_back();
        break;
      case RichToken::Kind::OtherTag:
        break;
      case RichToken::Kind::Text: {
        const Color c = stack.empty() ? base : stack.back();
        // A run starts only when a character needs a different colour, so empty tag pairs leave no
        // run and neighbours of equal colour merge.
        if (runs.empty() || !(runs.back().color == c)) runs.push_back({"", c});
        runs.back().text.append(t.text);
        break;
      }
    }
  }
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const RichToken& t : TokenizeRichText(text))
    if (t.kind == RichToken::Kind::Text) out.append(t.text);
  return out;
}

}  // namespace engine
