#include "tools/assets/sound/SoundEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "tools/assets/sound/Biquad.h"
#include "tools/assets/sound/NoiseSource.h"
#include "tools/assets/sound/Oscillator.h"
#include "tools/assets/sound/Voices.h"

namespace assets {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::size_t At(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

// A sine whose pitch glides exponentially from f0 to f1 over `glide` seconds while it decays:
// the body of pops, bubbles and thumps.
SoundBuffer Blip(double f0, double f1, double glide, double decay, double length) {
  SoundBuffer out = SoundBuffer::OfSeconds(length);
  Oscillator osc(Waveform::Sine);
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double k = std::min(t / glide, 1.0);
    const double hz = f0 * std::pow(f1 / f0, k);
    const double env = std::min(t / 0.002, 1.0) * std::exp(-t / decay);
    out[i] = static_cast<float>(env * osc.Next(hz));
  }
  return out;
}

// Noise through a band-pass whose centre glides from f0 to f1; `shape` gives the level at t.
template <typename ShapeFn>
SoundBuffer Rustle(std::uint32_t seed, double f0, double f1, double q, double length, ShapeFn shape) {
  SoundBuffer out = SoundBuffer::OfSeconds(length);
  NoiseSource noise(seed);
  Biquad band(FilterType::BandPass, f0, q);
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    if (i % 32 == 0) band.SetCutoff(f0 * std::pow(f1 / f0, t / length));
    out[i] = static_cast<float>(shape(t) * band.Process(noise.Next()));
  }
  return out;
}

SoundBuffer Finished(SoundBuffer sound, float peak) {
  sound.NormalizePeak(peak);
  sound.FadeEdges(0.001, 0.01);
  return sound;
}

}  // namespace

SoundBuffer SoundEffects::Pop(int variant) {
  static constexpr std::array<double, 3> kBase{520.0, 660.0, 440.0};
  const int v = std::clamp(variant, 1, 3);
  const double base = kBase[static_cast<std::size_t>(v - 1)];
  SoundBuffer out = Blip(base, base * 2.4, 0.05, 0.035, 0.16);
  if (v == 3) out.Mix(Blip(base * 1.5, base * 3.2, 0.04, 0.03, 0.12), At(0.055), 0.6f);  // a second bubble
  // A faint click of air at the start makes it a pop rather than a beep.
  out.Mix(
      Rustle(11u + static_cast<unsigned>(v), 3000.0, 3000.0, 0.7, 0.012, [](double t) { return std::exp(-t / 0.003); }),
      0, 0.25f);
  return Finished(std::move(out), 0.8f);
}

double SoundEffects::CorrectFrequency(int n) {
  static constexpr std::array<int, 8> kMajorScale{0, 2, 4, 5, 7, 9, 11, 12};
  const int step = kMajorScale[static_cast<std::size_t>(std::clamp(n, 1, 8) - 1)];
  return Voices::MidiToHz(72 + step);  // from C5
}

SoundBuffer SoundEffects::Correct(int n) {
  const double hz = CorrectFrequency(n);
  SoundBuffer out = Voices::Chime(hz, 0.55, 1.0f);
  // The same note an octave up, a moment later, as a shimmer: still one pitch to the ear.
  out.Mix(Voices::Chime(hz * 2.0, 0.3, 1.0f), At(0.03), 0.25f);
  return Finished(std::move(out), 0.75f);
}

SoundBuffer SoundEffects::Fail() {
  SoundBuffer out;
  const auto soft = [](double hz, double gate, double bendTo) {
    SoundBuffer note = SoundBuffer::OfSeconds(gate + 0.12);
    Oscillator tri(Waveform::Triangle);
    Biquad tone(FilterType::LowPass, 1200.0, 0.7);
    for (std::size_t i = 0; i < note.Size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double f = hz * std::pow(bendTo, std::clamp((t - 0.1) / gate, 0.0, 1.0));
      const double env =
          std::min(t / 0.015, 1.0) * (t < gate ? 1.0 - 0.3 * t / gate : 0.7 * std::max(0.0, 1.0 - (t - gate) / 0.12));
      note[i] = static_cast<float>(
          env * tone.Process(tri.Next(f) * 0.7f + 0.3f * static_cast<float>(std::sin(kTwoPi * f * t))));
    }
    return note;
  };
  out.Mix(soft(Voices::MidiToHz(64), 0.16, 1.0), 0);               // E4
  out.Mix(soft(Voices::MidiToHz(60), 0.38, 0.94), At(0.2), 0.9f);  // C4, sagging a little
  return Finished(std::move(out), 0.6f);
}

