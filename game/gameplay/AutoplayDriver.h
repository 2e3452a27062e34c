#pragma once
// Test driver: plays the session through the real touch path (a scripted
// touch in the box's lane as the box reaches the tap line, held for long
// boxes), or touches nothing and declines every revival. Prints one result
// line when the session ends and asks the app to quit.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

class BoxBase;
class GameController;

class AutoplayDriver : public engine::Component {
 public:
  engine::Ref<GameController> controller;
  bool missEverything = false;
  bool quitWhenDone = true;
  std::string difficultyName = "normal";
  std::string resultLine;

  void Start() override;
  void Update() override;
  int ExecutionOrder() const override { return -20; }

  std::string FormatResult() const;

 private:
  void Press(BoxBase& box);
  void ReleaseFinished();
  // finger id -> box id it holds
  struct Hold {
    engine::Ref<BoxBase> box;
    int boxID;
    bool releaseNext;
  };
  std::map<int, Hold> fingers_;
  int nextFinger_ = 10;
  int endId_ = 0;
};

// Keys D F J K, and the arrow keys in the order the receptors show them (left, down, up,
// right), press the four lanes through the same touch path.
class KeyLanes : public engine::Component {
 public:
  static constexpr engine::KeyCode kLaneKeys[2][4] = {
      {engine::KeyCode::D, engine::KeyCode::F, engine::KeyCode::J, engine::KeyCode::K},
      {engine::KeyCode::LeftArrow, engine::KeyCode::DownArrow, engine::KeyCode::UpArrow,
       engine::KeyCode::RightArrow}};
  // The letter shown on each lane's receptor.
  static constexpr const char* kLaneLetters[4] = {"D", "F", "J", "K"};
  engine::Ref<GameController> controller;
  void Update() override;
  int ExecutionOrder() const override { return -20; }
};
