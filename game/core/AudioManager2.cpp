/*
 * Plays music, effects and voices, with volumes and the loop flag held in the preference store
 * rather than in fields. Music goes through one source, where a routine cross-fades clips and
 * another watches a loop range until it ends or the clip changes. Effects and voices load a clip,
 * take a source from their own pool, set its volume and play it as a one-shot. The Change methods
 * store a level and then push it to the sources, so the store and the sound stay in step. Awake
 * has to run first, since it finds or makes the music source.
 */
#include "game/core/AudioManager2.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"

using engine::AudioClipPtr;
using engine::AudioSource;
using engine::PlayerPrefs;

const std::string& AudioKeys::FolderOf(AudioKind kind) {
  // Static because the function returns a reference, which must outlive the call; a value cast
  // from outside the enum ends up here.
  static const std::string none;
  switch (kind) {
    case AudioKind::Background:
      return BACKGROUND_FOLDER;
    case AudioKind::Voice:
      return VOICE_FOLDER;
    case AudioKind::SFX:
      return SFX_FOLDER;
  }
  return none;
}

namespace {
void StoreFloat(const std::string& key, float value) {
  PlayerPrefs::SetFloat(key, value);
  // Flushed right away, so a setting is not left waiting in memory for a later save.
  PlayerPrefs::Save();
}
}  // namespace

// ---- stored settings

float AudioManager2::musicVolume() const {
  return PlayerPrefs::GetFloat(AudioKeys::MUSIC_VOLUME_KEY, DEFAULT_MUSIC_VALUE);
}
void AudioManager2::SetMusicVolume(float value) {
  StoreFloat(AudioKeys::MUSIC_VOLUME_KEY, value);
}
float AudioManager2::sfxVolume() const {
  return PlayerPrefs::GetFloat(AudioKeys::SFX_VOLUME_KEY, DEFAULT_VOLUME_VALUE);
}
void AudioManager2::SetSfxVolume(float value) {
  StoreFloat(AudioKeys::SFX_VOLUME_KEY, value);
}
float AudioManager2::voiceVolume() const {
  return PlayerPrefs::GetFloat(AudioKeys::VOICES_VOLUME_KEY, DEFAULT_VOLUME_VALUE);
}
void AudioManager2::SetVoiceVolume(float value) {
  StoreFloat(AudioKeys::VOICES_VOLUME_KEY, value);
}
bool AudioManager2::bgmISLOOP() const {
  // The flag is kept as a float: 1 means loop, and a store without the key also reads as loop.
  return PlayerPrefs::GetFloat(AudioKeys::BGM_ISLOOP_KEY, 1.0f) == 1.0f;
}
void AudioManager2::SetBgmISLOOP(bool loop) {
  StoreFloat(AudioKeys::BGM_ISLOOP_KEY, loop ? 1.0f : 0.0f);
}
float AudioManager2::AllSoundValue() const {
  return PlayerPrefs::GetFloat(AudioKeys::ALL_SOUND_KEY, 1.0f);
}
void AudioManager2::SetAllSoundValue(float value) {
  StoreFloat(AudioKeys::ALL_SOUND_KEY, value);
}

// ---- lifecycle

void AudioManager2::Awake() {
  ComponentSingleton<AudioManager2>::Awake();
  // A duplicate must leave before it adds a source or touches the volumes.
  if (isDuplicate()) return;
  musicSource = GetComponent<AudioSource>();
  // Created on first use the object has no source yet: give it its own.
  if (!musicSource) musicSource = gameObject()->AddComponent<AudioSource>();
  // These three calls write back the values just read, so on a first run the defaults 0.3, 0.5 and
  // 0.5 land in the store.
  ChangeBGMusicVolume(musicVolume());
  ChangeSFXVolume(sfxVolume());
  ChangeVoiceVolume(voiceVolume());
}

// ---- clips

AudioClipPtr AudioManager2::LoadClip(AudioKind kind, const std::string& name,
                                     const std::string& folder) {
  // Folder and name are joined as they are, so a custom folder needs its closing slash: "Audio/"
  // and "click" give "Audio/click".
  const std::string& dir = folder.empty() ? AudioKeys::FolderOf(kind) : folder;
  return engine::Audio::LoadClip(dir + name);
}

// ---- music

void AudioManager2::PlayBGMusic(const std::string& name) {
  AudioClipPtr clip = LoadClip(AudioKind::Background, name);
  if (clip)
    PlayBGMusic(clip, true);
  else
    engine::Log::Warning("Not found BGMusic: " + name);
}