SoundBuffer SoundEffects::Win() {
  SoundBuffer out;
  const std::array<int, 4> arpeggio{72, 76, 79, 84};  // C5 E5 G5 C6
  for (std::size_t i = 0; i < arpeggio.size(); ++i) {
    out.Mix(Voices::ChipLead(Voices::MidiToHz(arpeggio[i]), 0.1, 1.0f), At(0.11 * static_cast<double>(i)), 0.7f);
  }
  const double chordAt = 0.46;
  for (int note : {60, 67, 72, 76, 79}) {
    out.Mix(Voices::ChipLead(Voices::MidiToHz(note), 0.75, 1.0f), At(chordAt), 0.32f);
  }
  out.Mix(Voices::Kick(1.0f), At(chordAt), 0.5f);
  // Sparkles: high chimes of the chord tones.
  const std::array<int, 5> sparkle{91, 96, 100, 103, 108};
  for (std::size_t i = 0; i < sparkle.size(); ++i) {
    out.Mix(Voices::Chime(Voices::MidiToHz(sparkle[i]), 0.25, 1.0f), At(chordAt + 0.12 + 0.07 * static_cast<double>(i)),
            0.18f);
  }
  return Finished(std::move(out), 0.8f);
}

SoundBuffer SoundEffects::Tick() {
  SoundBuffer out = SoundBuffer::OfSeconds(0.06);
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Two inharmonic modes of a small wooden block.
    out[i] =
        static_cast<float>(std::min(t / 0.0005, 1.0) * (std::sin(kTwoPi * 1250.0 * t) * std::exp(-t / 0.012) +
                                                        0.5 * std::sin(kTwoPi * 2950.0 * t) * std::exp(-t / 0.006)));
  }
  out.Mix(Rustle(21u, 4500.0, 4500.0, 1.0, 0.01, [](double t) { return std::exp(-t / 0.002); }), 0, 0.3f);
  return Finished(std::move(out), 0.5f);
}

SoundBuffer SoundEffects::HeartBeat() {
  const auto thump = [](double f0, double f1) {
    SoundBuffer t = Blip(f0, f1, 0.08, 0.06, 0.22);
    // An octave above the body, so small speakers still carry the beat.
    t.Mix(Blip(f0 * 2.0, f1 * 2.0, 0.08, 0.04, 0.18), 0, 0.45f);
    return t;
  };
  SoundBuffer out = SoundBuffer::OfSeconds(0.7);
  out.Mix(thump(85.0, 50.0), 0);
  out.Mix(thump(95.0, 58.0), At(0.21), 0.75f);
  return Finished(std::move(out), 0.7f);
}

SoundBuffer SoundEffects::JournalOpen() {
  // A page swept open (rising rustle), then the cover settling.
  SoundBuffer out = Rustle(31u, 700.0, 4200.0, 0.9, 0.42, [](double t) {
    return std::sin(std::numbers::pi * std::min(t / 0.42, 1.0)) * (0.6 + 0.4 * std::sin(kTwoPi * 9.0 * t));
  });
  out.Mix(Blip(120.0, 80.0, 0.05, 0.04, 0.12), At(0.34), 0.35f);
  return Finished(std::move(out), 0.6f);
}

