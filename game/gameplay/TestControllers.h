#pragma once
// Tester tools: a character driven from the keyboard, and a pulse on a test object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Character;

class TestCharacterController : public engine::Component {
 public:
  enum class Action { None, Sing, MissNote, SingLongStart, SingLongEnd };

  engine::Ref<Character> character;
  bool singMode = false;
  bool missMode = false;

  void Start() override;
  void Update() override;
  // What an arrow press (or release) does in the current mode.
  Action ActionFor(bool pressed) const;
};

class TestGameController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> testObj;
  void ShowObj();
};