void AudioManager2::PlayBGMusic(const AudioClipPtr& clip, bool fade) {
  if (!musicSource) return;
  // Asking for the clip that is already playing changes nothing, so a scene can request its music
  // again without a restart.
  if (musicSource->clip() == clip && musicSource->isPlaying()) return;
  if (fade) {
    StartRoutine(CrossFade(clip));
    return;
  }
  musicSource->SetClip(clip);
  musicSource->Play();
  musicSource->SetVolume(musicVolume() * musicGain);
  musicSource->SetLoop(bgmISLOOP());
}

// Fades the current clip out, swaps, and fades the new one in. The source is checked again after
// each wait because it can be destroyed while the routine is suspended. Unscaled time keeps the
// fade moving when game time is stopped, and the stored volume is read in each step, so a change
// made during the fade is picked up.
engine::Routine AudioManager2::CrossFade(AudioClipPtr clip) {
  float t = kFadeTime;
  if (musicSource && musicSource->clip()) {
    while (t > 0 && musicSource) {
      musicSource->SetVolume(t * musicVolume() * musicGain);
      t -= engine::Time::unscaledDeltaTime();
      co_await engine::NextFrame();
    }
  }
  if (!musicSource) co_return;
  musicSource->SetClip(clip);
  // A null clip means fade to silence: the old music has faded out above and there is nothing to
  // bring in.
  if (!clip) {
    musicSource->Stop();
    co_return;
  }
  t = 0;
  if (!musicSource->isPlaying()) musicSource->Play();
  while (t < kFadeTime && musicSource) {
    musicSource->SetVolume(t * musicVolume() * musicGain);
    t += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame();
  }
  if (!musicSource) co_return;
  musicSource->SetVolume(musicVolume() * musicGain);
  musicSource->SetLoop(bgmISLOOP());
}

void AudioManager2::StopBGM() {
  if (musicSource) musicSource->Stop();
}

void AudioManager2::PauseBGM() {
  if (musicSource) musicSource->Pause();
}

AudioClipPtr AudioManager2::GetBgmClip() const {
  return musicSource ? musicSource->clip() : nullptr;
}

void AudioManager2::SetBGMLoop(bool isLoop) {
  SetBgmISLOOP(isLoop);
  if (musicSource) musicSource->SetLoop(bgmISLOOP());
}

void AudioManager2::SetBGMLoop(bool isLoop, float loopStart, float loopEnd) {
  // Also refuses an empty range: start 10 with end 10 is turned down, start 10 with end 25 passes.
  if (loopEnd <= loopStart) {
    engine::Log::Error("Loop end time must be bigger than loop start time");
    return;
  }
  if (loopStart < 0 || loopEnd < 0) {
    engine::Log::Error("Loop time must be bigger than 0");
    return;
  }
  AudioClipPtr clip = GetBgmClip();
  float length = clip ? clip->length() : 0.0f;
  if ((length < loopStart || length < loopEnd) && musicSource && musicSource->isPlaying())
    engine::Log::Error("Loop time must be bigger than audio clip length");
  // The earlier watcher has to stop first, or it would keep waiting on the same clip beside the
  // new one.
  if (loopRoutine.valid()) StopRoutine(loopRoutine);
  loopRoutine = StartRoutine(SetRangeBGMMusic(isLoop, loopStart, loopEnd));
}

engine::Routine AudioManager2::SetRangeBGMMusic(bool isLoop, float loopStart, float loopEnd) {
  engine::Ref<AudioSource> music = musicSource;
  if (!music || !music->isPlaying()) co_return;
  // Zero for both ends drops the range and plays the whole clip from the beginning. SetBGMLoop
  // refuses equal ends, so only a direct call gets here.
  if (loopStart == 0 && loopEnd == 0) {
    music->SetTime(0);
    music->ClearLoopRegion();
    music->SetLoop(bgmISLOOP());
    music->Play();
    co_return;
  }
  SetBgmISLOOP(isLoop);
  // The mixer repeats the region on exact clip positions while the loop flag is on,
  // and ends the music at the region's end once it is off.
  music->SetTime(loopStart);
  music->SetLoopRegion(loopStart, loopEnd);
  music->SetLoop(bgmISLOOP());
  AudioClipPtr clip = music->clip();
  // Named awaiter: g++ 12 mishandles lambda temporaries inside a co_await expression.
  engine::WaitWhile inRange([music, clip] {
    // A paused source still counts as inside the range, so pausing does not end the wait. Another
    // clip, a cleared region or a stopped source does.
    return music && music->clip() == clip && music->hasLoopRegion() &&
           (music->isPlaying() || music->isPaused());
  });
  co_await inRange;
  // The range played out with the loop switched off: the music is done.
  if (music && music->clip() == clip && !bgmISLOOP()) {
    // The clip check above keeps this from stopping music that replaced the ranged clip. With the
    // clip cleared, the next cross-fade skips its fade out.
    music->Stop();
    music->SetClip(nullptr);
  }
}

