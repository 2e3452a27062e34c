#include "engine/audio/Audio.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/WavCaptureDevice.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct DecodeJob {
  AudioClipPtr clip;
  std::vector<uint8_t> bytes;
  std::string path;
  AudioClip::Done done;
  bool stream = false;
};

// A long mp3 stays compressed and is decoded as it plays; anything else is decoded whole.
DecodeResult OpenStream(std::vector<uint8_t>& bytes) {
  DecodeResult result;
  const bool riff = bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
  if (riff) return DecodeAudio(bytes, SampleFormat::Int16);
  std::string error;
  std::shared_ptr<PcmStream> stream = PcmStream::Open(std::move(bytes), error);
  if (!stream) {
    result.error = error;
    return result;
  }
  result.pcm.channels = stream->channels();
  result.pcm.rate = stream->rate();
  result.pcm.stream = std::move(stream);
  result.ok = true;
  return result;
}

// Lives in the world's hook; when the world drops its hooks the token dies with them.
struct HookToken {
  double lastUnscaled = 0;
};

struct Context {
  Context() {
    MainThread::IsMainThread();  // the queue outlives us: it is built first
  }
  ~Context() {
    StopWorker();
    if (device) device->Stop();
  }

  void StopWorker() {
    {
      std::lock_guard lock(jobsMutex);
      quit = true;
      jobs.clear();  // nobody waits for clips not yet begun; a decode under way finishes
    }
    jobsCv.notify_all();
    for (std::thread& w : workers)
      if (w.joinable()) w.join();
    workers.clear();
    quit = false;
  }

  // Decodes run side by side (a song's two tracks at once), on a few threads at most.
  static int WorkerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp<unsigned>(cores > 1 ? cores - 1 : 1, 2, 4));
  }

  void WorkerLoop();

  std::unique_ptr<Mixer> mixer = std::make_unique<Mixer>();
  std::unique_ptr<AudioDevice> device;

  std::mutex jobsMutex;
  std::condition_variable jobsCv, idleCv;
  std::deque<DecodeJob> jobs;
  int busy = 0;
  bool quit = false;
  std::vector<std::thread> workers;

  std::weak_ptr<HookToken> hook;
  World* hookedWorld = nullptr;

  std::map<std::string, AudioClipPtr> clips;
};

Context& Ctx() {
  static Context ctx;
  return ctx;
}

void Context::WorkerLoop() {
  for (;;) {
    DecodeJob job;
    {
      std::unique_lock lock(jobsMutex);
      jobsCv.wait(lock, [&] { return quit || !jobs.empty(); });
      if (jobs.empty()) return;  // quitting once the queue is done
      job = std::move(jobs.front());
      jobs.pop_front();
      ++busy;
    }
    DecodeResult result;
    if (!job.path.empty() && job.bytes.empty() && !ReadFileBytes(job.path, job.bytes))
      result.error = "cannot read " + job.path;
    else if (job.stream)
      result = OpenStream(job.bytes);
    else
      result = DecodeAudio(job.bytes, SampleFormat::Int16);  // resident clips at half the size
    job.bytes = {};
    auto shared = std::make_shared<DecodeResult>(std::move(result));
    MainThread::Post([clip = job.clip, shared, done = std::move(job.done)] {
      if (shared->ok)
        clip->SetDecoded(std::move(shared->pcm));
      else
        clip->SetFailed(shared->error);
      if (done) done(clip);
    });
    {
      std::lock_guard lock(jobsMutex);
      --busy;
    }
    idleCv.notify_all();
  }
}

}  // namespace

Mixer& Audio::mixer() {
  return *Ctx().mixer;
}

AudioDevice* Audio::device() {
  Context& c = Ctx();
  if (!c.device) UseNullDevice();
  return c.device.get();
}

bool Audio::realtime() {
  return device()->realtime();
}

bool Audio::UseDevice(std::unique_ptr<AudioDevice> dev) {
  Context& c = Ctx();
  if (c.device) c.device->Stop();
  c.device.reset();
  if (dev && dev->Start(c.mixer.get())) {
    c.device = std::move(dev);
    return true;
  }
  Log::Warning("Audio: output device failed to start; using the null device");
  c.device = std::make_unique<NullAudioDevice>();
  c.device->Start(c.mixer.get());
  return false;
}

