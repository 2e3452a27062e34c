#pragma once
// States, parameters and transitions an Animator runs; built in code or loaded from JSON.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  ConditionMode mode = ConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty = from any state
  std::string to;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source state
  float duration = 0;  // seconds of cross-fade
  std::vector<AnimatorCondition> conditions;
  bool canTransitionToSelf = false;  // only for any-state transitions
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;
  float speed = 1;
  std::string speedParameter;  // a float parameter multiplying speed; empty = none
};

struct AnimatorLayer {
  std::string name = "Base Layer";
  std::string defaultState;  // first state when empty
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;

  const AnimatorState* FindState(const std::string& name) const;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  const AnimatorParameter* FindParameter(const std::string& name) const;
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

}  // namespace engine
