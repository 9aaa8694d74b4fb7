#pragma once
// A fixed-length bar grid that notes are placed on. Its length is a whole number of beats, and a
// note that rings past the end continues at the start, so the rendered piece loops without a
// gap or a click when played over and over.

#include <cstddef>

#include "tools/assets/sound/SoundBuffer.h"

namespace assets {

class MusicLoop {
 public:
  MusicLoop(double beatsPerMinute, int beats);

  double SecondsPerBeat() const { return 60.0 / bpm; }
  // Mixes a rendered note in at `beat` (fractions allowed).
  void Place(double beat, const SoundBuffer& note, float gain = 1.0f);
  // The finished loop, scaled to `peak`.
  SoundBuffer Finish(float peak) const;

 private:
  double bpm;
  SoundBuffer mix;
};

}  // namespace assets
