/*
 * Builds an AnimatorController from JSON content. Load reads the text, the text form of FromJson
 * parses it, and the JsonView form builds parameters, then clips, then layers. That order matters:
 * ReadLayer looks up clips by name and checks conditions against the parameters already stored in
 * the controller. Pictures come through a SpriteResolver, for which Load falls back to
 * ContentSprite. Only unreadable text or a root that is not an object yields null; lesser problems
 * drop or blank one part and loading goes on.
 */
#include "engine/anim/AnimatorLoader.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Matches exact lower-case names. On false, out keeps its old value, so callers must test the
// result before using it.
bool ParseType(const std::string& s, AnimatorParameterType& out) {
  if (s == "float")
    out = AnimatorParameterType::Float;
  else if (s == "int")
    out = AnimatorParameterType::Int;
  else if (s == "bool")
    out = AnimatorParameterType::Bool;
  else if (s == "trigger")
    out = AnimatorParameterType::Trigger;
  else
    return false;
  return true;
}

bool ParseMode(const std::string& s, ConditionMode& out) {
  if (s == "if")
    out = ConditionMode::If;
  else if (s == "ifNot")
    out = ConditionMode::IfNot;
  else if (s == "greater")
    out = ConditionMode::Greater;
  else if (s == "less")
    out = ConditionMode::Less;
  else if (s == "equals")
    out = ConditionMode::Equals;
  else if (s == "notEqual")
    out = ConditionMode::NotEqual;
  else
    return false;
  return true;
}

// Falls back as a whole when the array is too short: [0.2] with def {0.5, 0.5} gives {0.5, 0.5},
// not {0.2, 0.5}. Elements past the second are ignored.
Vec2 ReadVec2(const JsonView& v, Vec2 def) {
  if (!v.IsArray() || v.Size() < 2) return def;
  return {v[0].Float(def.x), v[1].Float(def.y)};
}

AnimationClipPtr ReadClip(const JsonView& j, const SpriteResolver& sprites) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = j["name"].String();
  clip->length = j["length"].Float(0);
  clip->loop = j["loop"].Bool(true);
  const JsonView sp = j["sprites"];
  if (sp.IsObject()) {
    clip->spritePath = sp["path"].String();
    const Vec2 pivot = ReadVec2(sp["pivot"], {0.5f, 0.5f});
    const float ppu = sp["pixelsPerUnit"].Float(100);
    for (const JsonView f : sp["frames"].Items()) {
      const std::string path = f["sprite"].String();
      // Calling an empty std::function would throw, so without a resolver each frame counts as a
      // missing picture and is dropped with a warning.
      SpriteRef s = sprites ? sprites(path, pivot, ppu) : nullptr;
      if (!s) {
        Log::Warning("Animator content: clip '" + clip->name + "' has no picture '" + path + "'");
        continue;
      }
      clip->frames.push_back({f["time"].Float(), s});
    }
  }
  for (const JsonView c : j["curves"].Items()) {
    PropertyCurve curve;
    curve.path = c["path"].String();
    curve.property = c["property"].String();
    // Malformed keys are left out silently; the curve itself is dropped only if none remain. For
    // example, [[0, 1], [0.25]] keeps the single key at time 0.
    for (const JsonView k : c["keys"].Items())
      if (k.IsArray() && k.Size() >= 2) curve.keys.push_back({k[0].Float(), k[1].Float()});
    if (curve.property.empty() || curve.keys.empty()) {
      Log::Warning("Animator content: clip '" + clip->name + "' has an empty curve");
      continue;
    }
    clip->curves.push_back(std::move(curve));
  }
  for (const JsonView e : j["events"].Items()) {
    AnimationEvent ev;
    ev.time = e["time"].Float();
    ev.function = e["function"].String();
    ev.stringParameter = e["string"].String();
    ev.floatParameter = e["float"].Float();
    ev.intParameter = e["int"].Int();
    // An event is matched to handlers by its function name, so one without a name could reach none
    // and is left out.
    if (!ev.function.empty()) clip->events.push_back(std::move(ev));
  }
  // Runs last, once the frames, curves and events are all in place.
  clip->Normalize();
  return clip;
}

