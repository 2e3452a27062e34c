/*
 * Connects animation clip events to sound, music and camera calls. Awake registers one handler per
 * event name on the Animator of the same object; each handler turns the event's text or number
 * into an argument and calls the matching method.
 */
#include "game/gameplay/AnimationTool.h"

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "game/core/AudioManager2.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/CurrentSession.h"
#include "game/gameplay/MapData.h"

void AnimationTool::Awake() {
  // Clip events name a sound resource in their text parameter.
  auto* animator = GetComponent<engine::Animator>();
  if (!animator) return;
  // The handlers are handed to the animator, so they check this reference before use in case the
  // component is gone.
  engine::Ref<AnimationTool> self(this);
  auto clipOf = [](const engine::AnimationEvent& e) {
    // Empty text gives a null clip, which PlayBGMusic takes as the order to stop the music.
    return e.stringParameter.empty() ? engine::AudioClipPtr{}
                                     : engine::Audio::LoadClip(e.stringParameter);
  };
  animator->AddEventHandler("PlaySound", [self, clipOf](const engine::AnimationEvent& e) {
    if (self) self->PlaySound(clipOf(e));
  });
  animator->AddEventHandler("PlayBGMusic", [self, clipOf](const engine::AnimationEvent& e) {
    if (self) self->PlayBGMusic(clipOf(e));
  });
  animator->AddEventHandler("FocusCharacter", [self](const engine::AnimationEvent& e) {
    if (self) self->FocusCharacter(e.intParameter);
  });
}

void AnimationTool::PlaySound(const engine::AudioClipPtr& clip) {
  AudioManager2::Instance()->PlaySFX(clip, "");
}

void AnimationTool::PlayBGMusic(const engine::AudioClipPtr& clip) {
  if (!clip) {
    AudioManager2::Instance()->StopBGM();
    return;
  }
  AudioManager2::Instance()->PlayBGMusic(clip, true);
}

void AnimationTool::FocusCharacter(int who) {
  // An event can arrive with no session or map set; it is then ignored.
  if (!GameStatic::ins || !GameStatic::ins->gameController) return;
  GameController* session = GameStatic::ins->gameController.get();
  MapData* map = session->mapData.get();
  if (!map) return;
  Character* target = who == kPartner ? map->partnerPlayer.get()
                      : who == kMe    ? map->myPlayer.get()
                                      : map->opPlayer.get();
  session->FocusCharacter(target);
}
