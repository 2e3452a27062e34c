/*
 * Loads and drives an instrumental and an optional vocal source as one song. LoadSongAudio clears
 * both sources and starts one routine per track; each routine checks the name, finds the file,
 * waits for decoding and puts the clip on its source. OnTrackLoaded then looks at which sources
 * hold clips and reports completion when the song has all it needs. Afterwards the playback calls
 * act on both sources, while time and length are read from the instrumental alone.
 */
#include "game/gameplay/MusicPlayer.h"

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/SafeName.h"
#include "game/core/CustomDebug.h"

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSource;
using engine::Paths;

void MusicPlayer::Awake() {
  for (const char* name : {"InstSource", "VoiceSource"}) {
    engine::GameObject* child = engine::GameObject::Create(name, transform());
    AudioSource* source = child->AddComponent<AudioSource>();
    // The first pass finds instSource empty and fills it, so the second child becomes the vocal
    // source; the order of the names matters.
    if (!instSource)
      instSource = source;
    else
      voiceSource = source;
  }
  CustomDebug::Log("Init audio source");
}

std::string MusicPlayer::MusicFilePath(const std::string& name) {
  const std::string relative = "/MusicData/" + name + ".mp3";
  std::string downloaded = Paths::PersistentDataPath() + relative;
  if (Paths::FileExists(downloaded)) return downloaded;
  // Returned without a check, so the caller must test that the file exists.
  return Paths::ContentPath() + relative;
}

void MusicPlayer::LoadSongAudio(const Song& next) {
  // Loads still waiting are stopped first, or an earlier song's clip could land on a source after
  // it was cleared below.
  for (auto& h : loads_) StopRoutine(h);
  loads_.clear();
  // The previous song's tracks must not count as loaded for this one.
  for (AudioSource* s : {instSource.get(), voiceSource.get()}) {
    if (s && s->clip()) {
      s->Stop();
      s->SetClip(nullptr);
    }
  }
  // Set before the routines start, because OnTrackLoaded reads hasVocal from it to decide how many
  // tracks to wait for.
  song = next;
  completedRaised = false;
  loads_.push_back(StartRoutine(LoadAudioRoutine(instSource, next.GetInstFileName())));
  if (next.hasVocal)
    loads_.push_back(StartRoutine(LoadAudioRoutine(voiceSource, next.GetVoicesFileName())));
}

void MusicPlayer::RaiseError() {
  onLoadMusicError.Invoke();
}

engine::Routine MusicPlayer::LoadAudioRoutine(engine::Ref<AudioSource> target, std::string name) {
  // Tested before the name becomes part of a file path.
  if (!engine::IsSafeName(name)) {
    engine::Log::Error("MusicPlayer: refused music file name '" + name + "'");
    RaiseError();
    co_return;
  }
  std::string address = MusicFilePath(name);
  CustomDebug::Log("load from directory :: path :: " + address);
  if (!Paths::FileExists(address)) {
    engine::Log::Error("MusicPlayer: music file not found: " + address);
    RaiseError();
    co_return;
  }
  // Shared with the callback, so the flag stays valid even if this routine is stopped before
  // decoding ends. It only says that decoding is over; success is judged from the clip afterwards.
  auto finished = std::make_shared<bool>(false);
  AudioClipPtr clip =
      AudioClip::StreamFileAsync(address, [finished](const AudioClipPtr&) { *finished = true; });
  // Named awaiter: g++ 12 mishandles lambda temporaries inside a co_await expression.
  engine::WaitUntil decoded([finished] { return *finished; });
  co_await decoded;
  // The source may have been destroyed during the wait.
  if (!target) co_return;
  if (clip->loadState() != AudioClip::LoadState::Loaded || !clip->hasSamples()) {
    // Nothing playable: say so, or the session would wait for this track for ever.
    engine::Log::Error("MusicPlayer: no audio decoded from " + address);
    target->SetClip(nullptr);
    RaiseError();
    co_return;
  }
  target->SetClip(clip);
  OnTrackLoaded();
}

void MusicPlayer::OnTrackLoaded() {
  // A source holding a clip counts as loaded. For a song with vocals the first track to finish
  // therefore raises nothing and the second raises completion, whichever order they come in.
  const bool inst = instSource && instSource->clip();
  const bool voice = voiceSource && voiceSource->clip();
  CustomDebug::Log(std::string("Load song complete ") + (inst ? " audio 1 " : " ") +
                   (voice ? " audio 2" : ""));
  if (!song) return;
  if (inst && !song->hasVocal) {
    completedRaised = true;
    onLoadMusicCompleted.Invoke();
  } else if (song->hasVocal && inst && voice && !completedRaised) {
    completedRaised = true;
    onLoadMusicCompleted.Invoke();
  }
}

float MusicPlayer::GetLength() const {
  return instSource && instSource->clip() ? instSource->clip()->length() : 0.0f;
}

float MusicPlayer::GetTime() const {
  return instSource ? instSource->time() : 0.0f;
}

double MusicPlayer::GetTimeAsDouble() const {
  return instSource ? instSource->timeAsDouble() : 0;
}

void MusicPlayer::ChangeTime(float seconds) {
  auto hold = engine::Audio::mixer().HoldRender();  // both tracks move in the same buffer
  if (instSource) instSource->SetTime(seconds);
  if (HasVocal() && voiceSource) voiceSource->SetTime(seconds);
}

void MusicPlayer::Play() {
  if (!instSource) return;
  // Held until the function returns, so both tracks start in the same buffer and do not drift
  // apart.
  auto hold = engine::Audio::mixer().HoldRender();
  instSource->Play();
  if (HasVocal() && voiceSource) voiceSource->Play();
}

void MusicPlayer::Pause() {
  auto hold = engine::Audio::mixer().HoldRender();
  if (instSource) instSource->Pause();
  if (HasVocal() && voiceSource) voiceSource->Pause();
}

void MusicPlayer::ChangePlaybackSpeed(float pitch) {
  auto hold = engine::Audio::mixer().HoldRender();
  if (instSource) instSource->SetPitch(pitch);
  // Set even when the current song has no vocals, unlike play, pause and seek.
  if (voiceSource) voiceSource->SetPitch(pitch);
}

void MusicPlayer::SetVolume(bool vocal, float volume) {
  engine::Ref<AudioSource>& target = vocal ? voiceSource : instSource;
  if (target) target->SetVolume(volume);
}

void MusicPlayer::Dispose() {
  if (!instSource) return;
  for (AudioSource* s : {instSource.get(), voiceSource.get()}) {
    if (!s || !s->clip()) continue;
    // This copy keeps the clip alive after the source lets go of it, so its audio data can still
    // be unloaded.
    AudioClipPtr clip = s->clip();
    s->Stop();
    s->SetClip(nullptr);
    clip->UnloadAudioData();
  }
}
