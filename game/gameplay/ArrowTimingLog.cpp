/*
 * Writes a text log of when arrows meet the tap line, in song time and output frames.
 * AttachIfAsked adds the component to the session's object, and LateUpdate opens the file, then
 * feeds both clocks to the crossing finder each frame.
 */
#include "game/gameplay/ArrowTimingLog.h"

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/MusicController.h"
#include "game/gameplay/MusicPlayer.h"

namespace {
// Output frames rendered so far, on a device that renders them itself (null, capture).
double OutputFrames() {
  auto* manual = dynamic_cast<engine::ManualAudioDevice*>(engine::Audio::device());
  // -1 marks a device that does not count its own frames.
  return manual ? static_cast<double>(manual->framesRendered()) : -1;
}
}  // namespace

void ArrowTimingLog::AttachIfAsked(GameController& session) {
  const char* path = std::getenv("VK_ARROW_LOG");
  // An unset or empty variable means no logging component at all.
  if (!path || !*path) return;
  auto* log = session.gameObject()->AddComponent<ArrowTimingLog>();
  log->controller = &session;
  log->path = path;
}

void ArrowTimingLog::LateUpdate() {
  GameController* c = controller.get();
  if (!c || !c->musicController) return;
  if (!file_) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
      engine::Log::Error("Arrow log: cannot write " + path);
      // Disabling stops the open from being retried, and the error from being logged, each frame.
      SetEnabled(false);
      return;
    }
    std::fprintf(file_, "# note_time song_clock output_frame (rate %d)\n", engine::kOutputRate);
  }
  MusicPlayer* player = c->musicController->musicPlayer.get();
  // Repeated each frame, so the instrumental stays silent even if its volume is set elsewhere.
  if (player && player->instSource) player->instSource->SetVolume(0);
  const double clock = c->musicController->GetCurrentTimePlay();
  const double frame = OutputFrames();
  if (!musicSeen_ && c->musicController->isMusicPlaying()) {
    musicSeen_ = true;
    std::fprintf(file_, "music_started %.6f %.1f\n", clock, frame);
  }
  for (const auto& k : crossings_.Step(*c, {clock, frame}))
    std::fprintf(file_, "arrow %.4f %.6f %.1f\n", k.noteTime, k.at[0], frame < 0 ? -1.0 : k.at[1]);
  // Flushed each frame so the lines written so far survive an abrupt exit.
  std::fflush(file_);
}

void ArrowTimingLog::OnDestroy() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}
