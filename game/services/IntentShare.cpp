/*
 * Works out the type and text of a share, passes the image path on unchanged and returns the share
 * sheet's outcome to the caller.
 */
#include "game/services/IntentShare.h"

std::string IntentShare::TypeFor(const std::string& imagePath) {
  // Depends only on a path being given, not on the file's extension or content.
  return imagePath.empty() ? "text/plain" : "image/png";
}

std::string IntentShare::TextFor(const std::string& text1, const std::string& text2) {
  return text2.empty() ? text1 : text1 + "\t" + text2;
}

engine::ShareOutcome IntentShare::Share(const std::string& text1, const std::string& text2,
                                        const std::string& imagePath) {
  return engine::ShareSheet::Share(TypeFor(imagePath), TextFor(text1, text2), imagePath);
}