SoundBuffer SoundEffects::JournalClose() {
  // A falling rustle ending in a soft clap of the cover.
  SoundBuffer out = Rustle(41u, 3800.0, 700.0, 0.9, 0.32, [](double t) {
    return std::sin(std::numbers::pi * std::min(t / 0.32, 1.0)) * (0.6 + 0.4 * std::sin(kTwoPi * 11.0 * t));
  });
  out.Mix(Blip(110.0, 70.0, 0.05, 0.05, 0.15), At(0.28), 0.6f);
  out.Mix(Rustle(43u, 1500.0, 900.0, 0.8, 0.06, [](double t) { return std::exp(-t / 0.015); }), At(0.28), 0.5f);
  return Finished(std::move(out), 0.65f);
}

SoundBuffer SoundEffects::JournalSelectChapter() {
  // One quick page flick: two short rustles close together.
  SoundBuffer out;
  const auto flick = [](double t) { return std::min(t / 0.01, 1.0) * std::exp(-t / 0.03); };
  out.Mix(Rustle(51u, 2000.0, 3600.0, 1.1, 0.1, flick), 0);
  out.Mix(Rustle(52u, 2600.0, 4400.0, 1.1, 0.09, flick), At(0.06), 0.7f);
  return Finished(std::move(out), 0.55f);
}

SoundBuffer SoundEffects::PickupCrunch() {
  SoundBuffer out;
  NoiseSource vary(61u);
  double at = 0.0;
  for (int burst = 0; burst < 6; ++burst) {
    const double centre = vary.Range(1400.0, 3600.0);
    const double length = vary.Range(0.014, 0.03);
    out.Mix(Rustle(62u + static_cast<unsigned>(burst), centre, centre * 0.8, 1.4, length,
                   [length](double t) { return std::min(t / 0.001, 1.0) * std::exp(-t / (0.3 * length)); }),
            At(at), static_cast<float>(vary.Range(0.6, 1.0)));
    at += vary.Range(0.02, 0.038);
  }
  return Finished(std::move(out), 0.7f);
}

SoundBuffer SoundEffects::PickupSoft() {
  // A soft pat: a low puff of air and a gentle thump.
  SoundBuffer out = SoundBuffer::OfSeconds(0.16);
  NoiseSource noise(71u);
  Biquad low(FilterType::LowPass, 700.0, 0.7);
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out[i] = static_cast<float>(std::min(t / 0.008, 1.0) * std::exp(-t / 0.03) * low.Process(noise.Next()));
  }
  out.Mix(Blip(190.0, 120.0, 0.05, 0.035, 0.14), 0, 0.5f);
  return Finished(std::move(out), 0.55f);
}

SoundBuffer SoundEffects::PickupSplash() {
  // A wet slosh, then a few drops.
  SoundBuffer out = SoundBuffer::OfSeconds(0.4);
  NoiseSource noise(81u);
  Biquad low(FilterType::LowPass, 2500.0, 0.9);
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    if (i % 32 == 0) low.SetCutoff(2600.0 - 1800.0 * std::min(t / 0.3, 1.0));
    out[i] = static_cast<float>(std::min(t / 0.006, 1.0) * std::exp(-t / 0.07) * low.Process(noise.Next()));
  }
  const std::array<std::pair<double, double>, 3> drops{{{0.05, 620.0}, {0.11, 900.0}, {0.17, 760.0}}};
  for (const auto& [when, hz] : drops) out.Mix(Blip(hz, hz * 1.8, 0.03, 0.025, 0.08), At(when), 0.35f);
  return Finished(std::move(out), 0.65f);
}

SoundBuffer SoundEffects::Locked() {
  // Low, short and soft, so a locked game answers without sounding like a wrong answer.
  SoundBuffer out = SoundBuffer::OfSeconds(0.36);
  for (const auto& [when, hz] : {std::pair{0.0, 260.0}, std::pair{0.13, 230.0}}) {
    out.Mix(Blip(hz, hz * 0.7, 0.03, 0.03, 0.1), At(when), 0.7f);
    out.Mix(Rustle(81u, 1800.0, 1200.0, 0.8, 0.03, [](double t) { return std::exp(-t / 0.006); }), At(when), 0.35f);
  }
  return Finished(std::move(out), 0.55f);
}

}  // namespace assets
