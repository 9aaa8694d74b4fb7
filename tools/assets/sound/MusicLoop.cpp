/*
 * Adds notes into a buffer one loop long, wrapping them round its end.
 */
#include "tools/assets/sound/MusicLoop.h"

#include <algorithm>
#include <cmath>

namespace assets {

MusicLoop::MusicLoop(double beatsPerMinute, int beats)
    : bpm(beatsPerMinute), mix(SoundBuffer::OfSeconds(beats * 60.0 / beatsPerMinute)) {}

void MusicLoop::Place(double beat, const SoundBuffer& note, float gain) {
  const auto offset = static_cast<std::size_t>(std::lround(beat * SecondsPerBeat() * kSampleRate));
  // In an 8-beat loop, beat 9 lands on beat 1. The max avoids a modulo by zero when the loop is
  // empty.
  mix.MixWrapped(note, offset % std::max<std::size_t>(mix.Size(), 1), gain);
}

SoundBuffer MusicLoop::Finish(float peak) const {
  SoundBuffer out = mix;
  out.NormalizePeak(peak);
  return out;
}

}  // namespace assets