bool Audio::UseSdlDevice() {
  return UseDevice(std::make_unique<SdlAudioDevice>());
}

void Audio::UseNullDevice() {
  Context& c = Ctx();
  if (c.device) c.device->Stop();
  c.device = std::make_unique<NullAudioDevice>();
  c.device->Start(c.mixer.get());
}

bool Audio::UseCaptureDevice(const std::string& wavPath) {
  return UseDevice(std::make_unique<WavCaptureDevice>(wavPath));
}

void Audio::CloseDevice() {
  Context& c = Ctx();
  if (c.device) c.device->Stop();
  c.device.reset();
}

void Audio::Advance(double seconds) {
  device()->Advance(seconds);
  Ctx().mixer->Collect();
}

void Audio::AttachToWorld() {
  Context& c = Ctx();
  World* w = World::Current();
  if (!w) return;
  if (c.hookedWorld == w && !c.hook.expired()) return;
  auto token = std::make_shared<HookToken>();
  token->lastUnscaled = w->time().unscaledTime;
  c.hook = token;
  c.hookedWorld = w;
  w->AddHook(FramePhase::BeginFrame, [token, w] {
    if (w->clock().IsManual()) {
      // On the manual clock runs are repeatable: a clip asked for in one frame is there
      // the next, however fast the workers are.
      Audio::WaitForDecodes();
      MainThread::Drain();
    }
    double now = w->time().unscaledTime;
    double dt = now - token->lastUnscaled;
    token->lastUnscaled = now;
    Audio::Advance(dt);
  });
}

void Audio::Decode(AudioClipPtr clip, std::vector<uint8_t> bytes, std::string path,
                   AudioClip::Done done, bool stream) {
  if (!clip) return;
  Context& c = Ctx();
  {
    std::lock_guard lock(c.jobsMutex);
    c.jobs.push_back({std::move(clip), std::move(bytes), std::move(path), std::move(done), stream});
    if (c.workers.empty())
      for (int i = 0; i < Context::WorkerCount(); ++i)
        c.workers.emplace_back([&c] { c.WorkerLoop(); });
  }
  c.jobsCv.notify_one();
}

void Audio::WaitForDecodes() {
  Context& c = Ctx();
  std::unique_lock lock(c.jobsMutex);
  c.idleCv.wait(lock, [&] { return c.jobs.empty() && c.busy == 0; });
}

AudioClipPtr Audio::LoadClip(const std::string& resourcePath) {
  Context& c = Ctx();
  if (!Resources::IsSafeResourcePath(resourcePath)) {
    Log::Error("Audio: refused clip path '" + resourcePath + "'");
    return nullptr;
  }
  if (auto it = c.clips.find(resourcePath); it != c.clips.end()) return it->second;
  std::string file = Resources::ResolvePath(resourcePath, {".wav", ".mp3", ""});
  if (file.empty() || !Paths::FileExists(file)) {
    Log::Warning("Audio: clip resource not found: " + resourcePath);
    return nullptr;
  }
  // Decoded on a worker; sources asked to play it start once it is ready. Music ships as
  // mp3 (the menu, story and game-over loops) and streams like the songs; effects are wav
  // and stay resident.
  const bool music = file.size() > 4 && file.compare(file.size() - 4, 4, ".mp3") == 0;
  AudioClipPtr clip = music ? AudioClip::StreamFileAsync(file) : AudioClip::LoadFileAsync(file);
  clip->SetName(resourcePath.substr(resourcePath.find_last_of('/') + 1));
  c.clips[resourcePath] = clip;
  return clip;
}

void Audio::ClearClipCache() {
  Ctx().clips.clear();
}

void Audio::Shutdown() {
  Context& c = Ctx();
  c.StopWorker();
  CloseDevice();
  c.clips.clear();
  c.mixer->Collect();
}

}  // namespace engine
