/*
 * Finds states and parameters by exact name with a linear scan; the first of several duplicates
 * wins, and an unknown name gives null.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

const AnimatorState* AnimatorLayer::FindState(const std::string& n) const {
  for (const AnimatorState& s : states)
    if (s.name == n) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& n) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == n) return &p;
  return nullptr;
}

}  // namespace engine
