#pragma once
// The engine's one audio runtime: the mixer, the output device, the decode
// worker and the clip cache. Game code uses AudioSource and AudioClip; the
// app and tests choose the device here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

class Audio {
 public:
  static Mixer& mixer();
  // The open device; a null device is opened on first use.
  static AudioDevice* device();
  // True when positions follow a hardware clock (SDL); false on null/capture devices.
  static bool realtime();

  // Replaces the device. When it fails to start, a null device takes over (logged) and
  // the result is false.
  static bool UseDevice(std::unique_ptr<AudioDevice> device);
  static bool UseSdlDevice();
  static void UseNullDevice();
  static bool UseCaptureDevice(const std::string& wavPath);
  // Stops the device (a capture file is finished). The next use opens a null device.
  static void CloseDevice();

  // Renders `seconds` of output on a manual device (the frame hook does this).
  static void Advance(double seconds);
  // Hooks the current world's frame: manual devices follow its unscaled clock and
  // finished one-shots are collected; on a manual frame clock each frame first waits for
  // the decodes asked for before it, so runs do not depend on the workers' speed. Safe to
  // call repeatedly.
  static void AttachToWorld();

  // Decodes on a worker thread (bytes, or the file at `path` when bytes are empty);
  // the clip is updated and `done` runs on the main thread.
  // With `stream`, an mp3 is only opened (its length scanned) and decodes as it plays.
  static void Decode(AudioClipPtr clip, std::vector<uint8_t> bytes, std::string path,
                     AudioClip::Done done, bool stream = false);
  // Blocks until the workers have no job left (the results may still wait in the main-thread
  // queue).
  static void WaitForDecodes();

  // A clip resource by path, e.g. "Audio/menuTheme": the file under the content folder
  // with that path plus ".wav" or ".mp3" (or the exact path). Cached; nullptr (logged) when
  // missing.
  static AudioClipPtr LoadClip(const std::string& resourcePath);
  static void ClearClipCache();

  // Stops the device and the worker and drops cached clips (end of run, test teardown).
  static void Shutdown();
};

}  // namespace engine
