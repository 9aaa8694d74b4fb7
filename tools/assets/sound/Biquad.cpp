/*
 * Computes filter coefficients from the cutoff and `q`, then filters one sample per Process call;
 * SetCutoff replaces the coefficients and leaves `z1` and `z2` alone.
 */
#include "tools/assets/sound/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assets/sound/SoundBuffer.h"

namespace assets {

Biquad::Biquad(FilterType type_, double cutoffHz, double q_) : type(type_), q(q_) { SetCutoff(cutoffHz); }

void Biquad::SetCutoff(double cutoffHz) {
  // Stays below half the sample rate, where sin(w0), and with it alpha, would fall to 0.
  const double f = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
  const double w0 = 2.0 * std::numbers::pi * f / kSampleRate;
  const double c = std::cos(w0);
  const double alpha = std::sin(w0) / (2.0 * q);
  const double a0 = 1.0 + alpha;
  switch (type) {
    case FilterType::LowPass:
      b0 = (1.0 - c) / 2.0;
      b1 = 1.0 - c;
      b2 = b0;
      break;
    case FilterType::HighPass:
      b0 = (1.0 + c) / 2.0;
      b1 = -(1.0 + c);
      b2 = b0;
      break;
    case FilterType::BandPass:  // unit gain at the centre frequency
      b0 = alpha;
      b1 = 0.0;
      b2 = -alpha;
      break;
  }
  b0 /= a0;
  b1 /= a0;
  b2 /= a0;
  a1 = -2.0 * c / a0;
  a2 = (1.0 - alpha) / a0;
}

float Biquad::Process(float x) {
  const double y = b0 * x + z1;
  // `z1` takes in the old `z2`, so it has to be updated first.
  z1 = b1 * x - a1 * y + z2;
  z2 = b2 * x - a2 * y;
  return static_cast<float>(y);
}

}  // namespace assets
