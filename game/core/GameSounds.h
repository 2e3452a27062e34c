#pragma once
// The classic screens' own small sound player: two sources of its own and a
// set of clips, switched by the global music and sound switches.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BGMusic;

class GameSounds : public engine::Component {
 public:
  static inline engine::Ref<GameSounds> ins;

  engine::Ref<engine::AudioSource> audioSound;
  engine::Ref<engine::AudioSource> audioMusic;
  std::vector<engine::AudioClipPtr> boxTrigger;  // 13 clips, by count band
  engine::AudioClipPtr buttonClick;
  engine::AudioClipPtr gameMusic;
  engine::AudioClipPtr addBallMusic;
  engine::AudioClipPtr gameOver;
  engine::AudioClipPtr newSong;
  std::vector<engine::AudioClipPtr> starResult;  // index 0 for one star
  engine::Ref<BGMusic> bgMusic;

  void Awake() override;
  void Start() override;

  void setMusic(bool on);
  void setSound(bool on);
  void playStarResult(int stars);
  void playNewSong();
  void playNewBallAdded();
  void playGameOver();
  void playGameMusic();
  void playMenuMusic() {}
  void playButtonClick();
  void playBoxTriggerSound(int count);

  // The boxTrigger index for a count.
  static int BoxTriggerIndex(int count);

 private:
  void PlayClip(const engine::AudioClipPtr& clip, const char* what);
};
