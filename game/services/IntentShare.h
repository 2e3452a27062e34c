#pragma once
// The share bridge: builds what a phone's "send" intent would carry (type, text, stream) and
// hands it to the desktop's share sheet.
#include <string>

#include "engine/platform/ShareSheet.h"

class IntentShare {
 public:
  // Text is text1, then a tab and text2 when text2 is set; an image makes it "image/png".
  static engine::ShareOutcome Share(const std::string& text1, const std::string& text2,
                                    const std::string& imagePath);
  static std::string TypeFor(const std::string& imagePath);
  static std::string TextFor(const std::string& text1, const std::string& text2);
};
