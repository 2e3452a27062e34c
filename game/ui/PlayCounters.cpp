/*
 * Keeps each counter as an integer in PlayerPrefs under the caller's key, leaving the step itself
 * to CountOneMore.
 */
#include "game/ui/PlayCounters.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameUtils.h"

int PlayCounters::Get(const std::string& key) {
  return engine::PlayerPrefs::GetInt(key, 0);
}

int PlayCounters::Increment(const std::string& key) {
  const int value = GameUtils::CountOneMore(Get(key));
  engine::PlayerPrefs::SetInt(key, value);
  engine::PlayerPrefs::Save();
  return value;
}
