/*
 * Resizes a texture by taking its pixels, filling a new pixel array on several threads and writing
 * the result back. ResizeThreaded checks the sizes, works out how far to step in the source per
 * target pixel and gives each row range to a thread, keeping the last for itself. The workers
 * share one Job without a lock: they only read the source and the steps, and each writes only its
 * own target rows. The texture itself is touched only by the calling thread, before the workers
 * start and after they have joined.
 */
#include "game/ui/TextureScaler.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace {

// One resize's shared data; each resize has its own, so two may run at once.
struct Job {
  std::vector<engine::Color> source;
  std::vector<engine::Color> target;
  int sourceWidth = 0;
  int sourceHeight = 0;
  int targetWidth = 0;
  float stepX = 0, stepY = 0;
  // Truncates step times index to pick the source pixel. From 4 to 2 pixels wide stepX is 2, so x
  // = 0 and 1 read columns 0 and 2.
  void NearestRows(TextureScaler::ThreadRange r) {
    for (int y = r.startRow; y < r.endRow; ++y) {
      // The row is truncated before it is multiplied by the width; truncating the product could
      // start part-way along a source row.
      const int rowStart = static_cast<int>(stepY * static_cast<float>(y)) * sourceWidth;
      for (int x = 0; x < targetWidth; ++x) {
        const int i =
            static_cast<int>(stepX * static_cast<float>(x) + static_cast<float>(rowStart));
        target[static_cast<size_t>(y) * targetWidth + x] = source[static_cast<size_t>(i)];
      }
    }
  }

  void BilinearRows(TextureScaler::ThreadRange r) {
    for (int y = r.startRow; y < r.endRow; ++y) {
      // Clamped so rounding can never step past the last row or column pair.
      const int yFloor =
          std::min(static_cast<int>(std::floor(static_cast<float>(y) * stepY)), sourceHeight - 2);
      const size_t row1 = static_cast<size_t>(yFloor) * sourceWidth;
      const size_t row2 = static_cast<size_t>(yFloor + 1) * sourceWidth;
      // Measured from the clamped row, so where the clamp takes effect the weight comes out near 1
      // and the blend still lands on the last row.
      const float fy = static_cast<float>(y) * stepY - static_cast<float>(yFloor);
      for (int x = 0; x < targetWidth; ++x) {
        const int xFloor =
            std::min(static_cast<int>(std::floor(static_cast<float>(x) * stepX)), sourceWidth - 2);
        const float fx = static_cast<float>(x) * stepX - static_cast<float>(xFloor);
        // Each of the two source rows is blended across by fx first, then the two results are
        // blended down by fy.
        const engine::Color top = TextureScaler::LerpColourUnclamped(source[row1 + xFloor],
                                                                     source[row1 + xFloor + 1], fx);
        const engine::Color bottom = TextureScaler::LerpColourUnclamped(
            source[row2 + xFloor], source[row2 + xFloor + 1], fx);
        target[static_cast<size_t>(y) * targetWidth + x] =
            TextureScaler::LerpColourUnclamped(top, bottom, fy);
      }
    }
  }
};

}  // namespace

void TextureScaler::ScalePoint(engine::Texture& texture, int newWidth, int newHeight) {
  ResizeThreaded(texture, newWidth, newHeight, false);
}

void TextureScaler::ScaleBilinear(engine::Texture& texture, int newWidth, int newHeight) {
  ResizeThreaded(texture, newWidth, newHeight, true);
}

engine::Color TextureScaler::LerpColourUnclamped(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Uses at least one worker and at most one per row, so no range is empty. For example, 10 rows
// over 4 processors give slices of 2: 0-2, 2-4, 4-6 and 6-10. The early return also keeps the
// upper bound of clamp from falling below its lower one.
std::vector<TextureScaler::ThreadRange> TextureScaler::SplitRows(int rows, int processors) {
  std::vector<ThreadRange> ranges;
  if (rows <= 0) return ranges;
  const int workers = std::clamp(processors, 1, rows);
  const int slice = rows / workers;
  for (int i = 0; i < workers - 1; ++i) ranges.push_back({slice * i, slice * (i + 1)});
  ranges.push_back({slice * (workers - 1), rows});
  return ranges;
}

bool TextureScaler::ResizeThreaded(engine::Texture& texture, int newWidth, int newHeight,
                                   bool bilinear, int workers) {
  if (newWidth <= 0 || newHeight <= 0) {
    engine::Log::Error("TextureScaler: refused target size " + std::to_string(newWidth) + "x" +
                       std::to_string(newHeight));
    return false;
  }
  if (texture.width() <= 0 || texture.height() <= 0) {
    engine::Log::Error("TextureScaler: the texture has no pixels");
    return false;
  }
  if (bilinear && (texture.width() < 2 || texture.height() < 2)) {
    // Bilinear sampling needs a neighbour on both axes; nearest is the faithful answer here.
    engine::Log::Warning("TextureScaler: bilinear needs 2x2 pixels or more, using nearest");
    bilinear = false;
  }
  Job job;
  job.source = texture.GetPixels();
  job.target.assign(static_cast<size_t>(newWidth) * newHeight, engine::Color::Clear());
  job.sourceWidth = texture.width();
  job.sourceHeight = texture.height();
  job.targetWidth = newWidth;
  if (bilinear) {
    // Taking one off the source size keeps samples short of the last pixel, so a right and a lower
    // neighbour exist. From 3 to 4 pixels wide the step is 0.5: targets 0 to 3 sample 0, 0.5, 1
    // and 1.5.
    job.stepX = 1.0f / (static_cast<float>(newWidth) / static_cast<float>(texture.width() - 1));
    job.stepY = 1.0f / (static_cast<float>(newHeight) / static_cast<float>(texture.height() - 1));
  } else {
    job.stepX = static_cast<float>(texture.width()) / static_cast<float>(newWidth);
    job.stepY = static_cast<float>(texture.height()) / static_cast<float>(newHeight);
  }
  // hardware_concurrency may return 0 when the count is unknown.
  if (workers <= 0) workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const std::vector<ThreadRange> ranges = SplitRows(newHeight, workers);
  auto work = [&job, bilinear](ThreadRange r) {
    if (bilinear)
      job.BilinearRows(r);
    else
      job.NearestRows(r);
  };
  std::vector<std::thread> threads;
  for (size_t i = 0; i + 1 < ranges.size(); ++i) threads.emplace_back(work, ranges[i]);
  // There is a last range to take, because newHeight was checked to be above 0.
  work(ranges.back());
  // Joining (rather than polling a finish count) also guarantees no worker outlives the job.
  for (std::thread& t : threads) t.join();

  texture.Reinitialize(newWidth, newHeight);
  texture.SetPixels(job.target);
  texture.Apply();
  return true;
}
