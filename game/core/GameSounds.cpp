/*
 * Plays the classic screens' short effects and applies the stored music and sound switches as
 * volumes of 1 or 0 on two separate sources. Start reads both switches through GameStatic; a later
 * change needs a call to setMusic or setSound. The effect methods pick a clip and hand it to
 * PlayClip, which logs a missing clip or source instead of playing.
 */
#include "game/core/GameSounds.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/core/BGMusic.h"
#include "game/core/GameColors.h"
#include "game/core/GameStatic.h"

void GameSounds::Awake() {
  ins = this;
}

void GameSounds::Start() {
  setMusic(GameStatic::isMusicEnale());
  setSound(GameStatic::isSoundEnale());
}

void GameSounds::setMusic(bool on) {
  if (audioMusic) audioMusic->SetVolume(on ? 1.0f : 0.0f);
}

void GameSounds::setSound(bool on) {
  if (audioSound) audioSound->SetVolume(on ? 1.0f : 0.0f);
}

void GameSounds::PlayClip(const engine::AudioClipPtr& clip, const char* what) {
  if (!audioSound || !clip) {
    engine::Log::Warning(std::string("GameSounds: no clip or source for ") + what);
    return;
  }
  audioSound->PlayOneShot(clip);
}

void GameSounds::playStarResult(int stars) {
  // Star counts start at one and clips at zero, so with three clips 3 stars plays starResult[2],
  // while 0 or 4 is logged and dropped.
  if (stars < 1 || stars > static_cast<int>(starResult.size())) {
    engine::Log::Warning("GameSounds: no star clip for " + std::to_string(stars) + " stars");
    return;
  }
  PlayClip(starResult[stars - 1], "star result");
}

void GameSounds::playNewSong() {
  PlayClip(newSong, "new song");
}
void GameSounds::playNewBallAdded() {
  PlayClip(addBallMusic, "new ball");
}
void GameSounds::playGameOver() {
  PlayClip(gameOver, "game over");
}

void GameSounds::playGameMusic() {
  if (audioMusic) audioMusic->Stop();
}

void GameSounds::playButtonClick() {
  if (bgMusic) bgMusic->playNextNote();
}

// A colour index of 13 shares clip 12, the last of the 13 clips.
int GameSounds::BoxTriggerIndex(int count) {
  // The sounds follow the box colour buckets, with one clip fewer at the top.
  return std::min(GameColors::BoxColorIndex(count), 12);
}

void GameSounds::playBoxTriggerSound(int count) {
  int index = BoxTriggerIndex(count);
  if (index >= static_cast<int>(boxTrigger.size())) {
    engine::Log::Warning("GameSounds: box trigger clip " + std::to_string(index) + " is not set");
    return;
  }
  PlayClip(boxTrigger[index], "box trigger");
}
