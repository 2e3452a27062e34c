/*
 * Renders the mixer from its own thread at the pace of a sound card, keeping the left channel and
 * optionally writing a wav. Start fills in the mixer, rate and start time before it launches the
 * thread, and Stop joins the thread before it touches them or closes the file, so Run reads them
 * without a lock. Only the kept samples are shared while running, under keptMutex_.
 */
#include "engine/audio/RealtimeCaptureDevice.h"

#include <chrono>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
int64_t SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

RealtimeCaptureDevice::RealtimeCaptureDevice(int bufferFrames, int periods, std::string wavPath)
    : bufferFrames_(bufferFrames > 0 ? bufferFrames : kOutputBufferFrames),
      periods_(periods > 0 ? periods : 1),
      path_(std::move(wavPath)) {}

RealtimeCaptureDevice::~RealtimeCaptureDevice() {
  Stop();
}

bool RealtimeCaptureDevice::Start(Mixer* mixer) {
  Stop();
  if (!mixer) return false;
  if (!path_.empty() && !writer_.Open(path_, mixer->outputRate(), kOutputChannels)) {
    Log::Error("Audio: cannot write capture file " + path_);
    return false;
  }
  mixer_ = mixer;
  rate_ = mixer->outputRate();
  {
    std::lock_guard lock(keptMutex_);
    kept_.clear();
  }
  startNs_ = SteadyNs();
  running_ = true;
  thread_ = std::thread([this] { Run(); });
  return true;
}

void RealtimeCaptureDevice::Stop() {
  // The thread sees this after its current block, so the join can last about one period.
  running_ = false;
  if (thread_.joinable()) thread_.join();
  if (writer_.isOpen() && !writer_.Close()) Log::Error("Audio: capture file incomplete " + path_);
  mixer_ = nullptr;
}

double RealtimeCaptureDevice::outputLatency() const {
  return rate_ > 0 ? static_cast<double>(bufferFrames_) * periods_ / rate_ : 0;
}

double RealtimeCaptureDevice::FrameLeavingAt(int64_t steadyNs) const {
  // The simulated hardware plays continuously from the moment the queue first filled.
  return ((steadyNs - startNs_) * 1e-9 - outputLatency()) * rate_;
}

std::vector<float> RealtimeCaptureDevice::Captured() const {
  std::lock_guard lock(keptMutex_);
  return kept_;
}

void RealtimeCaptureDevice::Run() {
  std::vector<float> buffer(static_cast<size_t>(bufferFrames_) * kOutputChannels);
  const auto start = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(startNs_));
  for (int64_t block = 0; running_; ++block) {
    // The hardware asks for the next buffer once one period has played.
    std::this_thread::sleep_until(start + std::chrono::nanoseconds(static_cast<int64_t>(
                                              block * 1e9 * bufferFrames_ / rate_)));
    mixer_->Render(buffer.data(), bufferFrames_);
    if (writer_.isOpen()) writer_.Write(buffer.data(), bufferFrames_);
    std::lock_guard lock(keptMutex_);
    for (int i = 0; i < bufferFrames_; ++i) kept_.push_back(buffer[i * kOutputChannels]);
  }
}

}  // namespace engine
