/*
 * Synthesises single notes and drum hits sample by sample. Each voice sets up its oscillators,
 * filter or noise source, then hands Render a function of time that multiplies the raw signal by a
 * level curve. That function often carries state from one sample to the next, so it depends on
 * Render calling it once per sample in rising time order. No state outlives a call, so a voice can
 * be rendered again without regard to earlier notes.
 */
#include "tools/assets/sound/Voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assets/sound/Biquad.h"
#include "tools/assets/sound/Envelope.h"
#include "tools/assets/sound/NoiseSource.h"
#include "tools/assets/sound/Oscillator.h"

namespace assets {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Fills a buffer of `seconds` with sample(t) for t = i / rate.
template <typename SampleFn>
SoundBuffer Render(double seconds, SampleFn sample) {
  SoundBuffer out = SoundBuffer::OfSeconds(seconds);
  for (std::size_t i = 0; i < out.Size(); ++i)
    out[i] = static_cast<float>(sample(static_cast<double>(i) / kSampleRate));
  return out;
}

}  // namespace

// Twelve semitones double the frequency around A4 = 440 Hz: note 81 gives 880 Hz and note 60 about
// 261.6 Hz.
double Voices::MidiToHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

SoundBuffer Voices::Mallet(double hz, double gateSeconds, float velocity) {
  const Envelope env{0.004, 0.28, 0.0, 0.08};
  // The cap bounds long notes: a two-beat note at 105 beats a minute and 0.9 legato asks for about
  // 1.03 s and gets 0.9 s.
  const double gate = std::min(gateSeconds, 0.9);  // the bar rings out by itself
  return Render(env.Length(gate), [&](double t) {
    const double body = std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * 2.0 * hz * t) * std::exp(-t / 0.08);
    // The struck 4th harmonic gives the mallet its knock and dies away quickly.
    const double knock = 0.18 * std::sin(kTwoPi * 4.0 * hz * t) * std::exp(-t / 0.02);
    return velocity * env.Level(t, gate) * (body + knock) * 0.7;
  });
}

SoundBuffer Voices::ChipLead(double hz, double gateSeconds, float velocity) {
  const Envelope env{0.006, 0.09, 0.55, 0.07};
  Oscillator osc(Waveform::Square);
  Oscillator sub(Waveform::Triangle);
  // The cutoff follows the pitch so that low and high notes keep a similar tone, up to 5000 Hz: C5
  // at 523 Hz gets about 2616 Hz, while anything above 1000 Hz meets the cap.
  Biquad tone(FilterType::LowPass, std::min(hz * 5.0, 5000.0), 0.8);
  return Render(env.Length(gateSeconds), [&](double t) {
    // A slow, shallow vibrato after the attack keeps long notes alive.
    const double vib = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(t / 0.25, 1.0);
    // Both oscillators take the same bent frequency, so the vibrato of at most 0.4 percent does
    // not pull them apart.
    const double raw = 0.6 * osc.Next(hz * vib) + 0.5 * sub.Next(hz * vib);
    return velocity * env.Level(t, gateSeconds) * tone.Process(static_cast<float>(raw)) * 0.6;
  });
}

SoundBuffer Voices::Bass(double hz, double gateSeconds, float velocity) {
  const Envelope env{0.005, 0.15, 0.7, 0.06};
  Oscillator tri(Waveform::Triangle);
  Biquad tone(FilterType::LowPass, 900.0, 0.7);
  return Render(env.Length(gateSeconds), [&](double t) {
    // The sine at the same pitch strengthens the fundamental, which the triangle shares with its
    // weaker odd harmonics.
    const double raw = tri.Next(hz) + 0.5 * std::sin(kTwoPi * hz * t);
    return velocity * env.Level(t, gateSeconds) * tone.Process(static_cast<float>(raw)) * 0.7;
  });
}

