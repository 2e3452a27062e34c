#pragma once
// Runs an AnimatorController on its object: per layer a current state whose clip plays,
// transitions taken when their conditions hold, parameters set by game code, and clip
// events sent to handlers registered by name. Animators advance in the frame's animator
// phase, after tweens; the first animator made in a world hooks them into its frame.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class World;

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // 1 = one full play; keeps counting while a loop repeats
  float length = 0;          // seconds
  float speed = 1;
  bool loop = false;
  bool IsName(const std::string& n) const { return !name.empty() && name == n; }
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
 public:
  using EventHandler = std::function<void(const AnimationEvent&)>;

  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // Hooks every enabled animator of the world into its animator phase (once per world);
  // returns the hook id.
  static int AttachToWorld(World& world);
  void Awake() override;

  void SetController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& controller() const { return controller_; }

  const std::vector<AnimatorParameter>& parameters() const;
  int parameterCount() const { return static_cast<int>(parameters().size()); }
  bool HasParameter(const std::string& name) const;
  // Setting an unknown parameter, or one of another type, is logged once and ignored.
  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  void SetBool(const std::string& name, bool value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  bool GetBool(const std::string& name) const;

  // Jumps to a state now (layer -1 = the first layer), at a normalised time.
  // An unknown state is logged and changes nothing.
  void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
  bool HasState(int layer, const std::string& state) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // Clip events with this function name call the handler; returns an id for removal.
  int AddEventHandler(const std::string& function, EventHandler handler);
  void RemoveEventHandler(int id);

  // Moves time on by `seconds` (before speed) and applies the clips.
  void Advance(float seconds);

 private:
  struct Playing {
    const AnimatorState* state = nullptr;
    float time = 0;     // seconds into the state, before wrapping
    bool fresh = true;  // events at its start time still due
  };
  struct LayerRun {
    Playing current;
    Playing next;
    bool inTransition = false;
    float transitionTime = 0;
    float transitionDuration = 0;
  };
  struct Value {
    AnimatorParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Handler {
    int id;
    std::string function;
    EventHandler fn;
  };

  const AnimatorLayer* Layer(int index) const;
  float StateSpeed(const AnimatorState& s) const;
  void Step(Playing& p, float dt);
  void FireEvents(const AnimationClip& clip, float from, float to, bool inclusiveStart);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ConsumeTriggers(const AnimatorTransition& t);
  void CheckTransitions(int layer);
  void Enter(LayerRun& run, const AnimatorState* state, float time);
  void Apply(const Playing& p, const Playing* blendTo, float weight);
  static float ClipTime(const AnimationClip& clip, float time);
  AnimatorStateInfo Info(const Playing& p) const;
  Value* Find(const std::string& name, AnimatorParameterType type);

  // Asks for the decode of every frame its clips show, once it runs: a running animator may
  // switch to any of them on a beat, and that frame must not wait for a decode.
  void RequestFrames();

  AnimatorControllerPtr controller_;
  bool framesRequested_ = false;
  std::map<std::string, Value> values_;
  std::vector<LayerRun> layers_;
  std::vector<Handler> handlers_;
  int nextHandler_ = 1;
};

}  // namespace engine
