/*
 * Builds two pieces of music as sample buffers by placing rendered notes on a beat grid. Melodies
 * arrive as text: PlaceLine splits a line into tokens, NoteNumber turns a note name into a MIDI
 * number, and the instrument function renders it at the matching pitch. The accompaniment is
 * computed instead, from a table of chords per bar and loops over the beats for the drums. Each
 * tune mixes its parts into one local MusicLoop, whose beat count must agree with the chord table,
 * and calls Finish last to get the returned buffer.
 */
#include "tools/assets/sound/Songs.h"

#include <array>
#include <charconv>
#include <vector>

#include "tools/assets/sound/Voices.h"

namespace assets {

namespace {

// Pitches are MIDI note numbers, so adding 12 raises one by an octave; the bass patterns rely on
// this.
struct Chord {
  int bass;                  // root, in the bass octave
  int fifth;                 // the fifth above the bass root
  std::array<int, 3> notes;  // triad around middle C for the pad
};

// Two chords a bar when a bar holds two names.
std::vector<std::vector<Chord>> Bars(std::initializer_list<std::vector<Chord>> bars) { return bars; }

// The triads are voiced to stay between 53 and 67, so the pad moves by small steps: Em is held as
// G B E (55, 59, 64) rather than root first.
constexpr Chord C{48, 55, {60, 64, 67}};
constexpr Chord Am{45, 52, {57, 60, 64}};
constexpr Chord F{41, 48, {53, 57, 60}};
constexpr Chord G{43, 50, {55, 59, 62}};
constexpr Chord Em{40, 47, {55, 59, 64}};
constexpr Chord D{38, 45, {54, 57, 62}};

}  // namespace

// Octave numbers change at C while the letters start at A, so A and B map to 9 and 11. F#4 gives
// 12 * 5 + 5 + 1 = 66 and Bb3 gives 12 * 4 + 11 - 1 = 58.
int Songs::NoteNumber(std::string_view name) {
  static constexpr std::array<int, 7> kPitch{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  int pitch = kPitch[static_cast<std::size_t>(name[0] - 'A')];
  std::size_t pos = 1;
  if (name[pos] == '#') {
    ++pitch;
    ++pos;
  } else if (name[pos] == 'b') {
    --pitch;
    ++pos;
  }
  int octave = 0;
  const auto [end, ec] = std::from_chars(name.data() + pos, name.data() + name.size(), octave);
  // The digits must run to the end of the name, so "C5x" is refused; "F#" fails too, because
  // nothing is left to parse as an octave.
  if (ec != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 9) return -1;
  return 12 * (octave + 1) + pitch;
}

// Parsing and mixing happen in one pass, so notes before an unreadable token are already in the
// loop when -1 is returned.
double Songs::PlaceLine(MusicLoop& loop, std::string_view line, double startBeat, Instrument instrument, float gain,
                        double legato) {
  double beat = startBeat;
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '|')) ++pos;
    if (pos >= line.size()) break;
    std::size_t end = line.find_first_of(" |", pos);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view token = line.substr(pos, end - pos);
    pos = end;
    const std::size_t slash = token.find('/');
    if (slash == std::string_view::npos) return -1.0;
    const std::string_view length = token.substr(slash + 1);
    double beats = 0.0;
    const auto [lengthEnd, lengthError] = std::from_chars(length.data(), length.data() + length.size(), beats);
    if (lengthError != std::errc() || lengthEnd != length.data() + length.size()) return -1.0;
    if (beats <= 0.0) return -1.0;
    const std::string_view name = token.substr(0, slash);
    if (name != "r") {
      const int note = NoteNumber(name);
      if (note < 0) return -1.0;
      // Legato shortens the gate but not the step to the next note: at 0.9 a one-beat note is held
      // for 0.9 beat, and the next still starts a full beat later.
      loop.Place(beat, instrument(Voices::MidiToHz(note), beats * legato * loop.SecondsPerBeat(), 1.0f), gain);
    }
    beat += beats;
  }
  return beat;
}

