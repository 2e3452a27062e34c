/*
 * Runs an animator controller on a game object: each layer plays a state, moves its clip time on,
 * fires events to registered handlers and writes the sampled curves and frames to the object and
 * its children. A hook in the world calls Advance on the enabled animators; per layer it steps
 * time, ends or starts a transition, then applies the result. Game code steers it through the
 * parameters in values_, which transition conditions and state speeds read. SetController has to
 * come first, since it creates the parameters and layers that the setters and Play look up.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <set>

#include "engine/anim/AnimatedGraphic.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

bool IsAnyState(const std::string& from) {
  return from.empty() || from == "any" || from == "Any" || from == "Any State";
}

// Warn once per animator and name, so a typo in content shows up without flooding the log.
void WarnOnce(std::set<std::string>& seen, const std::string& key, const std::string& message) {
  if (seen.insert(key).second) Log::Warning(message);
}

// One set for the whole process. Callers put '/', '#', '>' or ':' in their keys, so a parameter,
// an event and a target state with the same name do not silence each other's warning.
std::set<std::string>& Warned() {
  static std::set<std::string> seen;
  return seen;
}

float* Axis(Vec3& v, char axis) {
  return axis == 'x' ? &v.x : axis == 'y' ? &v.y : axis == 'z' ? &v.z : nullptr;
}

float* Channel(Color& c, char ch) {
  return ch == 'r' ? &c.r : ch == 'g' ? &c.g : ch == 'b' ? &c.b : ch == 'a' ? &c.a : nullptr;
}

// Takes the SpriteRenderer's colour if there is one, otherwise that of the first AnimatedGraphic.
// WriteColor sets every holder, so after a write they all share one colour.
bool ReadColor(GameObject* go, Color& out) {
  if (auto* sr = go->GetComponent<SpriteRenderer>()) {
    out = sr->color;
    return true;
  }
  for (auto& c : go->components())
    if (auto* g = dynamic_cast<AnimatedGraphic*>(c.get())) {
      out = g->animatedColor();
      return true;
    }
  return false;
}

void WriteColor(GameObject* go, Color c) {
  if (auto* sr = go->GetComponent<SpriteRenderer>()) sr->color = c;
  for (auto& comp : go->components())
    if (auto* g = dynamic_cast<AnimatedGraphic*>(comp.get())) g->SetAnimatedColor(c);
}

// Reads or writes one property; false when the property is unknown or has no holder.
bool AccessProperty(Transform* t, const std::string& property, float* read, const float* write) {
  // "localPosition.x" splits into the group "localPosition" and the part 'x'; just the first
  // letter after the dot counts. Without a dot the part is 0, which Axis and Channel answer with
  // null, so a bare "localScale" is reported as unknown.
  const auto dot = property.find('.');
  const std::string group = property.substr(0, dot);
  const char part = dot != std::string::npos && dot + 1 < property.size() ? property[dot + 1] : 0;
  // Works on a copy of the vector and sets it back whole, so a curve on one axis leaves the other
  // two as they were.
  auto vec = [&](Vec3 v, auto setter) {
    float* f = Axis(v, part);
    if (!f) return false;
    if (read) *read = *f;
    if (write) {
      *f = *write;
      setter(v);
    }
    return true;
  };
  if (group == "localPosition")
    return vec(t->localPosition(), [t](Vec3 v) { t->SetLocalPosition(v); });
  if (group == "localScale") return vec(t->localScale(), [t](Vec3 v) { t->SetLocalScale(v); });
  if (group == "localEulerAngles")
    return vec(t->localEulerAngles(), [t](Vec3 v) { t->SetLocalEulerAngles(v); });
  if (group == "color") {
    Color c;
    if (!ReadColor(t->gameObject(), c)) return false;
    float* f = Channel(c, part);
    if (!f) return false;
    if (read) *read = *f;
    if (write) {
      *f = *write;
      WriteColor(t->gameObject(), c);
    }
    return true;
  }
  if (property == "active") {
    if (read) *read = t->gameObject()->activeSelf() ? 1.0f : 0.0f;
    // SetActive is called on a change only; a curve writes its value each frame and would
    // otherwise repeat the call each time.
    if (write && (*write > 0.5f) != t->gameObject()->activeSelf())
      t->gameObject()->SetActive(*write > 0.5f);
    return true;
  }
  return false;
}

}  // namespace

namespace {
struct AnimatorHook {
  // The hook's closure owns the token, so this weak pointer can tell whether that closure still
  // exists without touching the world.
  std::weak_ptr<int> alive;  // expires with the world that holds the hook
  World* world = nullptr;
  int id = 0;
};
AnimatorHook& Hook() {
  static AnimatorHook hook;
  return hook;
}
}  // namespace

void Animator::Awake() {
  if (World* w = World::Current()) AttachToWorld(*w);
}

int Animator::AttachToWorld(World& world) {
  AnimatorHook& h = Hook();
  // A new world may be built at the address of a destroyed one. Comparing pointers alone would
  // then match and leave the new world without a hook, so the token has to be alive too.
  if (h.world == &world && !h.alive.expired()) return h.id;
  auto token = std::make_shared<int>(0);
  h.alive = token;
  h.world = &world;
  h.id = world.AddHook(FramePhase::Animators, [token, &world] {
    // An event handler run by one animator can destroy or disable another, so the list is
    // collected first and each entry is tested again just before its turn.
    std::vector<Ref<Animator>> all;
    for (Animator* a : world.FindObjectsOfType<Animator>()) all.emplace_back(a);
    for (const Ref<Animator>& a : all) {
      if (!a || !a->enabled()) continue;
      a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? world.time().unscaledDeltaTime
                                                                   : world.time().deltaTime);
    }
  });
  return h.id;
}

// Swaps the controller and starts over: parameters return to their defaults and each layer enters
// its default state at time 0. Nothing is drawn here; the object changes at the next Advance. The
// layers hold pointers to states inside the controller, so they must be rebuilt whenever it
// changes.
void Animator::SetController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  framesRequested_ = false;
  values_.clear();
  layers_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters)
    values_[p.name] = Value{p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
  layers_.resize(controller_->layers.size());
  for (size_t i = 0; i < layers_.size(); ++i) {
    const AnimatorLayer& layer = controller_->layers[i];
    const AnimatorState* first = layer.FindState(layer.defaultState);
    // An unknown default state falls back to the first one. A layer with no states keeps a null
    // state, which Advance skips.
    if (!first && !layer.states.empty()) first = &layer.states.front();
    Enter(layers_[i], first, 0);
  }
}

const std::vector<AnimatorParameter>& Animator::parameters() const {
  static const std::vector<AnimatorParameter> none;
  return controller_ ? controller_->parameters : none;
}

bool Animator::HasParameter(const std::string& name) const {
  return values_.count(name) > 0;
}

// Lookup for the setters. A parameter of another type counts as missing: the call warns once and
// changes nothing.
Animator::Value* Animator::Find(const std::string& name, AnimatorParameterType type) {
  auto it = values_.find(name);
  if (it == values_.end() || it->second.type != type) {
    WarnOnce(Warned(), std::to_string(GetInstanceID()) + "/" + name,
             "Animator on '" + (gameObject() ? gameObject()->name() : std::string()) +
                 "': no parameter '" + name + "' of that type");
    return nullptr;
  }
  return &it->second;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (Value* v = Find(name, AnimatorParameterType::Float)) v->f = value;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (Value* v = Find(name, AnimatorParameterType::Int)) v->i = value;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (Value* v = Find(name, AnimatorParameterType::Bool)) v->b = value;
}
void Animator::SetTrigger(const std::string& name) {
  if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->b = false;
}
// The getters neither check the type nor warn. They read the field for their own type, so an Int
// parameter asked for here gives its default float, not its integer value.
float Animator::GetFloat(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0 : it->second.f;
}
int Animator::GetInteger(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0 : it->second.i;
}
bool Animator::GetBool(const std::string& name) const {
  auto it = values_.find(name);
  return it != values_.end() && it->second.b;
}

const AnimatorLayer* Animator::Layer(int index) const {
  if (!controller_ || index < 0 || index >= static_cast<int>(controller_->layers.size()))
    return nullptr;
  return &controller_->layers[static_cast<size_t>(index)];
}

bool Animator::HasState(int layer, const std::string& state) const {
  const AnimatorLayer* l = Layer(layer);
  return l && l->FindState(state);
}

// Jumps at once, dropping a transition in progress, and restarts the state even if it is already
// playing. normalizedTime is a share of the clip: 0.5 of a 2 s clip starts at 1 s. A state without
// a clip counts as 1 s long.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  if (layer < 0) layer = 0;
  const AnimatorLayer* l = Layer(layer);
  const AnimatorState* s = l ? l->FindState(state) : nullptr;
  if (!s) {
    Log::Warning("Animator on '" + (gameObject() ? gameObject()->name() : std::string()) +
                 "': no state '" + state + "' in layer " + std::to_string(layer));
    return;
  }
  const float length = s->clip ? s->clip->length : 1;
  Enter(layers_[static_cast<size_t>(layer)], s, std::max(0.0f, normalizedTime) * length);
}

void Animator::Enter(LayerRun& run, const AnimatorState* state, float time) {
  // The last field marks the state as fresh, so its first Step also fires events that lie exactly
  // on the start time.
  run.current = Playing{state, time, true};
  run.next = Playing{};
  run.inTransition = false;
  run.transitionTime = run.transitionDuration = 0;
}

// The parameter multiplies the state's own speed. A name that is not defined reads as 0 and holds
// the state still.
float Animator::StateSpeed(const AnimatorState& s) const {
  return s.speed * (s.speedParameter.empty() ? 1.0f : GetFloat(s.speedParameter));
}

AnimatorStateInfo Animator::Info(const Playing& p) const {
  AnimatorStateInfo info;
  if (!p.state) return info;
  info.name = p.state->name;
  info.length = p.state->clip ? p.state->clip->length : 0;
  info.loop = p.state->clip && p.state->clip->loop;
  info.speed = StateSpeed(*p.state);
  // Looping time is not wrapped, so this keeps growing: 2.5 means halfway through the third round.
  info.normalizedTime = info.length > 0 ? p.time / info.length : 0;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  return Info(layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const LayerRun& run = layers_[static_cast<size_t>(layer)];
  return run.inTransition ? Info(run.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.size()) &&
         layers_[static_cast<size_t>(layer)].inTransition;
}

int Animator::AddEventHandler(const std::string& function, EventHandler handler) {
  const int id = nextHandler_++;
  handlers_.push_back({id, function, std::move(handler)});
  return id;
}

void Animator::RemoveEventHandler(int id) {
  std::erase_if(handlers_, [id](const Handler& h) { return h.id == id; });
}

// Fires the events in (from, to], or [from, to] on a state's first step, so none fires twice at
// the border between two frames. For a looping clip the times are unwrapped: with length 1, going
// from 0.9 to 1.2 covers rounds 0 and 1, and an event at 0.1 fires as 1.1.
void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool inclusiveStart) {
  // The end lies before the start when Play put a clip that does not loop past its end and Step
  // then clamped the time.
  if (clip.events.empty() || to < from) return;
  const float length = clip.length;
  const int firstCycle = clip.loop ? static_cast<int>(std::floor(from / length)) : 0;
  const int lastCycle = clip.loop ? static_cast<int>(std::floor(to / length)) : 0;
  for (int k = firstCycle; k <= lastCycle; ++k) {
    for (size_t i = 0; i < clip.events.size(); ++i) {
      const AnimationEvent ev = clip.events[i];  // a handler may swap the controller
      const float t = ev.time + static_cast<float>(k) * length;
      if (clip.loop && k > firstCycle && ev.time >= length) continue;  // same as next cycle's 0
      const bool after = inclusiveStart ? t >= from : t > from;
      if (!after || t > to) continue;
      bool handled = false;
      // Handlers may add or remove handlers while they run, which would break a loop over the live
      // list. One removed during this event still receives it.
      const std::vector<Handler> snapshot = handlers_;
      for (const Handler& h : snapshot) {
        if (h.function != ev.function) continue;
        handled = true;
        h.fn(ev);
      }
      if (!handled)
        WarnOnce(Warned(), std::to_string(GetInstanceID()) + "#" + ev.function,
                 "Animator on '" + (gameObject() ? gameObject()->name() : std::string()) +
                     "': event '" + ev.function + "' has no handler");
    }
  }
}

void Animator::Step(Playing& p, float dt) {
  if (!p.state) return;
  const float from = p.time;
  // Negative steps count as 0, so a negative speed holds the state instead of playing it
  // backwards.
  p.time += std::max(0.0f, dt);
  const AnimationClip* clip = p.state->clip.get();
  const bool fresh = p.fresh;
  p.fresh = false;
  if (!clip) return;
  // Held at the end, later steps have from equal to to, so the last event does not fire again.
  if (!clip->loop) p.time = std::min(p.time, clip->length);
  FireEvents(*clip, from, p.time, fresh);
}

// All conditions must hold, and an unknown parameter fails the transition. If and IfNot read the
// bool that Bool and Trigger parameters share; the other modes compare numbers, with Int converted
// to float.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    auto it = values_.find(c.parameter);
    if (it == values_.end()) return false;
    const Value& v = it->second;
    const float num = v.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v.b;
        break;
      case ConditionMode::IfNot:
        ok = !v.b;
        break;
      case ConditionMode::Greater:
        ok = num > c.threshold;
        break;
      case ConditionMode::Less:
        ok = num < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = num == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = num != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Called only for the transition that is taken, so a trigger stays set until some transition uses
// it or ResetTrigger clears it.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    auto it = values_.find(c.parameter);
    if (it != values_.end() && it->second.type == AnimatorParameterType::Trigger)
      it->second.b = false;
  }
}

void Animator::CheckTransitions(int layer) {
  const AnimatorLayer* l = Layer(layer);
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  // No transition interrupts another. A trigger set during a blend waits until the blend has
  // ended.
  if (!l || !run.current.state || run.inTransition) return;
  const std::string& current = run.current.state->name;
  const float normalized = Info(run.current).normalizedTime;
  for (int pass = 0; pass < 2; ++pass) {  // any-state transitions first
    for (const AnimatorTransition& t : l->transitions) {
      const bool any = IsAnyState(t.from);
      if (any != (pass == 0)) continue;
      if (!any && t.from != current) continue;
      // Without this, an any-state transition whose condition stays true would restart its own
      // target over and over.
      if (any && !t.canTransitionToSelf && t.to == current) continue;
      if (t.conditions.empty() && !t.hasExitTime) continue;  // would fire every frame
      // Compared with the unwrapped time, so an exit time of 2.5 waits for two and a half loops. A
      // state without a clip stays at 0 here.
      if (t.hasExitTime && normalized < t.exitTime) continue;
      if (!ConditionsHold(t)) continue;
      const AnimatorState* target = l->FindState(t.to);
      if (!target) {
        WarnOnce(Warned(), std::to_string(GetInstanceID()) + ">" + t.to,
                 "Animator: transition to unknown state '" + t.to + "'");
        continue;
      }
      // The first match in list order wins and ends the check, so at most one transition starts
      // per layer and frame.
      ConsumeTriggers(t);
      if (t.duration <= 0) {
        Enter(run, target, 0);
      } else {
        run.next = Playing{target, 0, true};
        run.inTransition = true;
        run.transitionTime = 0;
        run.transitionDuration = t.duration;
      }
      return;
    }
  }
}

float Animator::ClipTime(const AnimationClip& clip, float time) {
  if (!clip.loop) return std::clamp(time, 0.0f, clip.length);
  // Wraps by the remainder: 2.5 s in a 1 s clip samples 0.5, and exactly 1 s samples 0, the start.
  // The length must be above zero, which Normalize ensures.
  return std::fmod(std::max(0.0f, time), clip.length);
}

// Writes the current state in full, then mixes the next one over it. A property that the next clip
// does not animate keeps the current clip's value.
void Animator::Apply(const Playing& p, const Playing* blendTo, float weight) {
  Transform* root = transform();
  auto targetOf = [root](const std::string& path) {
    return path.empty() ? root : root->Find(path);
  };
  auto applyClip = [&](const Playing& play, float w) {
    if (!play.state || !play.state->clip) return;
    const AnimationClip& clip = *play.state->clip;
    const float t = ClipTime(clip, play.time);
    for (const PropertyCurve& c : clip.curves) {
      Transform* target = targetOf(c.path);
      if (!target) continue;
      float value = c.Evaluate(t);
      if (w < 1) {
        // The value read back is what the current clip has just written: 10 there, 20 in the next
        // clip and a weight of 0.25 give 12.5. If only the next clip drives the property, the mix
        // starts from what the object holds.
        float now = 0;
        if (!AccessProperty(target, c.property, &now, nullptr)) continue;
        value = now + (value - now) * w;
      }
      if (!AccessProperty(target, c.property, nullptr, &value))
        WarnOnce(
            Warned(), clip.name + ":" + c.property,
            "Animator: clip '" + clip.name + "' animates unknown property '" + c.property + "'");
    }
    // Sprites cannot be mixed, so the next clip's frame takes over from half the blend on.
    if (w >= 0.5f && !clip.frames.empty()) {
      Transform* target = targetOf(clip.spritePath);
      if (!target) return;
      SpriteRef frame = clip.FrameAt(t);
      if (auto* sr = target->gameObject()->GetComponent<SpriteRenderer>()) sr->sprite = frame;
      for (auto& comp : target->gameObject()->components())
        if (auto* g = dynamic_cast<AnimatedGraphic*>(comp.get())) g->SetAnimatedSprite(frame);
    }
  };
  applyClip(p, 1);
  if (blendTo) applyClip(*blendTo, weight);
}

// Asks for the textures of all states at once, not just the one playing, so that decoding can
// begin before a state is first shown. Needs a controller; Advance checks that.
void Animator::RequestFrames() {
  framesRequested_ = true;
  for (const AnimatorLayer& layer : controller_->layers)
    for (const AnimatorState& state : layer.states)
      if (state.clip)
        for (const SpriteFrame& frame : state.clip->frames)
          if (frame.sprite && frame.sprite->texture) frame.sprite->texture->RequestDecode();
}

void Animator::Advance(float seconds) {
  if (!controller_) return;
  if (!framesRequested_) RequestFrames();
  for (size_t i = 0; i < layers_.size(); ++i) {
    LayerRun& run = layers_[i];
    if (!run.current.state) continue;
    Step(run.current, seconds * speed * StateSpeed(*run.current.state));
    if (run.inTransition) {
      Step(run.next, seconds * speed * StateSpeed(*run.next.state));
      // The blend runs on the animator's speed alone; the speeds of the two states affect only
      // their own clips.
      run.transitionTime += seconds * speed;
      if (run.transitionTime >= run.transitionDuration) {
        // The next state keeps the time it reached during the blend and goes on from there, so its
        // clip does not jump back and its start events do not repeat.
        run.current = run.next;
        run.next = Playing{};
        run.inTransition = false;
      }
    }
    // Runs after the step, so a blend that has just ended can be followed by a new transition in
    // the same frame. That one starts at weight 0, and its target is first stepped in the next
    // frame.
    if (!run.inTransition) CheckTransitions(static_cast<int>(i));
    const float w = run.inTransition && run.transitionDuration > 0
                        ? run.transitionTime / run.transitionDuration
                        : 0;
    Apply(run.current, run.inTransition ? &run.next : nullptr, w);
  }
}

}  // namespace engine
