/*
 * Builds the GameSounds object with separate audio sources for effects and music, loads its clips
 * and adds the BGMusic component beside them.
 */
#include "game/scenes/ClassicSounds.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/BGMusic.h"
#include "game/core/GameSounds.h"

namespace {
engine::AudioClipPtr Clip(const std::string& name) {
  return engine::Audio::LoadClip("Audio/" + name);
}
}  // namespace

GameSounds* AddGameSounds() {
  engine::GameObject* go = engine::GameObject::Create("GameSounds");
  auto* sound = go->AddComponent<engine::AudioSource>();
  auto* music = go->AddComponent<engine::AudioSource>();
  auto* sounds = go->AddComponent<GameSounds>();
  sounds->audioSound = sound;
  sounds->audioMusic = music;
  // Pushed in order so the index equals the number in the name: boxTrigger[12] holds
  // Audio/boxTrigger12.
  for (int i = 0; i < 13; ++i) sounds->boxTrigger.push_back(Clip("boxTrigger" + std::to_string(i)));
  // buttonClick and gameMusic are never played, so they are not loaded.
  sounds->addBallMusic = Clip("addBallMusic");
  sounds->gameOver = Clip("gameOver");
  sounds->newSong = Clip("newSong");
  // Names count from 1 but the list from 0, so starResult2 sits at index 1.
  for (int stars = 1; stars <= 3; ++stars)
    sounds->starResult.push_back(Clip("starResult" + std::to_string(stars)));
  sounds->bgMusic = go->AddComponent<BGMusic>();
  return sounds;
}
