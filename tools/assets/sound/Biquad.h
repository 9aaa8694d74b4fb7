#pragma once
// A second-order filter section (low-pass, high-pass or band-pass). The cutoff may be changed
// while running, for sweeps; the filter state is kept so the sweep is smooth.

namespace assets {

enum class FilterType { LowPass, HighPass, BandPass };

class Biquad {
 public:
  Biquad(FilterType type, double cutoffHz, double q = 0.7071);

  void SetCutoff(double cutoffHz);
  float Process(float x);

 private:
  FilterType type;
  double q;
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double z1 = 0, z2 = 0;  // transposed direct form II state
};

}  // namespace assets