// ---- effects and voices

AudioSource* AudioManager2::PickFromPool(std::vector<engine::Ref<AudioSource>>& pool, int cap) {
  // Sources destroyed elsewhere are dropped first, so they neither count towards the cap nor get
  // dereferenced below.
  std::erase_if(pool, [](const engine::Ref<AudioSource>& s) { return !s; });
  for (auto& s : pool)
    if (!s->isPlaying()) return s.get();
  // At the cap with no idle source, the first one made is cut off and reused. With a cap of 6 and
  // six busy sources, the seventh sound takes the front one. The empty check protects front(), so
  // a cap of 0 still yields one source.
  if (!pool.empty() && static_cast<int>(pool.size()) >= cap) {
    pool.front()->Stop();
    return pool.front().get();
  }
  auto* source = gameObject()->AddComponent<AudioSource>();
  // Only a starting level: PlaySFX and PlayVoiceClip set the volume of their kind before each
  // clip.
  source->SetVolume(sfxVolume());
  pool.emplace_back(source);
  return source;
}

AudioSource* AudioManager2::GetAudioSourceSFX() {
  return PickFromPool(audioSourcesSFX, maxSfxSources);
}

AudioSource* AudioManager2::GetAudioSourceVoice() {
  return PickFromPool(audioSourcesVoices, maxVoiceSources);
}

void AudioManager2::PlaySFX(const std::string& name, const std::string& folder) {
  AudioClipPtr clip = LoadClip(AudioKind::SFX, name, folder);
  if (!clip) {
    engine::Log::Warning("Not found");
    return;
  }
  // The folder has done its work in the lookup; the clip overload ignores it.
  PlaySFX(clip, folder);
}

void AudioManager2::PlaySFX(const AudioClipPtr& clip, const std::string& /*folder*/) {
  if (!clip) {
    engine::Log::Warning("Not found");
    return;
  }
  AudioSource* source = GetAudioSourceSFX();
  source->SetVolume(sfxVolume());
  source->PlayOneShot(clip);
}

void AudioManager2::PlayVoiceClip(const std::string& name) {
  AudioClipPtr clip = LoadClip(AudioKind::Voice, name);
  if (!clip) {
    engine::Log::Warning("Not found");
    return;
  }
  AudioSource* source = GetAudioSourceVoice();
  source->SetVolume(voiceVolume());
  source->PlayOneShot(clip);
}

// ---- volumes

void AudioManager2::ChangeBGMusicVolume(float value) {
  SetMusicVolume(value);
  // The gain scales only what is heard and is not stored: a level of 0.3 with a gain of 0.5 plays
  // at 0.15, while the setting stays 0.3.
  if (musicSource) musicSource->SetVolume(musicVolume() * musicGain);
}

void AudioManager2::ChangeSFXVolume(float value) {
  SetSfxVolume(value);
  for (auto& s : audioSourcesSFX)
    if (s) s->SetVolume(sfxVolume());
}

void AudioManager2::ChangeVoiceVolume(float value) {
  SetVoiceVolume(value);
  for (auto& s : audioSourcesVoices)
    if (s) s->SetVolume(value);
}

void AudioManager2::ChangeMasterVolume(float value) {
  // One value replaces all three stored levels, so any balance between music, effects and voices
  // is overwritten.
  ChangeBGMusicVolume(value);
  ChangeSFXVolume(value);
  ChangeVoiceVolume(value);
}

void AudioManager2::MusicOn(bool on) {
  // The switch works through the stored level, 0.3 for on and 0 for off, so its state lasts into
  // the next session.
  ChangeBGMusicVolume(on ? DEFAULT_MUSIC_VALUE : 0.0f);
}

void AudioManager2::EffectOn(bool on) {
  ChangeSFXVolume(on ? DEFAULT_VOLUME_VALUE : 0.0f);
}

void AudioManager2::Mute(bool mute) {
  if (mute) {
    ChangeBGMusicVolume(0);
    ChangeSFXVolume(0);
    ChangeVoiceVolume(0);
  } else {
    ChangeBGMusicVolume(musicVolume());
    ChangeSFXVolume(sfxVolume());
    ChangeVoiceVolume(voiceVolume());
  }
}

bool AudioManager2::IsMute() {
  // Judged from the stored levels, not from the sources: all three must be exactly 0, and the gain
  // and AllSoundValue play no part.
  return musicVolume() == 0.0f && voiceVolume() == 0.0f && sfxVolume() == 0.0f;
}
