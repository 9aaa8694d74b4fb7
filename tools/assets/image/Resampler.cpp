/*
 * Scales linear-light pictures with a filter applied to one axis at a time. MakeTaps works out,
 * once per axis, which source pixels feed each output pixel and with what weight; Resample applies
 * these taps along the rows and then down the columns. FitIntoSquare uses Resample to centre a
 * picture in a transparent square without changing its proportions beyond rounding.
 */
#include "tools/assets/image/Resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace assets {

namespace {

// The source taps and weights of one output coordinate.
struct Taps {
  // Can be negative, and the taps can run past the far edge; Resample clamps each index as it
  // reads.
  int first = 0;
  std::vector<float> weights;
};

}  // namespace

// The distance from which Kernel returns zero. The two must change together, or MakeTaps would cut
// the kernel short or gather useless taps.
float Resampler::Radius() const { return filter == ResampleFilter::Lanczos3 ? 3.0f : 2.0f; }

float Resampler::Kernel(float x) const {
  x = std::fabs(x);
  if (filter == ResampleFilter::Lanczos3) {
    // The formula below would be 0 / 0 at the centre, where its limit is 1.
    if (x < 1e-6f) return 1.0f;
    if (x >= 3.0f) return 0.0f;
    const float px = std::numbers::pi_v<float> * x;
    // This is sinc(x) times sinc(x / 3); the factor 3 comes from the second divisor, px / 3.
    return 3.0f * std::sin(px) * std::sin(px / 3.0f) / (px * px);
  }
  // Catmull-Rom: the cubic with B = 0, C = 0.5.
  if (x < 1.0f) return 1.5f * x * x * x - 2.5f * x * x + 1.0f;
  if (x < 2.0f) return -0.5f * x * x * x + 2.5f * x * x - 4.0f * x + 2.0f;
  return 0.0f;
}

namespace {

// For each output index, the weighted source indices. Downscaling widens the kernel so that every
// source pixel contributes; taps beyond the border repeat the edge pixel.
template <typename KernelFn>
std::vector<Taps> MakeTaps(int inSize, int outSize, float radius, KernelFn kernel) {
  std::vector<Taps> taps(static_cast<std::size_t>(outSize));
  const float scale = static_cast<float>(outSize) / static_cast<float>(inSize);
  // Halving a picture gives scale 0.5 and stretch 2, so a radius of 3 reaches 6 source pixels to
  // each side. Enlarging keeps the kernel at its own width.
  const float stretch = std::max(1.0f, 1.0f / scale);
  const float support = radius * stretch;
  for (int i = 0; i < outSize; ++i) {
    // Maps pixel centres, not corners. From 4 pixels to 2, output 0 lands at 0.5 / 0.5 - 0.5 =
    // 0.5, midway between source pixels 0 and 1.
    const float centre = (static_cast<float>(i) + 0.5f) / scale - 0.5f;
    const int lo = static_cast<int>(std::ceil(centre - support));
    const int hi = static_cast<int>(std::floor(centre + support));
    Taps& t = taps[static_cast<std::size_t>(i)];
    t.first = lo;
    float sum = 0.0f;
    for (int j = lo; j <= hi; ++j) {
      // Dividing by the stretch brings the distance back to the kernel's own units.
      const float w = kernel((static_cast<float>(j) - centre) / stretch);
      t.weights.push_back(w);
      sum += w;
    }
    // Sampled weights rarely add up to exactly 1; scaling them to that sum keeps a flat area at
    // its own brightness and alpha.
    if (sum != 0.0f) {
      for (float& w : t.weights) w /= sum;
    }
  }
  return taps;
}

}  // namespace

LinearImage Resampler::Resample(const LinearImage& src, int outWidth, int outHeight) const {
  // An empty source or target gives an empty picture; it would otherwise lead to a division by
  // zero or an invalid clamp range.
  if (outWidth < 1 || outHeight < 1 || src.Width() < 1 || src.Height() < 1) return {};
  auto kernel = [this](float x) { return Kernel(x); };
  const std::vector<Taps> xTaps = MakeTaps(src.Width(), outWidth, Radius(), kernel);
  const std::vector<Taps> yTaps = MakeTaps(src.Height(), outHeight, Radius(), kernel);

  // Horizontal pass, then vertical. Values are not clamped between the passes.
  LinearImage wide(outWidth, src.Height());
  for (int y = 0; y < src.Height(); ++y) {
    for (int x = 0; x < outWidth; ++x) {
      const Taps& t = xTaps[static_cast<std::size_t>(x)];
      LinearPixel acc{};
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        const int sx = std::clamp(t.first + static_cast<int>(k), 0, src.Width() - 1);
        const LinearPixel& p = src.At(sx, y);
        for (int c = 0; c < 4; ++c) acc[static_cast<std::size_t>(c)] += p[static_cast<std::size_t>(c)] * t.weights[k];
      }
      wide.At(x, y) = acc;
    }
  }
  LinearImage out(outWidth, outHeight);
  // `wide` already has the output width but still the source height, which is what yTaps index.
  for (int y = 0; y < outHeight; ++y) {
    const Taps& t = yTaps[static_cast<std::size_t>(y)];
    for (int x = 0; x < outWidth; ++x) {
      LinearPixel acc{};
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        const int sy = std::clamp(t.first + static_cast<int>(k), 0, src.Height() - 1);
        const LinearPixel& p = wide.At(x, sy);
        for (int c = 0; c < 4; ++c) acc[static_cast<std::size_t>(c)] += p[static_cast<std::size_t>(c)] * t.weights[k];
      }
      out.At(x, y) = acc;
    }
  }
  return out;
}

LinearImage Resampler::FitIntoSquare(const LinearImage& src, int size) const {
  if (size < 1 || src.Width() < 1 || src.Height() < 1) return {};
  // The longer side fills the square. A 200 x 100 picture in a square of 50 gets scale 0.25 and
  // becomes 50 x 25, with oy = 12, so the odd spare row ends up below it.
  const float scale = static_cast<float>(size) / static_cast<float>(std::max(src.Width(), src.Height()));
  const int w = std::clamp(static_cast<int>(std::lround(src.Width() * scale)), 1, size);
  // The lower bound keeps very thin pictures visible: 1000 x 1 in a square of 100 has a height of
  // 0.1, which rounds to 0 and is raised to 1. The upper bound keeps the copy below inside the
  // square.
  const int h = std::clamp(static_cast<int>(std::lround(src.Height() * scale)), 1, size);
  const LinearImage scaled = Resample(src, w, h);
  LinearImage out(size, size);
  const int ox = (size - w) / 2, oy = (size - h) / 2;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) out.At(ox + x, oy + y) = scaled.At(x, y);
  }
  return out;
}

}  // namespace assets
