#pragma once
// Character figures drawn with cairo: idle, sing in four directions, long-sing start, hold and
// end, and miss poses as sprite frames, plus the icon and the losing icon.
#include <string>
#include <vector>

#include "tools/content/Scenery.h"

namespace vkc {

// Frame size of a character sprite; the foot point is at the bottom centre.
constexpr int kCharacterWidth = 256;
constexpr int kCharacterHeight = 320;
constexpr int kIconSize = 150;

struct PoseFrames {
  std::string name;  // e.g. "sing2", "long_hold0", "idle"
  int frames;
};

// Every pose in the order the contact sheet shows them.
const std::vector<PoseFrames>& CharacterPoses();

// PNG of one frame. Lanes: 0 left, 1 down, 2 up, 3 right, as seen on the screen.
std::string DrawCharacterFrame(const CharacterLook& look, const std::string& pose, int frame);
std::string DrawCharacterIcon(const CharacterLook& look, bool losing);
// The icon speaking: `frame` 0 with the mouth open, 1 wide open (the dialogue's portrait).
std::string DrawCharacterTalkIcon(const CharacterLook& look, int frame);

}  // namespace vkc
