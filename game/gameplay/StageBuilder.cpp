/*
 * Turns a stage description into a tree of game objects under one root that carries MapData.
 * LoadStage reads and parses the text; BuildStage checks the required sections, then builds
 * background, props, characters, judgement, timed triggers and story pieces. Props come before the
 * triggers and the tick list, which look them up by name in the list BuildProps fills. A failed
 * myPlayer or opPlayer refuses the whole stage, while a missing picture or an unknown prop name is
 * logged and the build goes on. Dialogues and motions come from the caller's callbacks, and either
 * may be empty.
 */
#include "game/gameplay/StageBuilder.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorLoader.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/render/RichText.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Resources.h"
#include "game/core/PlaySoundOnEnable.h"
#include "game/core/PlaySoundTrigger.h"
#include "game/gameplay/AnimationTool.h"
#include "game/gameplay/AnimationTriggers.h"
#include "game/gameplay/AnimatorHandler.h"
#include "game/gameplay/BeatAnimations.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/ScreenPin.h"
#include "game/gameplay/TextScoreBonusEffect.h"

using engine::Color;
using engine::GameObject;
using engine::JsonView;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace stage_builder {
namespace {

// Drawing layers of a stage, all under the board's notes (8 to 10).
constexpr int kBackgroundOrder = -20;
// This order and the story pieces' 40 lie above the notes' 8 to 10. The combo text takes 21, one
// above its shadow and the judgement pictures.
constexpr int kJudgementOrder = 20;
constexpr int kStoryPieceOrder = 40;
constexpr int kCueOrder = -4;
// The beat of a prop that pulses through its motion instead of a beat animator.
constexpr const char* kMotionBeat = "scaleTick";
// The background is authored for a camera 10 units high and a little taller, so that the
// slide of the camera focus never shows its edge.
constexpr float kBackgroundHeight = 10.6f;
// A prop picture 220 pixels wide is therefore 2 units wide.
constexpr float kPropPixelsPerUnit = 110;
constexpr float kJudgementWidth = 2.6f;

// Anything but an array of two or more values gives the whole default. A point that is read gets z
// 0, which is why BuildCharacter puts 1 back as the z of a scale.
Vec3 Point(const JsonView& v, Vec3 def = {}) {
  if (!v.IsArray() || v.Size() < 2) return def;
  return {v[0].Float(def.x), v[1].Float(def.y), 0};
}

// Text that does not parse as a hex colour, a missing value included, gives the default.
Color ColourOf(const JsonView& v, Color def) {
  auto c = engine::ParseHexColor(v.String());
  return c ? *c : def;
}

// An empty path means that no picture was asked for and gives null silently; a path that does not
// load gives null with a warning. Callers must therefore test the result before touching the
// sprite.
engine::SpriteRef Picture(const std::string& path, Vec2 pivot, float ppu) {
  if (path.empty()) return nullptr;
  engine::SpriteRef s = engine::AnimatorLoader::ContentSprite(path, pivot, ppu);
  if (!s) engine::Log::Warning("Stage picture missing: " + path);
  return s;
}

// A picture whose width is `width` world units.
engine::SpriteRef PictureWide(const std::string& path, Vec2 pivot, float width) {
  engine::SpriteRef s = Picture(path, pivot, 100);
  // Replaces the 100 passed above. A picture 520 pixels wide with a width of 2.6 gets 200 pixels
  // per unit, and 520 / 200 is 2.6 units.
  if (s && s->texture && width > 0) s->pixelsPerUnit = s->rect.width / width;
  return s;
}

engine::SpriteRenderer* AddPicture(GameObject* go, engine::SpriteRef sprite, int order) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}

// Compares the clip's own name, not the state's, through the layers in order. The first match
// wins, and null means that no state plays such a clip.
engine::AnimationClipPtr ClipNamed(const engine::AnimatorController& c, const std::string& name) {
  for (const auto& layer : c.layers)
    for (const auto& s : layer.states)
      if (s.clip && s.clip->name == name) return s.clip;
  return nullptr;
}

// Returns null with the reason in `why` when the animator path is empty or does not load. That is
// settled before the object is created, so a refusal here leaves nothing under the parent. A
// missing icon or clip does not refuse the character.
Character* BuildCharacter(const std::string& slot, const JsonView& d, Transform* parent,
                          std::string* why) {
  const std::string animatorPath = d["animator"].String();
  auto controller = animatorPath.empty() ? nullptr : engine::AnimatorLoader::Load(animatorPath);
  if (!controller) {
    *why = slot + " has no readable animator '" + animatorPath + "'";
    return nullptr;
  }
  GameObject* go = GameObject::Create(d["character"].String(slot), parent);
  go->transform()->SetLocalPosition(Point(d["foot"]));
  const Vec3 scale = Point(d["scale"], {1, 1, 0});
  go->transform()->SetLocalScale({scale.x, scale.y, 1});
  engine::AnimationClipPtr idle = ClipNamed(*controller, d["idleClip"].String("idle"));
  // The first idle frame gives the character a picture from the start, before the animator changes
  // it. Without an idle clip the renderer begins with no sprite.
  AddPicture(go, idle ? idle->FrameAt(0) : nullptr, d["sortingOrder"].Int(0));
  auto* animator = go->AddComponent<engine::Animator>();
  animator->SetController(controller);
  auto* c = go->AddComponent<Character>();
  c->animator = animator;
  c->idleClip = idle;
  // A name without a clip still adds a null, so positions in singLongClip match those in the
  // description.
  for (const auto& name : d["singLongClip"].Items())
    c->singLongClip.push_back(ClipNamed(*controller, name.String()));
  c->icon = Picture(d["icon"].String(), {0.5f, 0.5f}, 100);
  c->iconDie = Picture(d["iconDie"].String(), {0.5f, 0.5f}, 100);
  return c;
}

engine::AudioClipPtr Clip(const JsonView& v) {
  const std::string path = v.String();
  return path.empty() ? nullptr : engine::Audio::LoadClip(path);
}

// Does nothing unless the caller gave a motion callback and the description has a "motion" object.
void AddMotion(GameObject* go, const JsonView& d, const MotionMaker& motions) {
  if (motions && d["motion"].IsObject()) motions(*go, d["motion"]);
}

void BuildProps(const JsonView& props, Transform* parent, const MotionMaker& motions,
                std::vector<std::pair<std::string, GameObject*>>* named) {
  for (const auto& p : props.Items()) {
    const std::string name = p["name"].String("prop");
    GameObject* go = GameObject::Create(name, parent);
    const Vec3 at = Point(p["position"]);
    go->transform()->SetLocalPosition(at);
    AddPicture(go, Picture(p["sprite"].String(), {0.5f, 0.5f}, kPropPixelsPerUnit),
               p["sortingOrder"].Int(-5));
    AddMotion(go, p, motions);
    // Recorded before the early exit below, so a prop without a beat animator can still be found
    // by name for the map's listTick.
    named->emplace_back(name, go);
    // A prop whose beat is its motion's own pulse has no beat animator.
    if (p["onBeat"].String() == kMotionBeat) continue;
    auto* animator = go->AddComponent<engine::Animator>();
    // A prop that names no beat gets "pulse". The controller is built with the same position the
    // prop was just given.
    animator->SetController(
        beat_animations::PropController(p["onBeat"].String("pulse"), at, Vec3::One()));
    auto* tick = go->AddComponent<AnimationTick>();
    tick->animators.push_back(animator);
    tick->triggerName = beat_animations::kBeatTrigger;
  }
}

// The first object with the name decides, even if a later one shares it, whereas listTick takes
// each prop of that name. Null stands both for an unknown name and for an object without an
// animator, such as a prop that pulses through its motion.
engine::Animator* AnimatorOf(const std::vector<std::pair<std::string, GameObject*>>& named,
                             const std::string& name) {
  for (const auto& [n, go] : named)
    if (n == name) return go->GetComponent<engine::Animator>();
  return nullptr;
}

// A little picture that swells in and out when its cue fires, and the events its clip sends
// (a sound through the animation tool; its end, after which the handler switches it off).
GameObject* BuildCue(const JsonView& d, Transform* parent) {
  const std::string name = d["name"].String("cue");
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(Point(d["position"]));
  // Zero size keeps the cue out of sight until its trigger fires; the rest clip below holds the
  // same scale.
  go->transform()->SetLocalScale({0, 0, 1});
  AddPicture(go, Picture(d["sprite"].String(), {0.5f, 0.5f}, kPropPixelsPerUnit), kCueOrder);
  // The floor of 0.1 keeps the key times below in rising order when the description gives zero or
  // a negative length.
  const float seconds = std::max(0.1f, d["seconds"].Float(1));
  const float size = d["scale"].Float(1);
  auto rest = std::make_shared<engine::AnimationClip>();
  rest->name = "rest";
  rest->length = seconds;
  rest->loop = true;
  auto show = std::make_shared<engine::AnimationClip>();
  show->name = name;
  show->length = seconds;
  show->loop = false;
  for (const char* axis : {"localScale.x", "localScale.y"}) {
    engine::PropertyCurve c;
    c.property = axis;
    // With 2 seconds and size 1 the cue overshoots to 1.15 at 0.4 s, settles at 1 by 0.7 s, holds
    // until 1.6 s and is back to 0 at 2 s. Both axes get the same keys, so the picture keeps its
    // proportions.
    c.keys = {{0, 0},
              {seconds * 0.2f, size * 1.15f},
              {seconds * 0.35f, size},
              {seconds * 0.8f, size},
              {seconds, 0}};
    show->curves.push_back(c);
    engine::PropertyCurve still;
    still.property = axis;
    // One key at 0 is enough for a scale that never changes.
    still.keys = {{0, 0}};
    rest->curves.push_back(still);
  }
  for (const auto& e : d["events"].Items()) {
    engine::AnimationEvent event;
    event.time = e["time"].Float(0);
    event.function = e["function"].String();
    event.stringParameter = e["string"].String();
    event.intParameter = e["int"].Int(0);
    event.floatParameter = e["float"].Float(0);
    // An event without a function name has nothing to call and is dropped. Events go on the show
    // clip alone, so the looping rest clip sends none.
    if (!event.function.empty()) show->events.push_back(event);
  }
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "Cue_" + name;
  engine::AnimatorParameter trigger;
  trigger.name = kCueTrigger;
  trigger.type = engine::AnimatorParameterType::Trigger;
  controller->parameters.push_back(trigger);
  engine::AnimatorLayer layer;
  // Resting by default means that a newly built cue does not play by itself.
  layer.defaultState = "rest";
  engine::AnimatorState restState;
  restState.name = "rest";
  restState.clip = rest;
  engine::AnimatorState showState;
  showState.name = name;
  showState.clip = show;
  layer.states.push_back(restState);
  layer.states.push_back(showState);
  engine::AnimatorTransition fire;
  fire.to = name;
  // The trigger is the transition's one condition. Its name must equal the triggerName that
  // BuildTimeTriggers gives to the cue's AnimationTrigger, hence the shared constant.
  fire.conditions.push_back({engine::ConditionMode::If, kCueTrigger, 0});
  layer.transitions.push_back(fire);
  controller->layers.push_back(std::move(layer));
  auto* animator = go->AddComponent<engine::Animator>();
  animator->SetController(controller);
  go->AddComponent<AnimationTool>();
  go->AddComponent<AnimatorHandler>();
  return go;
}

// Song times at which props are triggered, sounds play or a cue shows.
void BuildTimeTriggers(const JsonView& d, Transform* parent,
                       const std::vector<std::pair<std::string, GameObject*>>& props,
                       const std::string& id) {
  // The cues are built before any trigger is read, because a trigger refers to its cue by name and
  // the lookup needs the finished animator.
  std::vector<std::pair<std::string, GameObject*>> cues;
  for (const auto& c : d["cues"].Items())
    cues.emplace_back(c["name"].String("cue"), BuildCue(c, parent));
  int n = 0;
  for (const auto& t : d["timeTriggers"].Items()) {
    // Each entry gets its own object with one timer. An entry may combine "animate", "sounds" and
    // "cue"; each part adds its own component, and the timer lists them in that order.
    GameObject* go = GameObject::Create("TimeTrigger" + std::to_string(n++), parent);
    auto* timer = go->AddComponent<TimeMusicTrigger>();
    timer->timeTrigger = t["time"].Float(0);
    if (t["animate"].IsArray()) {
      auto* trigger = go->AddComponent<AnimationTrigger>();
      // Without a trigger name of its own, the entry fires the trigger that the props' beat uses.
      trigger->triggerName = t["trigger"].String(beat_animations::kBeatTrigger);
      for (const auto& name : t["animate"].Items()) {
        if (engine::Animator* a = AnimatorOf(props, name.String()))
          trigger->animators.push_back(a);
        else
          engine::Log::Warning("Stage " + id + ": no prop animator '" + name.String() + "'");
      }
      timer->listTrigger.push_back(trigger);
    }
    if (t["sounds"].IsArray()) {
      auto* sound = go->AddComponent<PlaySoundTrigger>();
      // Sounds with an empty path or a failed load are left out, so the list holds no nulls.
      for (const auto& clip : t["sounds"].Items())
        if (auto loaded = Clip(clip)) sound->listAudioClip.push_back(loaded);
      timer->listTrigger.push_back(sound);
    }
    if (!t["cue"].String().empty()) {
      engine::Animator* a = AnimatorOf(cues, t["cue"].String());
      if (!a) {
        engine::Log::Warning("Stage " + id + ": no cue '" + t["cue"].String() + "'");
        // Gives up the cue part alone. It is the last part of the entry, so animations and sounds
        // already listed on the timer stay.
        continue;
      }
      auto* trigger = go->AddComponent<AnimationTrigger>();
      trigger->triggerName = kCueTrigger;
      trigger->animators.push_back(a);
      timer->listTrigger.push_back(trigger);
    }
  }
}

// Builds a root pinned by ScreenPin, the combo text under it, and the shadow and the four pictures
// under the text. The effect component on the root receives references to these parts, so it does
// not have to search for them.
TextScoreBonusEffect* BuildJudgement(const JsonView& d, Transform* parent) {
  GameObject* root = GameObject::Create("TextScoreBonusEffect", parent);
  root->transform()->SetLocalPosition(Point(d["position"], {0, 1.2f, 0}));
  root->AddComponent<ScreenPin>();
  auto* effect = root->AddComponent<TextScoreBonusEffect>();
  // The pictures sit on the combo text's object, so they grow and fade with it.
  GameObject* main = GameObject::Create("mainText", root->transform());
  effect->mainText = main->AddComponent<engine::TextRenderer>();
  effect->mainText->style.pixelSize = 40;
  effect->mainText->sortingOrder = kJudgementOrder + 1;
  // The text hangs from its top edge, while the pictures stand on their bottom edge 0.05 higher,
  // so a picture and the combo text do not overlap.
  effect->mainText->pivot = {0.5f, 1.0f};
  GameObject* shadow = GameObject::Create("shadow", main->transform());
  shadow->transform()->SetLocalPosition({0.03f, -0.03f, 0});
  effect->mainTextShadow = shadow->AddComponent<engine::TextRenderer>();
  effect->mainTextShadow->style.pixelSize = effect->mainText->style.pixelSize;
  // One below the main text, so that the text covers its shadow.
  effect->mainTextShadow->sortingOrder = kJudgementOrder;
  effect->mainTextShadow->pivot = effect->mainText->pivot;
  const JsonView pictures = d["pictures"];
  const JsonView colours = d["colors"];
  // Each row ties a key of the description to the picture and colour members it fills. The
  // pointers lead into the effect, so the loop writes straight to the component. A rating without
  // a readable colour gets white.
  struct Slot {
    const char* key;
    engine::Ref<GameObject>* picture;
    Color* colour;
  } slots[] = {{"perfect", &effect->gTextPerfect, &effect->colorEffectPerfect},
               {"good", &effect->gTextGood, &effect->colorEffectGood},
               {"cool", &effect->gTextCool, &effect->colorEffectCool},
               {"bad", &effect->gTextBad, &effect->colorEffectBad}};
  for (const auto& s : slots) {
    GameObject* g = GameObject::Create(s.key, main->transform());
    g->transform()->SetLocalPosition({0, 0.05f, 0});
    AddPicture(g, PictureWide(pictures[s.key].String(), {0.5f, 0.0f}, kJudgementWidth),
               kJudgementOrder);
    // Hidden from the start, so that no rating shows before the effect asks for one.
    g->SetActive(false);
    *s.picture = g;
    *s.colour = ColourOf(colours[s.key], Color::White());
  }
  return effect;
}

GameObject* BuildStoryAnimation(const JsonView& d, Transform* parent) {
  const std::string name = d["name"].String("story");
  GameObject* go = GameObject::Create(name, parent);
  auto sprite = Picture(d["sprite"].String(), {0.5f, 0.5f}, 100);
  // Fitted by height to 11.6 units, one more than the background, so the piece covers it from top
  // to bottom. A picture 1160 pixels high gets 100 pixels per unit.
  if (sprite && sprite->texture)
    sprite->pixelsPerUnit = sprite->rect.height / (kBackgroundHeight + 1);
  AddPicture(go, sprite, kStoryPieceOrder);
  // StorySequences takes the piece's playing time from this controller's clips, so "seconds" also
  // sets how long the story waits for it.
  go->AddComponent<engine::Animator>()->SetController(
      beat_animations::FadeOutController(name, d["seconds"].Float(1)));
  // Stays hidden until StorySequences::RunAnimation activates it.
  go->SetActive(false);
  // Heard each time the piece shows (added hidden, so building it is silent).
  if (auto clip = Clip(d["sound"])) go->AddComponent<PlaySoundOnEnable>()->listAudioClip = {clip};
  return go;
}

// Appends the built pieces to `out` in the order of the description, which is the order they play
// in.
void BuildStoryList(const JsonView& list, Transform* parent, MapData& map,
                    const DialogueMaker& dialogues, std::vector<engine::Ref<GameObject>>* out) {
  for (const auto& piece : list.Items()) {
    const std::string kind = piece["kind"].String();
    GameObject* go = nullptr;
    if (kind == "animation") {
      go = BuildStoryAnimation(piece, parent);
    } else if (kind == "dialogue") {
      // Without a dialogue callback such pieces are left out silently.
      if (!dialogues) continue;
      DialogueSpec spec;
      spec.dialogTextId = piece["dialogTextId"].String();
      spec.isUseCustomCharacter = piece["isUseCustomCharacter"].Bool(false);
      for (const auto& who : piece["listCustomPlayer"].Items())
        spec.listCustomPlayer.push_back(who.String());
      spec.panel = piece["panel"].String();
      go = dialogues(spec, map);
    } else {
      engine::Log::Warning("Stage story piece of unknown kind '" + kind + "' left out");
    }
    // An unknown kind or a null from the dialogue callback adds nothing. If the list ends up
    // empty, StorySequences does not play that story.
    if (go) out->push_back(go);
  }
}

}  // namespace

