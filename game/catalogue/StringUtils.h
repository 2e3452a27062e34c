#pragma once
// Text functions of the game (diacritics folding for search, score numbers) and
// a component that fills labels with their own object names.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class StringUtils : public engine::Component {
 public:
  static constexpr const char* NOTICE_ERROR_WRONG =
      "M\xe1\xba\xa1ng l\xc3\xa0m sao th\xe1\xba\xbf nh\xe1\xbb\x83, vui l\xc3\xb2ng "
      "th\xe1\xbb\xad "
      "l\xe1\xba\xa1i sau!";

  // Labels that get their own object name as text when the component starts.
  std::vector<engine::Ref<engine::ui::Text>> tranlateText;

  // Vietnamese letters with diacritics -> plain letters, both cases; the rest unchanged.
  static std::string ConvertStringToUnUnicode(std::string_view s);
  // Decomposition, combining marks U+0300..U+036F removed, đ/Đ -> d/D.
  static std::string convertToUnSign3(std::string_view s);
  // "1,234,567": whole number, groups of three.
  static std::string getNumberDot(double n);

  void Start() override;
};
