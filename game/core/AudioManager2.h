#pragma once
// The game's sound service: background music on one source (with cross-fade
// and a loop range), sound effects and voices on two capped pools, clips from
// the "Audio/" resources, and the volumes kept in the preference store.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "game/core/AudioKeys.h"
#include "game/core/ComponentSingleton.h"
#include "game/core/IAudioManager.h"

class AudioManager2 : public ComponentSingleton<AudioManager2>, public IAudioManager {
 public:
  static constexpr float DEFAULT_VOLUME_VALUE = 0.5f;
  static constexpr float DEFAULT_MUSIC_VALUE = 0.3f;
  static constexpr float kFadeTime = 0.3f;

  engine::Ref<engine::AudioSource> musicSource;
  std::vector<engine::Ref<engine::AudioSource>> audioSourcesSFX;
  std::vector<engine::Ref<engine::AudioSource>> audioSourcesVoices;
  float musicGain = 1.0f;
  engine::RoutineHandle loopRoutine;
  int maxSfxSources = 6;
  int maxVoiceSources = 6;

  // Stored settings: read from the store on every call, written (and flushed) at once.
  float musicVolume() const;
  void SetMusicVolume(float value);
  float sfxVolume() const;
  void SetSfxVolume(float value);
  float voiceVolume() const;
  void SetVoiceVolume(float value);
  bool bgmISLOOP() const;
  void SetBgmISLOOP(bool loop);
  float AllSoundValue() const;
  void SetAllSoundValue(float value);

  void Awake() override;

  // Music.
  void PlayBGMusic(const std::string& name) override;
  void PlayBGMusic(const engine::AudioClipPtr& clip, bool fade);
  void StopBGM() override;
  void PauseBGM() override;
  engine::AudioClipPtr GetBgmClip() const;
  void SetBGMLoop(bool isLoop) override;
  // Repeats [loopStart, loopEnd) seconds of the current music (sample-exact).
  void SetBGMLoop(bool isLoop, float loopStart, float loopEnd);
  engine::Routine SetRangeBGMMusic(bool isLoop, float loopStart, float loopEnd);

  // Effects and voices.
  void PlaySFX(const std::string& name, const std::string& folder) override;
  void PlaySFX(const engine::AudioClipPtr& clip, const std::string& folder);
  void PlayVoiceClip(const std::string& name) override;
  engine::AudioSource* GetAudioSourceSFX() override;
  engine::AudioSource* GetAudioSourceVoice() override;
  void SetAudioSourceSFXMax(int max) override { maxSfxSources = max; }
  void SetAudioSourceVoiceMax(int max) override { maxVoiceSources = max; }

  // Volumes.
  void ChangeBGMusicVolume(float value) override;
  void ChangeSFXVolume(float value) override;
  void ChangeVoiceVolume(float value) override;
  void ChangeMasterVolume(float value) override;
  void MusicOn(bool on) override;
  void EffectOn(bool on) override;
  void Mute(bool mute) override;
  bool IsMute() override;

  engine::AudioClipPtr LoadClip(AudioKind kind, const std::string& name,
                                const std::string& folder = "");

 private:
  engine::Routine CrossFade(engine::AudioClipPtr clip);
  engine::AudioSource* PickFromPool(std::vector<engine::Ref<engine::AudioSource>>& pool, int cap);
};