// Needs the controller's parameters filled in beforehand, because a condition on a parameter not
// yet there is treated as bad.
AnimatorLayer ReadLayer(const JsonView& j, const std::map<std::string, AnimationClipPtr>& clips,
                        const AnimatorController& controller) {
  AnimatorLayer layer;
  layer.name = j["name"].String("Base Layer");
  layer.defaultState = j["default"].String();
  for (const JsonView s : j["states"].Items()) {
    AnimatorState state;
    state.name = s["name"].String();
    if (state.name.empty()) continue;
    // The clip name defaults to the state's own, so {"name": "idle"} plays the clip "idle".
    const std::string clipName = s["clip"].String(state.name);
    auto it = clips.find(clipName);
    // The state is still added, with a null clip, so FindState finds it and code using a state's
    // clip must allow for null.
    if (it == clips.end()) {
      Log::Warning("Animator content: state '" + state.name + "' has no clip '" + clipName + "'");
    } else {
      // States naming the same clip share one AnimationClip object, so a change to it shows in all
      // of them.
      state.clip = it->second;
    }
    state.speed = s["speed"].Float(1);
    state.speedParameter = s["speedParameter"].String();
    layer.states.push_back(std::move(state));
  }
  for (const JsonView t : j["transitions"].Items()) {
    AnimatorTransition tr;
    tr.from = t["from"].String();
    tr.to = t["to"].String();
    tr.hasExitTime = t["hasExitTime"].Bool(false);
    tr.exitTime = t["exitTime"].Float(1);
    tr.duration = t["duration"].Float(0);
    tr.canTransitionToSelf = t["canTransitionToSelf"].Bool(false);
    // One bad condition discards the whole transition. Dropping just that condition would leave a
    // transition that fires more easily than the content asked for.
    bool ok = !tr.to.empty();
    for (const JsonView c : t["conditions"].Items()) {
      AnimatorCondition cond;
      cond.parameter = c["parameter"].String();
      cond.threshold = c["threshold"].Float();
      // A missing mode means "if". A missing parameter name reads as empty and fails the lookup,
      // since FromJson stores no nameless parameters.
      if (!ParseMode(c["mode"].String("if"), cond.mode) ||
          !controller.FindParameter(cond.parameter)) {
        Log::Warning("Animator content: bad condition on '" + cond.parameter +
                     "' in a transition to '" + tr.to + "'");
        ok = false;
        break;
      }
      tr.conditions.push_back(std::move(cond));
    }
    if (ok) layer.transitions.push_back(std::move(tr));
  }
  return layer;
}

}  // namespace

AnimatorControllerPtr AnimatorLoader::FromJson(std::string_view text,
                                               const SpriteResolver& sprites) {
  // The parsed document is held in a local so that it lives until the nested call has finished
  // with its view.
  const Json doc = Json::Parse(text);
  return FromJson(doc.View(), sprites);
}

AnimatorControllerPtr AnimatorLoader::FromJson(const JsonView& root,
                                               const SpriteResolver& sprites) {
  if (!root.IsObject()) {
    Log::Error("Animator content: not a JSON object");
    return nullptr;
  }
  auto controller = std::make_shared<AnimatorController>();
  controller->name = root["name"].String();
  for (const JsonView p : root["parameters"].Items()) {
    AnimatorParameter param;
    param.name = p["name"].String();
    if (param.name.empty() || !ParseType(p["type"].String("float"), param.type)) {
      Log::Warning("Animator content: skipped a parameter without a name or type");
      continue;
    }
    // The single "default" member is read in all three forms, whatever the declared type.
    param.defaultFloat = p["default"].Float();
    param.defaultInt = p["default"].Int();
    param.defaultBool = p["default"].Bool();
    controller->parameters.push_back(std::move(param));
  }
  std::map<std::string, AnimationClipPtr> clips;
  for (const JsonView c : root["clips"].Items()) {
    AnimationClipPtr clip = ReadClip(c, sprites);
    if (clip->name.empty()) {
      Log::Warning("Animator content: skipped a clip without a name");
      continue;
    }
    // A later clip with the same name replaces the earlier one, unlike duplicate states or
    // parameters, where the first is found.
    clips[clip->name] = clip;
  }
  // An array in "layers" takes precedence, even an empty one, and top-level states are then
  // ignored. With neither array present the controller is returned without layers, not as null.
  if (root["layers"].IsArray()) {
    for (const JsonView l : root["layers"].Items())
      controller->layers.push_back(ReadLayer(l, clips, *controller));
  } else if (root["states"].IsArray()) {
    // Here the root doubles as the layer, so the layer's name is the controller's "name", or "Base
    // Layer" when that is absent.
    controller->layers.push_back(ReadLayer(root, clips, *controller));
  }
  return controller;
}

AnimatorControllerPtr AnimatorLoader::Load(const std::string& path, const SpriteResolver& sprites) {
  auto text = Resources::LoadText(path);
  if (!text) {
    Log::Warning("Animator content: no controller at '" + path + "'");
    return nullptr;
  }
  if (sprites) return FromJson(*text, sprites);
  return FromJson(*text, ContentSprite);
}

SpriteRef AnimatorLoader::ContentSprite(const std::string& path, Vec2 pivot, float ppu) {
  // Checked before the path is resolved, so a refused path never gets as far as a file lookup.
  if (!Resources::IsSafeResourcePath(path)) {
    Log::Warning("Animator content: refused picture path '" + path + "'");
    return nullptr;
  }
  const std::string file = Resources::ResolvePath(path, {"", ".png"});
  auto texture = file.empty() ? nullptr : TextureCache::LoadFile(file);
  // Null passes back to ReadClip, which logs the missing picture and leaves out that frame.
  return texture ? Sprite::Create(texture, {}, pivot, ppu) : nullptr;
}

}  // namespace engine
