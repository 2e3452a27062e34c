#pragma once
// The two portraits of a song cell: the player plays as the first character, or as the
// second once it is open for that song (from the start for a few songs, otherwise after a
// rewarded video). The choice is not stored; each Init starts on the first character.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/gameplay/Song.h"
#include "game/ui/MenuAds.h"

class SwapCharacterSelect : public engine::Component {
 public:
  static constexpr const char* kNoAdsText = "No ads! Please try again later!";
  static constexpr const char* kSkippedText = "You skip ads! Finish ads to unlock character!";

  engine::Ref<engine::ui::Image> char1Image, char2Image;
  engine::Ref<engine::GameObject> gSelect1, gSelect2;
  engine::Ref<engine::GameObject> gLockChar2;
  Song song;
  bool isSwapCharacter = false;
  // Set by the scene; without it the second character cannot be unlocked.
  std::shared_ptr<IMenuAds> ads;

  static const std::vector<std::string>& defaultUnlockSongIds();

  void Init(const Song& shown);
  void SelectChar1();
  void SelectChar2();

 private:
  void RefreshLock();
  void ShowPicture(engine::ui::Image* image, const std::string& path);
  std::map<std::string, engine::SpriteRef> pictures_;
};
