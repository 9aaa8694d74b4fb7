#pragma once
// The two music loops: a cheerful menu tune and a livelier mini-game tune, each a whole number of
// bars that loops seamlessly (MusicLoop).

#include <string_view>

#include "tools/assets/sound/MusicLoop.h"
#include "tools/assets/sound/SoundBuffer.h"

namespace assets {

class Songs {
 public:
  // The melodies, in PlaceLine's notation; each fills its loop exactly.
  static constexpr std::string_view kMenuMelody =
      "E5/1 G5/1 C6/1.5 B5/.5 | A5/1 E5/1 C5/2 | F5/1 A5/1 C6/1 A5/1 | G5/1.5 F5/.5 E5/1 D5/1 |"
      "E5/1 G5/1 C6/1.5 D6/.5 | C6/1 A5/1 E5/1 G5/1 | F5/1 E5/.5 F5/.5 G5/1 D5/1 | C5/2 G4/1 B4/1";
  static constexpr std::string_view kMiniGameMelody =
      "D5/.5 G5/.5 B5/.5 G5/.5 D5/.5 G5/.5 B5/1 | E5/.5 G5/.5 B5/.5 G5/.5 E5/.5 G5/.5 B5/1 |"
      "C5/.5 E5/.5 G5/.5 E5/.5 A5/1 G5/1 | F#5/.5 A5/.5 D6/.5 A5/.5 F#5/1 D5/1 |"
      "G5/.5 A5/.5 B5/.5 D6/.5 B5/1 G5/1 | E5/.5 F#5/.5 G5/.5 B5/.5 E6/1 B5/1 |"
      "C6/.5 B5/.5 A5/1 D6/.5 C6/.5 B5/.5 A5/.5 | G5/2 r/1 D5/1 |"
      "B4/.5 D5/.5 G5/1 F#5/.5 G5/.5 A5/1 | G5/.5 E5/.5 B4/1 E5/.5 F#5/.5 G5/1 |"
      "A5/.5 G5/.5 E5/.5 C5/.5 E5/.5 G5/.5 C6/1 | B5/.5 A5/.5 F#5/.5 D5/.5 F#5/.5 A5/.5 D6/1 |"
      "D6/.5 B5/.5 G5/.5 B5/.5 D6/.5 B5/.5 G5/1 | E6/.5 B5/.5 G5/.5 B5/.5 E6/.5 D6/.5 B5/1 |"
      "C6/.5 E6/.5 D6/.5 C6/.5 B5/.5 A5/.5 F#5/.5 A5/.5 | G5/1.5 B5/.5 A5/.5 F#5/.5 D5/1";

  // 8 bars at 105 beats a minute in C major, about 18 s: mallet melody, bass, pad, shaker.
  static SoundBuffer MenuTune();
  // 16 bars at 140 beats a minute in G major, about 27 s: square lead, pulsing bass, drums.
  static SoundBuffer MiniGameTune();

  using Instrument = SoundBuffer (*)(double hz, double gateSeconds, float velocity);
  // Places a line of notes one after another from `startBeat`. The line is written as
  // "E5/1 F#5/.5 r/2 | ...": note name with octave (or r for a rest), slash, length in beats;
  // "|" marks bars for the reader and is skipped. Returns the beat after the last note, or a
  // negative number when a token cannot be read.
  static double PlaceLine(MusicLoop& loop, std::string_view line, double startBeat, Instrument instrument, float gain,
                          double legato = 0.9);
  // MIDI number of a note name such as "C5", "F#4", "Bb3"; negative when it is not one.
  static int NoteNumber(std::string_view name);
};

}  // namespace assets
