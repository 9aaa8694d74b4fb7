#pragma once
// Antialiased pictures drawn by code: every pixel is sampled on a regular 4 × 4 grid (the centres
// of its sixteen cells, row by row) and the samples are averaged. Shapes are functions of a sample
// point in texture pixels: x right, y down, pixel (px, py) covering [px, px + 1) × [py, py + 1).

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Supersampler {
 public:
  static constexpr int kGrid = 4;  // samples per axis
  static constexpr int kSamples = kGrid * kGrid;

  // Sample `s` (0 .. kSamples - 1) of pixel (px, py).
  static constexpr Vector2 SamplePoint(int px, int py, int s) {
    return {static_cast<float>(px) + (static_cast<float>(s % kGrid) + 0.5f) / kGrid,
            static_cast<float>(py) + (static_cast<float>(s / kGrid) + 0.5f) / kGrid};
  }
  // Calls `visit(point)` for each sample of pixel (px, py), in grid order.
  template <class Visit>
  static void ForEachSample(int px, int py, Visit&& visit) {
    for (int s = 0; s < kSamples; ++s) visit(SamplePoint(px, py, s));
  }
  // How many samples of pixel (px, py) `inside(point)` accepts.
  template <class Inside>
  static int Count(int px, int py, Inside&& inside) {
    int count = 0;
    ForEachSample(px, py, [&](Vector2 p) { count += inside(p) ? 1 : 0; });
    return count;
  }
  // `alpha` times the share of `count` covered samples, rounded.
  static constexpr uint8_t CoveredAlpha(int count, uint8_t alpha = 255) {
    return static_cast<uint8_t>((count * alpha + kSamples / 2) / kSamples);
  }

  // Paints a shape into `texture`: each pixel with at least one sample inside takes `color`, its
  // alpha times the covered share; the other pixels keep what they had.
  static void Cover(Texture& texture, Rgba8 color, const std::function<bool(Vector2)>& inside);
  // A new texture of `shade`: each pixel the alpha-weighted average colour of its samples, with
  // their mean alpha; transparent black where every sample is transparent.
  static std::shared_ptr<Texture> Shade(int width, int height, const std::function<Color(Vector2)>& shade);
};

}  // namespace engine
