#pragma once
// The desktop's stand-in for a phone's share sheet: the text goes to the clipboard and the
// picture is copied into the user's pictures folder, where the player can pick it up.
#include <string>

namespace engine {

struct ShareOutcome {
  bool shared = false;
  std::string picture;  // where the player finds the picture (empty: text only)
  bool textOnClipboard = false;
  std::string error;  // why nothing was shared
};

class ShareSheet {
 public:
  // `type` is "text/plain" or "image/png"; an image that cannot be read shares nothing.
  static ShareOutcome Share(const std::string& type, const std::string& text,
                            const std::string& imagePath);

  // $XDG_PICTURES_DIR, the user-dirs file's entry, else ~/Pictures.
  static std::string PicturesFolder();
  // Tests point it elsewhere; an empty folder restores the user's.
  static void SetPicturesFolder(const std::string& dir);
};

}  // namespace engine
