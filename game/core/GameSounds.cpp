#include "game/core/GameSounds.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/BGMusic.h"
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

int GameSounds::BoxTriggerIndex(int count) {
  if (count >= 1 && count <= 5) return count - 1;
  if (count <= 9) return 5;  // 6-9, and 0 or below
  if (count <= 14) return 6;
  if (count <= 19) return 7;
  if (count <= 29) return 8;
  if (count <= 39) return 9;
  if (count <= 49) return 10;
  if (count <= 69) return 11;
  return 12;
}

void GameSounds::playBoxTriggerSound(int count) {
  int index = BoxTriggerIndex(count);
  if (index >= static_cast<int>(boxTrigger.size())) {
    engine::Log::Warning("GameSounds: box trigger clip " + std::to_string(index) + " is not set");
    return;
  }
  PlayClip(boxTrigger[index], "box trigger");
}
