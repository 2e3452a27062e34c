/*
 * Wraps the manual device's start and stop in a wav file, opened first so that a bad path fails
 * the start, and closed last.
 */
#include "engine/audio/WavCaptureDevice.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {

bool WavCaptureDevice::Start(Mixer* mixer) {
  if (!mixer || !writer_.Open(path_, mixer->outputRate(), kOutputChannels)) {
    Log::Error("Audio: cannot write capture file " + path_);
    return false;
  }
  return ManualAudioDevice::Start(mixer);
}

void WavCaptureDevice::Stop() {
  ManualAudioDevice::Stop();
  if (writer_.isOpen() && !writer_.Close()) Log::Error("Audio: capture file incomplete " + path_);
}

}  // namespace engine
