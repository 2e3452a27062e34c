#include "game/core/TextFolding.h"

#include <unordered_map>

#include "engine/text/Unicode.h"
#include "engine/text/Utf8.h"

namespace vk {
namespace {

struct FoldRow {
  char target;
  const char* sources;  // precomposed lower-case letters, in table order
};

constexpr FoldRow kRows[] = {
    {'a', "áàảãạâấầẩẫậăắằẳẵặ"}, {'d', "đ"},           {'e', "éèẻẽẹêếềểễệ"}, {'i', "íìỉĩị"},
    {'o', "óòỏõọôốồổỗộơớờởỡợ"}, {'u', "úùủũụưứừửữự"}, {'y', "ýỳỷỹỵ"},
};

// Every source is one code point and every target plain ASCII, so the ordered
// replacements of the table amount to one lookup per character.
const std::unordered_map<char32_t, char>& FoldMap() {
  static const std::unordered_map<char32_t, char> map = [] {
    std::unordered_map<char32_t, char> m;
    for (const FoldRow& row : kRows) {
      char upperTarget = static_cast<char>(row.target - 'a' + 'A');
      for (char32_t cp : engine::utf8::CodePoints(row.sources)) {
        m.emplace(cp, row.target);
        for (char32_t up :
             engine::utf8::CodePoints(engine::text::ToUpper(engine::utf8::Encode(cp))))
          if (up != cp) m.emplace(up, upperTarget);
      }
    }
    return m;
  }();
  return map;
}

}  // namespace

std::string FoldVietnamese(std::string_view s) {
  const auto& map = FoldMap();
  std::string out;
  out.reserve(s.size());
  engine::utf8::ForEach(s, [&](char32_t cp, std::size_t offset, std::size_t length) {
    auto it = cp < 0x80 ? map.end() : map.find(cp);
    if (it != map.end()) {
      out += it->second;
    } else {
      out.append(s.substr(offset, length));  // bad bytes are kept as they came
    }
  });
  return out;
}

std::string FoldByDecomposition(std::string_view s) {
  std::string decomposed = engine::text::ToNfd(s);
  std::string out;
  out.reserve(decomposed.size());
  engine::utf8::ForEach(decomposed, [&](char32_t cp, std::size_t, std::size_t) {
    if (engine::text::IsCombiningDiacritic(cp)) return;
    if (cp == 0x111) {
      out += 'd';
    } else if (cp == 0x110) {
      out += 'D';
    } else {
      engine::utf8::Append(out, cp);
    }
  });
  return out;
}

}  // namespace vk
