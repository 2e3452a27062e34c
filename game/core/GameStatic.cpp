#include "game/core/GameStatic.h"

#include "engine/storage/PlayerPrefs.h"

using engine::PlayerPrefs;

bool GameStatic::isMusicEnale() {
  return PlayerPrefs::GetInt("music", 1) == 1;
}

void GameStatic::saveMusicSetting(bool on) {
  PlayerPrefs::SetInt("music", on ? 1 : 0);
  PlayerPrefs::Save();
}

bool GameStatic::isSoundEnale() {
  return PlayerPrefs::GetInt("sound", 1) == 1;
}

void GameStatic::saveSoundSetting(bool on) {
  PlayerPrefs::SetInt("sound", on ? 1 : 0);
  PlayerPrefs::Save();
}
