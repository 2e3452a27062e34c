#pragma once
// Small shared helpers: durations, numbers, case-insensitive lookups, delayed calls.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/json/Json.h"
#include "engine/routine/Routine.h"

class GameUtils {
 public:
  // True when the animator declares a parameter with exactly this name.
  static bool HasAnimatorParameter(const std::string& name, const engine::Animator* animator) {
    return animator && animator->HasParameter(name);
  }
  // "1d 2h 3m 4sec"; days, hours and minutes only when present.
  static std::string FormatDuration(int seconds);
  // True when some element equals text after both are lower-cased.
  static bool ContainsIgnoreCase(const std::vector<std::string>& items, const std::string& text);
  // "{0:#,###0}": thousands grouped with ",".
  static std::string FormatThousands(double value);
  // A stored counter plus one: it stops at the largest int instead of wrapping,
  // and a negative one (wrapped before) starts again from one.
  static int CountOneMore(int stored) {
    if (stored < 0) return 1;
    return stored == std::numeric_limits<int>::max() ? stored : stored + 1;
  }
};

class DelayUtils {
 public:
  // Waits `time` seconds of scaled time, then calls func when set. Start it on a component.
  static engine::Routine DelayCall(float time, std::function<void()> func);
};

class RoutineStarter {
 public:
  // Runs the routine on a fresh "Coroutiner" object that removes itself when done.
  static engine::RoutineHandle StartRoutine(engine::Routine routine);
};

class CommonUtils {
 public:
  static void InvokeIfSet(const std::function<void()>& action) {
    if (action) action();
  }
};

class ListUtils {
 public:
  template <typename T>
  static bool IsNullOrEmpty(const std::vector<T>* list) {
    return list == nullptr || list->empty();
  }
  template <typename T>
  static bool IsNullOrEmpty(const std::vector<T>& list) {
    return list.empty();
  }
};

class DeviceModel {
 public:
  static bool IsNotchedPhone() { return false; }
};

class JsonUtils {
 public:
  static engine::Json Parse(const std::string& text);
};

class ImageUtils {
 public:
  // Builds the template under parent: origin, no rotation, unit scale; a UI element gets
  // anchored position 0, and no size offset when it stretches over the whole parent.
  template <typename T>
  static T* InstantiateUnder(const engine::Template& tmpl, engine::Transform* parent,
                             bool keepWorldPosition) {
    engine::GameObject* go = InstantiateObjectUnder(tmpl, parent, keepWorldPosition);
    return go ? go->GetComponent<T>() : nullptr;
  }
  static engine::GameObject* InstantiateObjectUnder(const engine::Template& tmpl,
                                                    engine::Transform* parent, bool keepWorldPosition);
};

// Marks a scene field as one that must be set; the flag says whether the scene check looks
// at it. That check belongs to the scene tools, not to the running game.
struct RequiredFieldAttribute {
  bool required = true;
  constexpr explicit RequiredFieldAttribute(bool isRequired = true) : required(isRequired) {}
};

// Describes a required field left empty (a scene check; the running game makes none).
struct NotNullViolation {
  std::string field;
  engine::Ref<engine::GameObject> sceneObject;
  engine::Ref<engine::Component> component;
  NotNullViolation(std::string f, engine::Component* c)
      : field(std::move(f)), sceneObject(c ? c->gameObject() : nullptr), component(c) {}
  std::string ToString() const;
};
