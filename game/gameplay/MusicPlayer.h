#pragma once
// Plays one song as two synchronised tracks: the instrumental, whose play
// position is the song clock, and the optional vocal track. Loads the music
// files (downloaded copy first, then the packaged one) and reports when ready.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/gameplay/Song.h"

class MusicPlayer : public engine::Component {
 public:
  using MusicLoadHandler = engine::Event<>;

  engine::Ref<engine::AudioSource> instSource;
  engine::Ref<engine::AudioSource> voiceSource;
  MusicLoadHandler onLoadMusicCompleted;
  MusicLoadHandler onLoadMusicError;
  std::optional<Song> song;
  bool completedRaised = false;

  void Awake() override;

  void LoadSongAudio(const Song& song);
  float GetLength() const;
  float GetTime() const;
  double GetTimeAsDouble() const;
  void ChangeTime(float seconds);
  void Play();
  void Pause();
  void ChangePlaybackSpeed(float pitch);
  void SetVolume(bool vocal, float volume);
  void Dispose();
  // One track has finished loading.
  void OnTrackLoaded();

  // The file of a music name: "<persistent>/MusicData/<name>.mp3" when it exists,
  // else "<content>/MusicData/<name>.mp3".
  static std::string MusicFilePath(const std::string& name);

 private:
  engine::Routine LoadAudioRoutine(engine::Ref<engine::AudioSource> target, std::string name);
  bool HasVocal() const { return song && song->hasVocal; }
  void RaiseError();

  std::vector<engine::RoutineHandle> loads_;
};