GameObject* BuildStage(Transform* parent, const JsonView& d, const DialogueMaker& dialogues,
                       std::string* why, const MotionMaker& motions) {
  std::string reason;
  // Gives the code below a string to write to when the caller passed null, so no later step has to
  // test the pointer.
  if (!why) why = &reason;
  if (!d.IsObject()) {
    *why = "not a JSON object";
    return nullptr;
  }
  // Checked before the root is created, so a refusal here has nothing to clean up.
  for (const char* slot : {"myPlayer", "opPlayer", "textScoreBonusEffect"})
    if (!d[slot].IsObject()) {
      *why = std::string("no ") + slot;
      return nullptr;
    }
  const std::string id = d["id"].String("stage");
  GameObject* root = GameObject::Create("Stage_" + id, parent);
  auto* map = root->AddComponent<MapData>();
  Transform* t = root->transform();

  GameObject* background = GameObject::Create("background", t);
  auto sprite = Picture(d["background"].String(), {0.5f, 0.5f}, 100);
  // A picture 1060 pixels high gets 100 pixels per unit and so stands 10.6 units high. The width
  // follows from the picture's own proportions.
  if (sprite && sprite->texture) sprite->pixelsPerUnit = sprite->rect.height / kBackgroundHeight;
  AddPicture(background, sprite, kBackgroundOrder);
  if (motions && d["backgroundMotion"].IsObject()) motions(*background, d["backgroundMotion"]);

  std::vector<std::pair<std::string, GameObject*>> props;
  BuildProps(d["props"], t, motions, &props);
  map->myPlayer = BuildCharacter("myPlayer", d["myPlayer"], t, why);
  // Tried only when the first character succeeded, so `why` keeps the reason of the first failure.
  map->opPlayer = map->myPlayer ? BuildCharacter("opPlayer", d["opPlayer"], t, why) : nullptr;
  if (!map->myPlayer || !map->opPlayer) {
    // The background, the props and a character already built hang under the root and go with it.
    engine::Object::DestroyImmediate(root);
    return nullptr;
  }
  if (d["partnerPlayer"].IsObject()) {
    // The partner is optional, so its reason goes to a separate string and ends as a warning
    // instead of a refusal.
    std::string partnerWhy;
    map->partnerPlayer = BuildCharacter("partnerPlayer", d["partnerPlayer"], t, &partnerWhy);
    if (!map->partnerPlayer) engine::Log::Warning("Stage " + id + ": " + partnerWhy);
  }
  map->textScoreBonusEffect = BuildJudgement(d["textScoreBonusEffect"], t);
  BuildTimeTriggers(d, t, props, id);

  for (const auto& name : d["listTick"].Items()) {
    bool found = false;
    for (auto& [propName, go] : props)
      if (propName == name.String()) {
        map->listTick.push_back(go);
        found = true;
      }
    if (!found) engine::Log::Warning("Stage " + id + ": no prop '" + name.String() + "' to tick");
  }
  BuildStoryList(d["listStartAnimation"], t, *map, dialogues, &map->listStartAnimation);
  BuildStoryList(d["listEndAnimation"], t, *map, dialogues, &map->listEndAnimation);
  BuildStoryList(d["listLoseAnimation"], t, *map, dialogues, &map->listLoseAnimation);
  // Depends on the lists built just above: music is loaded only when at least one piece is there
  // to play over it. The end and lose stories share one clip.
  if (!map->listStartAnimation.empty()) map->backgroundMusicStart = Clip(d["backgroundMusicStart"]);
  if (!map->listEndAnimation.empty() || !map->listLoseAnimation.empty())
    map->backgroundMusicEnd = Clip(d["backgroundMusicEnd"]);
  map->tapArea = d["tapArea"].String();
  map->shortNote = d["shortNote"].String();
  map->longNote = d["longNote"].String();
  return root;
}

GameObject* LoadStage(Transform* parent, const std::string& songId, const DialogueMaker& dialogues,
                      const MotionMaker& motions) {
  const std::string path = "maps/" + songId;
  auto text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Warning("Stage description " + path + " not found");
    return nullptr;
  }
  std::string error;
  engine::Json description = engine::Json::Parse(*text, &error);
  // Damage is recognised by the error text, and BuildStage never sees a damaged description.
  if (!error.empty()) {
    engine::Log::Warning("Stage description " + path + " is damaged: " + error);
    return nullptr;
  }
  std::string why;
  GameObject* stage = BuildStage(parent, description.View(), dialogues, &why, motions);
  if (!stage) engine::Log::Warning("Stage description " + path + " refused: " + why);
  return stage;
}

}  // namespace stage_builder
