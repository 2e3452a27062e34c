/*
 * Runs picture work on a small set of SDL threads fed from one queue. Run starts the threads on
 * first need and queues the work, or does it on the calling thread when no thread can be made.
 * DecodeAsync builds on it: it decodes, shrinks if asked, and posts the result to the main thread.
 * The mutex guards the queue, the thread list and the stop flag.
 */
#include "engine/render/PictureWorkers.h"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "engine/core/MainThread.h"
#include "engine/render/ImageShrink.h"
#include "engine/render/ImageSize.h"
#include "engine/render/PngDecode.h"

namespace engine {

namespace {

struct Pool {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> queue;
  std::vector<SDL_Thread*> threads;
  bool stopping = false;

  ~Pool() { StopAll(); }

  static int Loop(void* self) {
    Pool& p = *static_cast<Pool*>(self);
    for (;;) {
      std::function<void()> work;
      {
        std::unique_lock lock(p.mutex);
        p.wake.wait(lock, [&] { return p.stopping || !p.queue.empty(); });
        // Stopping alone does not end the loop: work already queued is still run before the thread
        // leaves.
        if (p.queue.empty()) return 0;  // stopping, nothing left
        work = std::move(p.queue.front());
        p.queue.pop_front();
      }
      // Run with the mutex released, so other threads can take work and this work may itself queue
      // more.
      work();
    }
  }

  // The caller must hold the mutex. Threads exist already on most calls; after a stop the list is
  // empty, so the next Run makes new ones.
  void StartLocked() {
    if (!threads.empty()) return;
    stopping = false;
    for (int i = 0; i < PictureWorkers::kThreads; ++i) {
      if (SDL_Thread* t = SDL_CreateThread(&Pool::Loop, "vk-pictures", this)) threads.push_back(t);
    }
  }

  void StopAll() {
    std::vector<SDL_Thread*> joined;
    {
      std::lock_guard lock(mutex);
      stopping = true;
      // The list is taken out under the lock but joined without it, since the threads need the
      // mutex to drain the queue and finish.
      joined.swap(threads);
    }
    wake.notify_all();
    for (SDL_Thread* t : joined) SDL_WaitThread(t, nullptr);
  }
};

Pool& P() {
  static Pool pool;
  return pool;
}

}  // namespace

void PictureWorkers::Run(std::function<void()> work) {
  Pool& p = P();
  bool ran = false;
  {
    std::lock_guard lock(p.mutex);
    p.StartLocked();
    if (!p.threads.empty()) {
      p.queue.push_back(std::move(work));
      ran = true;
    }
  }
  if (ran) {
    p.wake.notify_one();
  } else {
    work();  // no thread could be made: late rather than never
  }
}

void PictureWorkers::DecodeAsync(std::vector<std::uint8_t> bytes, float scale,
                                 std::function<void(std::optional<Image>)> done) {
  auto shared = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
  Run([shared, scale, done = std::move(done)]() mutable {
    // A PNG says its size up front, so it can be read at the shrunk size directly.
    int width = 0, height = 0;
    // When the size cannot be read, width stays 0: the picture is decoded whole and shrunk
    // afterwards.
    if (scale > 0 && scale < 1 && LooksLikePng(shared->data(), shared->size())) {
      if (auto size = PeekImageSize(shared->data(), shared->size())) {
        width = ScaledSize(size->width, scale);
        height = ScaledSize(size->height, scale);
      }
    }
    auto image = DecodePicture(shared->data(), shared->size(), width, height);
    if (image && scale > 0 && scale < 1 && width == 0)
      *image =
          ShrinkImage(*image, ScaledSize(image->width, scale), ScaledSize(image->height, scale));
    auto result = std::make_shared<std::optional<Image>>(std::move(image));
    MainThread::Post([result, done = std::move(done)] { done(std::move(*result)); });
  });
}

// Blocks until the queued work is done and the threads have ended. Results posted by that work
// still wait for the main thread.
void PictureWorkers::Stop() {
  P().StopAll();
}

std::optional<Image> DecodePicture(const void* data, std::size_t size, int width, int height) {
  if (LooksLikePng(data, size)) return DecodePng(data, size, width, height);
  auto image = Image::Decode(data, size);
  if (!image) return image;
  // A width or height of 0 keeps the full size, and neither side is enlarged: 800 x 600 asked for
  // at 400 x 900 becomes 400 x 600.
  if (width > 0 && height > 0 && (width < image->width || height < image->height))
    *image = ShrinkImage(*image, std::min(width, image->width), std::min(height, image->height));
  return image;
}

}  // namespace engine
