#pragma once
// An attack-decay-sustain-release envelope as a function of time, so a recipe asks for the level
// at any moment of a note instead of stepping a state machine.

namespace assets {

struct Envelope {
  double attack = 0.005;  // seconds from 0 to full level, linear
  double decay = 0.1;     // time constant of the exponential fall towards `sustain`
  double sustain = 1.0;   // level held while the note is down, 0..1
  double release = 0.05;  // seconds from the level at note-off to exactly 0

  // Level at time `t` of a note held for `gate` seconds. Reaches exactly 0 at gate + release
  // and stays there, so a note never ends with a click.
  double Level(double t, double gate) const;
  double Length(double gate) const { return gate + release; }
};

}  // namespace assets
