/*
 * Turns the phase into one sample per call, then advances it by frequency over sample rate and
 * wraps it into [0, 1).
 */
#include "tools/assets/sound/Oscillator.h"

#include <cmath>
#include <numbers>

#include "tools/assets/sound/SoundBuffer.h"

namespace assets {

namespace {

// Smooths a unit step at phase 0 over one sample on each side.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    // Runs from -1 at the jump to 0 one sample later; the branch below climbs from 0 towards 1
    // just before the jump.
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

float Oscillator::Next(double frequencyHz) {
  const double dt = std::fabs(frequencyHz) / kSampleRate;
  double value = 0.0;
  switch (waveform) {
    case Waveform::Sine:
      value = std::sin(2.0 * std::numbers::pi * phase);
      break;
    case Waveform::Triangle:
      value = 1.0 - 4.0 * std::fabs(phase - 0.5);
      break;
    case Waveform::Square: {
      value = phase < 0.5 ? 1.0 : -1.0;
      value += PolyBlep(phase, dt);
      // Half a cycle on, the fall at phase 0.5 sits at 0, where PolyBlep expects a jump; it is
      // subtracted because this step goes down.
      double shifted = phase + 0.5;
      if (shifted >= 1.0) shifted -= 1.0;
      value -= PolyBlep(shifted, dt);
      break;
    }
    case Waveform::Saw:
      value = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
      break;
  }
  phase += dt;
  phase -= std::floor(phase);
  return static_cast<float>(value);
}

}  // namespace assets
