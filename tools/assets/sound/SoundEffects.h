#pragma once
// One recipe per game sound effect. Every recipe is deterministic and returns a finished
// one-shot sound that starts and ends in silence.

#include "tools/assets/sound/SoundBuffer.h"

namespace assets {

class SoundEffects {
 public:
  // Bubbly pops for picking an item up; variant 1..3.
  static SoundBuffer Pop(int variant);
  // The chime of the n-th hit in a streak, n = 1..8: C major from C5 up to C6.
  static SoundBuffer Correct(int n);
  static double CorrectFrequency(int n);
  // Two soft falling notes: "not quite", never a buzzer.
  static SoundBuffer Fail();
  // A rising arpeggio into a held major chord with a sparkle on top.
  static SoundBuffer Win();
  // A short wooden tick for an item entering a drop zone.
  static SoundBuffer Tick();
  // "Lub-dub": the mascot's heartbeat while it speaks.
  static SoundBuffer HeartBeat();
  // Page sounds of the journal.
  static SoundBuffer JournalOpen();
  static SoundBuffer JournalClose();
  static SoundBuffer JournalSelectChapter();
  // Pickup sounds of foods: crisp, soft and wet.
  static SoundBuffer PickupCrunch();
  static SoundBuffer PickupSoft();
  static SoundBuffer PickupSplash();
  // Two low knocks of a rattled latch: a tap on a game that is still locked.
  static SoundBuffer Locked();
};

}  // namespace assets
