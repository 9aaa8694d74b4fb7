#pragma once
// The instruments of the synthesised sounds: each renders one note (or one drum hit) into its own
// buffer, release tail included, for a recipe or a music loop to mix.

#include <cstdint>

#include "tools/assets/sound/SoundBuffer.h"

namespace assets {

class Voices {
 public:
  static double MidiToHz(double midiNote);

  // A soft mallet (marimba-like): the menu tune's melody.
  static SoundBuffer Mallet(double hz, double gateSeconds, float velocity);
  // A mellow filtered square: the mini-game tune's melody and the win fanfare.
  static SoundBuffer ChipLead(double hz, double gateSeconds, float velocity);
  // A round triangle bass.
  static SoundBuffer Bass(double hz, double gateSeconds, float velocity);
  // A quiet filtered saw pad for held chords.
  static SoundBuffer Pad(double hz, double gateSeconds, float velocity);
  // A bell-like chime with harmonic partials (so its pitch is unambiguous).
  static SoundBuffer Chime(double hz, double ringSeconds, float velocity);

  static SoundBuffer Kick(float velocity);
  static SoundBuffer Snare(float velocity, std::uint32_t seed);
  static SoundBuffer HiHat(float velocity, std::uint32_t seed);
  static SoundBuffer Shaker(float velocity, std::uint32_t seed);
};

}  // namespace assets