SoundBuffer Voices::Pad(double hz, double gateSeconds, float velocity) {
  const Envelope env{0.25, 0.5, 0.8, 0.35};
  Oscillator a(Waveform::Saw), b(Waveform::Saw, 0.37);
  Biquad tone(FilterType::LowPass, 1400.0, 0.6);
  return Render(env.Length(gateSeconds), [&](double t) {
    // The two saws sit 0.3 percent above and below the note and beat slowly against each other, at
    // about 1.6 times a second for middle C.
    const double raw = 0.5 * a.Next(hz * 1.003) + 0.5 * b.Next(hz * 0.997);
    return velocity * env.Level(t, gateSeconds) * tone.Process(static_cast<float>(raw)) * 0.5;
  });
}

SoundBuffer Voices::Chime(double hz, double ringSeconds, float velocity) {
  // The buffer outlasts the nominal ring so the fundamental can decay: after 1.6 ring times it is
  // down to about 3 percent, and the tail ramp takes that to zero over the last 0.05 s.
  const double length = ringSeconds * 1.6;
  return Render(length, [&](double t) {
    const double attack = std::min(t / 0.003, 1.0);
    // Higher partials fade sooner, as on a struck bar.
    const double v = std::sin(kTwoPi * hz * t) * std::exp(-t / (0.45 * ringSeconds)) +
                     0.35 * std::sin(kTwoPi * 2.0 * hz * t) * std::exp(-t / (0.25 * ringSeconds)) +
                     0.12 * std::sin(kTwoPi * 3.0 * hz * t) * std::exp(-t / (0.12 * ringSeconds)) +
                     0.05 * std::sin(kTwoPi * 4.0 * hz * t) * std::exp(-t / (0.06 * ringSeconds));
    const double tail = std::clamp((length - t) / 0.05, 0.0, 1.0);
    return velocity * attack * tail * v * 0.6;
  });
}

SoundBuffer Voices::Kick(float velocity) {
  double phase = 0.0;
  return Render(0.32, [&](double t) {
    const double hz = 48.0 + 110.0 * std::exp(-t / 0.03);
    // The pitch drops from 158 Hz towards 48 Hz, so phase is summed step by step; multiplying the
    // current frequency by t would bend the sweep wrongly.
    phase += hz / kSampleRate;
    const double amp = std::exp(-t / 0.09) * std::min(t / 0.002, 1.0) * std::clamp((0.32 - t) / 0.02, 0.0, 1.0);
    return velocity * amp * std::sin(kTwoPi * phase);
  });
}

SoundBuffer Voices::Snare(float velocity, std::uint32_t seed) {
  NoiseSource noise(seed);
  Biquad band(FilterType::BandPass, 2200.0, 0.8);
  return Render(0.22, [&](double t) {
    const double env = std::exp(-t / 0.045) * std::min(t / 0.001, 1.0) * std::clamp((0.22 - t) / 0.02, 0.0, 1.0);
    // The body is also multiplied by env, so it dies away faster than its own 0.03 s suggests,
    // with a combined time constant of 0.018 s, and leaves the noise to ring on.
    const double body = 0.5 * std::sin(kTwoPi * 190.0 * t) * std::exp(-t / 0.03);
    return velocity * env * (band.Process(noise.Next()) * 1.2 + body);
  });
}

// The seed fixes the noise, so the same seed and velocity give the same hit.
SoundBuffer Voices::HiHat(float velocity, std::uint32_t seed) {
  NoiseSource noise(seed);
  Biquad high(FilterType::HighPass, 7000.0, 0.7);
  return Render(0.06, [&](double t) {
    const double env = std::exp(-t / 0.012) * std::min(t / 0.0008, 1.0) * std::clamp((0.06 - t) / 0.01, 0.0, 1.0);
    return velocity * env * high.Process(noise.Next());
  });
}

SoundBuffer Voices::Shaker(float velocity, std::uint32_t seed) {
  NoiseSource noise(seed);
  Biquad band(FilterType::BandPass, 5500.0, 1.2);
  return Render(0.09, [&](double t) {
    // The 0.012 s rise, against 0.001 s for the snare, gives a brushed start instead of a crack;
    // the last factor closes the sound over its final 0.015 s.
    const double env = std::min(t / 0.012, 1.0) * std::exp(-t / 0.025) * std::clamp((0.09 - t) / 0.015, 0.0, 1.0);
    return velocity * env * band.Process(noise.Next()) * 1.5;
  });
}

}  // namespace assets
