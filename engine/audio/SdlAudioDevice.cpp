/*
 * Opens an SDL output device whose callback, on SDL's audio thread, has the mixer render straight
 * into SDL's buffer. Start stores the mixer before opening the device, and Stop closes the device
 * before clearing the mixer, so the callback does not meet a null one. Stop also undoes a
 * half-finished Start and may be called repeatedly.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* dev = static_cast<SdlAudioDevice*>(self);
  // A stereo float frame is 8 bytes, so 2048 bytes ask for 256 frames.
  dev->mixer_->Render(reinterpret_cast<float*>(stream),
                      bytes / static_cast<int>(sizeof(float) * kOutputChannels));
}

bool SdlAudioDevice::Start(Mixer* mixer) {
  Stop();
  if (!mixer) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: SDL audio unavailable: ") + SDL_GetError());
    return false;
  }
  subsystem_ = true;
  mixer_ = mixer;
  SDL_AudioSpec want{}, have{};
  want.freq = mixer->outputRate();
  want.format = AUDIO_F32SYS;
  want.channels = kOutputChannels;
  want.samples = static_cast<Uint16>(bufferFrames_);
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  // No changes allowed: SDL converts if the hardware wants something else.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Warning(std::string("Audio: cannot open an audio device: ") + SDL_GetError());
    Stop();
    return false;
  }
  obtainedFrames_ = have.samples;
  // 256 frames at 48 kHz with two periods give 512 / 48000, about 10.7 ms, logged as 11.
  latency_ = have.freq > 0 ? static_cast<double>(have.samples) * kQueuedPeriods / have.freq : 0;
  // SDL opens devices paused; the callback begins only from here.
  SDL_PauseAudioDevice(device_, 0);
  Log::Info(std::string("Audio: output on ") + SDL_GetCurrentAudioDriver() + ", " +
            std::to_string(have.samples) + " frames a buffer, " +
            std::to_string(static_cast<int>(latency_ * 1000 + 0.5)) + " ms output latency");
  return true;
}

void SdlAudioDevice::Stop() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback to finish
    device_ = 0;
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
  mixer_ = nullptr;
  latency_ = 0;
}

std::string SdlAudioDevice::name() const {
  const char* driver = device_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return std::string("sdl:") + (driver ? driver : "closed");
}

}  // namespace engine
