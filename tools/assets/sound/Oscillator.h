#pragma once
// A phase-accumulating oscillator. The frequency may change every sample (pitch sweeps), and the
// phase carries on smoothly when it does.

namespace assets {

enum class Waveform { Sine, Triangle, Square, Saw };

class Oscillator {
 public:
  explicit Oscillator(Waveform waveform_, double startPhase = 0.0) : waveform(waveform_), phase(startPhase) {}

  // The next sample at `frequencyHz`, in [-1, 1]. Square and saw are band-limited at their jumps
  // (polyBLEP) so that high notes do not alias into harsh noise.
  float Next(double frequencyHz);

 private:
  Waveform waveform;
  double phase;  // in cycles, [0, 1)
};

}  // namespace assets
