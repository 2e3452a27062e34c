/*
 * Registers the tap line template so that each build runs Attach, which puts an ImageAnimate on
 * the key faces and gives each such key hooks to play and stop it.
 */
#include "game/scenes/LaneKeyFrames.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/LaneKey.h"
#include "game/gameplay/PlayScene.h"
#include "game/ui/ImageMotion.h"

namespace lane_key_frames {

void Attach(engine::GameObject* tapArea) {
  if (!tapArea) return;
  for (LaneKey* key : tapArea->GetComponentsInChildren<LaneKey>(true)) {
    engine::SpriteRenderer* face = key->face.get();
    // Keys without a face or press frames keep their hooks as they were.
    if (!face || key->pressFrames.empty()) continue;
    auto* frames = face->gameObject()->AddComponent<ImageAnimate>();
    frames->spriteList = key->pressFrames;
    frames->timeChange = LaneKey::kFrameSeconds;
    frames->isLoop = false;
    frames->autoPlay = false;
    engine::Ref<ImageAnimate> ref(frames);
    key->playFrames = [ref] {
      if (ref) ref->Play();
    };
    key->stopFrames = [ref] {
      // A finished animation is left alone; Stop is called only on a running one.
      if (ref && ref->isPlaying()) ref->Stop();
    };
  }
}

void Register(engine::World& world) {
  world.RegisterTemplate("Game/TapArea", [](engine::Transform* parent) {
    engine::GameObject* tap = play_scene::BuildTapArea(parent);
    Attach(tap);
    return tap;
  });
}

}  // namespace lane_key_frames
