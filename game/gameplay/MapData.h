#pragma once
// The stage of one song: its characters, story objects, beat followers and
// optional replacements for the tap line and the box templates.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Character;
class TextScoreBonusEffect;

class MapData : public engine::Component {
 public:
  engine::Ref<Character> myPlayer;
  engine::Ref<Character> opPlayer;
  engine::Ref<Character> partnerPlayer;
  engine::Ref<TextScoreBonusEffect> textScoreBonusEffect;
  std::vector<engine::Ref<engine::GameObject>> listStartAnimation;
  std::vector<engine::Ref<engine::GameObject>> listEndAnimation;
  std::vector<engine::Ref<engine::GameObject>> listLoseAnimation;
  std::vector<engine::Ref<engine::GameObject>> listTick;
  // Resource paths of templates; empty keeps the play session's own.
  std::string tapArea;
  std::string shortNote;
  std::string longNote;
  engine::AudioClipPtr backgroundMusicStart;
  engine::AudioClipPtr backgroundMusicEnd;

  // Exchanges the player's and the opponent's roles and places, and flips their lane map.
  void SwapCharacter();
};
