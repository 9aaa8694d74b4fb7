#pragma once
// Separable resampling of premultiplied linear pictures, for scaling emoji strikes up to the
// size the game draws them at.

#include "tools/assets/image/LinearImage.h"

namespace assets {

enum class ResampleFilter {
  Lanczos3,    // sharpest; slight ringing at hard edges, clamped away on output
  CatmullRom,  // bicubic, softer, less ringing
};

class Resampler {
 public:
  explicit Resampler(ResampleFilter filter_ = ResampleFilter::Lanczos3) : filter(filter_) {}

  // Scales `src` to exactly outWidth × outHeight. Sizes below 1 give an empty picture.
  LinearImage Resample(const LinearImage& src, int outWidth, int outHeight) const;

  // Scales `src` so that its longer side is `size`, keeping the aspect ratio, and centres it in a
  // size × size square with transparent padding.
  LinearImage FitIntoSquare(const LinearImage& src, int size) const;

 private:
  float Kernel(float x) const;
  float Radius() const;

  ResampleFilter filter;
};

}  // namespace assets
