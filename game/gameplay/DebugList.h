#pragma once
// Cheats for testers: the debug console's "kc" (never die) and "sc" (swap
// characters), and the test objects of a scene hidden when it starts.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

class DebugList : public Singleton<DebugList> {
 public:
  std::vector<engine::Ref<engine::GameObject>> listTestObject;

  void Start() override;

  static void RegisterCommands();
  // 0 or more: the player cannot die; negative: the cheat is off.
  static void NotDie(int value);
  static void SwapCharacter();
};