SoundBuffer Songs::MenuTune() {
  MusicLoop loop(105.0, 32);
  const double spb = loop.SecondsPerBeat();
  PlaceLine(loop, kMenuMelody, 0.0, &Voices::Mallet, 0.55f);
  const auto bars = Bars({{C}, {Am}, {F}, {G}, {C}, {Am}, {F, G}, {C}});
  for (std::size_t bar = 0; bar < bars.size(); ++bar) {
    const double beats = 4.0 / static_cast<double>(bars[bar].size());
    for (std::size_t k = 0; k < bars[bar].size(); ++k) {
      const Chord& chord = bars[bar][k];
      // The seventh bar holds two chords of 2 beats each, so its G starts at 4 * 6 + 2 * 1 = beat
      // 26.
      const double at = 4.0 * static_cast<double>(bar) + beats * static_cast<double>(k);
      // Bass: root, fifth, octave, fifth on the beats.
      const int pattern[] = {chord.bass, chord.fifth, chord.bass + 12, chord.fifth};
      // A two-beat chord gets just the root and fifth of the pattern.
      for (int b = 0; b < static_cast<int>(beats); ++b) {
        loop.Place(at + b, Voices::Bass(Voices::MidiToHz(pattern[b % 4]), 0.8 * spb, 1.0f), 0.42f);
      }
      for (int n : chord.notes) loop.Place(at, Voices::Pad(Voices::MidiToHz(n), (beats - 0.3) * spb, 1.0f), 0.08f);
    }
  }
  for (int beat = 0; beat < 32; ++beat) {
    if (beat % 2 == 0)
      loop.Place(beat, Voices::Kick(1.0f), 0.5f);
    else
      loop.Place(beat, Voices::Snare(1.0f, 100u + static_cast<unsigned>(beat)), 0.16f);
    loop.Place(beat + 0.5, Voices::Shaker(1.0f, 300u + static_cast<unsigned>(beat)), 0.22f);
  }
  return loop.Finish(0.7f);
}

SoundBuffer Songs::MiniGameTune() {
  MusicLoop loop(140.0, 64);
  const double spb = loop.SecondsPerBeat();
  PlaceLine(loop, kMiniGameMelody, 0.0, &Voices::ChipLead, 0.42f, 0.85);
  // These 8 bars cover 32 beats; two rounds of them fill the 64-beat loop.
  const auto half = Bars({{G}, {Em}, {C}, {D}, {G}, {Em}, {C, D}, {G}});
  for (int round = 0; round < 2; ++round) {
    for (std::size_t bar = 0; bar < half.size(); ++bar) {
      const double eighths = 8.0 / static_cast<double>(half[bar].size());
      for (std::size_t k = 0; k < half[bar].size(); ++k) {
        const Chord& chord = half[bar][k];
        // Half a beat per eighth: in the second round the D of the seventh bar lands at 32 + 24 +
        // 0.5 * 4 * 1 = beat 58.
        const double at = 32.0 * round + 4.0 * static_cast<double>(bar) + 0.5 * eighths * static_cast<double>(k);
        // Pulsing eighths: root and its octave in turn.
        for (int e = 0; e < static_cast<int>(eighths); ++e) {
          const int note = e % 2 == 0 ? chord.bass : chord.bass + 12;
          loop.Place(at + 0.5 * e, Voices::Bass(Voices::MidiToHz(note), 0.4 * spb, 1.0f), 0.38f);
        }
        for (int n : chord.notes) {
          loop.Place(at, Voices::Pad(Voices::MidiToHz(n + 12), (0.5 * eighths - 0.3) * spb, 1.0f), 0.05f);
        }
      }
    }
  }
  for (int beat = 0; beat < 64; ++beat) {
    loop.Place(beat, Voices::Kick(1.0f), 0.55f);
    // The last backbeat is left out because the fill below places its own snare on beat 63.
    if (beat % 2 == 1 && beat != 63) loop.Place(beat, Voices::Snare(1.0f, 500u + static_cast<unsigned>(beat)), 0.3f);
    loop.Place(beat, Voices::HiHat(0.6f, 700u + static_cast<unsigned>(beat)), 0.14f);
    loop.Place(beat + 0.5, Voices::HiHat(1.0f, 900u + static_cast<unsigned>(beat)), 0.16f);
  }
  // A small snare fill leads back into the top of the loop.
  for (double at : {63.0, 63.25, 63.5, 63.75}) {
    // Velocity climbs by 0.12 a hit: 0.6, 0.72, 0.84, 0.96. Scaling the position by 100 keeps the
    // quarter beats apart as whole-number seeds, 6300 to 6375.
    loop.Place(at, Voices::Snare(0.6f + 0.12f * static_cast<float>(at - 63.0) * 4.0f, static_cast<unsigned>(at * 100)),
               0.2f);
  }
  return loop.Finish(0.7f);
}

}  // namespace assets
