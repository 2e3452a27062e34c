#pragma once
// Resizes a texture in place by nearest-pixel or bilinear sampling, splitting the rows over
// worker threads (one per processor, never more than rows); the caller works the last share.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

class TextureScaler {
 public:
  struct ThreadRange {
    int startRow = 0;
    int endRow = 0;  // exclusive
    bool operator==(const ThreadRange&) const = default;
  };

  static void ScalePoint(engine::Texture& texture, int newWidth, int newHeight);
  static void ScaleBilinear(engine::Texture& texture, int newWidth, int newHeight);
  // A size of 0 or less is refused (logged, texture unchanged). `workers` 0 = one per processor.
  // Returns false when nothing was changed.
  static bool ResizeThreaded(engine::Texture& texture, int newWidth, int newHeight, bool bilinear,
                             int workers = 0);

  // Row ranges for `rows` target rows over up to `processors` workers: equal slices, the last
  // one also takes the rows left over.
  static std::vector<ThreadRange> SplitRows(int rows, int processors);
  static engine::Color LerpColourUnclamped(engine::Color a, engine::Color b, float t);
};
