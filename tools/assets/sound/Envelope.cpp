#include "tools/assets/sound/Envelope.h"

#include <algorithm>
#include <cmath>

namespace assets {

namespace {

double HeldLevel(const Envelope& e, double t) {
  if (t <= 0.0) return 0.0;
  if (t < e.attack) return t / e.attack;
  if (e.decay <= 0.0) return e.sustain;
  return e.sustain + (1.0 - e.sustain) * std::exp(-(t - e.attack) / e.decay);
}

}  // namespace

double Envelope::Level(double t, double gate) const {
  if (t < gate) return HeldLevel(*this, t);
  const double since = t - gate;
  if (release <= 0.0 || since >= release) return 0.0;
  // A squared ramp: soft at the end, reaching 0 exactly at the release time.
  const double left = 1.0 - since / release;
  return HeldLevel(*this, gate) * left * left;
}

}  // namespace assets
