/*
 * Checks the sound tools from the file format up to the finished songs: the bytes of an encoded
 * WAV, the pitch of the chimes, the level and length of each sound in the bank, the seam of a
 * music loop, the note-line reader and the envelope. Sounds are rendered in memory and their
 * samples measured against numbers, so no recorded reference is needed. The byte readers at the
 * top serve the WAV test, and the pitch estimator serves the chime test. Tests that write files
 * use a scratch folder of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "tests/tools/TestPaths.h"
#include "tools/assets/sound/Envelope.h"
#include "tools/assets/sound/MusicLoop.h"
#include "tools/assets/sound/Songs.h"
#include "tools/assets/sound/SoundBank.h"
#include "tools/assets/sound/SoundEffects.h"
#include "tools/assets/sound/Voices.h"
#include "tools/assets/sound/WavFile.h"

namespace assets {
namespace {

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // Lowest byte first: 88 58 01 00 in hex reads as 136 + 88 * 256 + 65536 = 88200. The top byte is
  // widened to unsigned before its shift, because 24 places could push a bit into the sign of an
  // int.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(b.begin() + at, b.begin() + at + 4);
}

TEST(WavFile, HeaderLengthAndClampedSamples) {
  SoundBuffer sound(6);
  // The last three values lie outside the usable range: two are beyond full scale and one is not a
  // number.
  const float values[] = {0.0f, 0.5f, -0.5f, 1.5f, -1.5f, std::nanf("")};
  for (std::size_t i = 0; i < 6; ++i) sound[i] = values[i];
  const std::vector<std::uint8_t> b = WavFile::Encode(sound);
  ASSERT_EQ(b.size(), 44u + 12u);
  EXPECT_EQ(Tag(b, 0), "RIFF");
  // The RIFF size leaves out its own eight leading bytes, so it is the 56-byte file less 8.
  EXPECT_EQ(Le32(b, 4), 36u + 12u);
  EXPECT_EQ(Tag(b, 8), "WAVE");
  EXPECT_EQ(Tag(b, 12), "fmt ");
  EXPECT_EQ(Le32(b, 16), 16u);
  EXPECT_EQ(Le16(b, 20), 1);  // PCM
  EXPECT_EQ(Le16(b, 22), 1);  // mono
  EXPECT_EQ(Le32(b, 24), 44100u);
  EXPECT_EQ(Le32(b, 28), 88200u);  // bytes a second
  EXPECT_EQ(Le16(b, 32), 2);       // bytes a frame
  EXPECT_EQ(Le16(b, 34), 16);      // bits a sample
  EXPECT_EQ(Tag(b, 36), "data");
  EXPECT_EQ(Le32(b, 40), 12u);
  // These fit a scale of 32767 with halves rounded away from zero: 0.5 gives 16383.5, hence 16384.
  // Both clamps are symmetric, so -32768 is not expected, and NaN must come out as silence.
  const std::int16_t expected[] = {0, 16384, -16384, 32767, -32767, 0};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(static_cast<std::int16_t>(Le16(b, 44 + 2 * i)), expected[i]) << i;
  }

  test::ScratchDir dir("wav");
  std::string error;
  // The scratch folder holds no "deeper" yet, so Write has to create the parent folder itself.
  const auto path = dir.path / "deeper/Beep.wav";
  ASSERT_TRUE(WavFile::Write(path, sound, error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> onDisk{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(onDisk, b);
}

// The fundamental of a tone by autocorrelation over a window after its attack: the shortest lag
// whose correlation is near the best, refined between samples.
double EstimateFrequency(const SoundBuffer& s) {
  // The largest index read is start + window + maxLag, so at 44100 Hz a sound needs 6391 samples,
  // about 0.15 s.
  const std::size_t start = 2000, window = 4096;
  const int minLag = kSampleRate / 2500, maxLag = kSampleRate / 150;
  std::vector<double> r(static_cast<std::size_t>(maxLag + 2), 0.0);
  // One extra lag on each side gives every candidate two neighbours to compare with; r has maxLag
  // + 2 entries for the same reason.
  for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
    double sum = 0;
    for (std::size_t i = start; i < start + window; ++i) sum += s[i] * s[i + static_cast<std::size_t>(lag)];
    r[static_cast<std::size_t>(lag)] = sum;
  }
  const double best = *std::max_element(r.begin() + minLag, r.begin() + maxLag + 1);
  for (int lag = minLag; lag <= maxLag; ++lag) {
    const double a = r[static_cast<std::size_t>(lag - 1)], b = r[static_cast<std::size_t>(lag)],
                 c = r[static_cast<std::size_t>(lag + 1)];
    // Twice the period correlates almost as well as the period itself, and may even win. Taking
    // the first local peak within 90% of the best avoids an answer an octave too low.
    if (b >= 0.9 * best && b >= a && b >= c) {
      // Vertex of the parabola through the three points. With a = 8, b = 10, c = 9 the shift is
      // 0.5 * -1 / -3, about 0.17 of a sample towards the higher neighbour.
      const double shift = 0.5 * (a - c) / (a - 2 * b + c);
      return kSampleRate / (lag + shift);
    }
  }
  return 0.0;
}

TEST(SoundEffects, CorrectChimesClimbAMajorScale) {
  std::vector<double> pitch;
  for (int n = 1; n <= 8; ++n) {
    const SoundBuffer chime = SoundBank::Find("Sfx/Correct" + std::to_string(n))->make();
    pitch.push_back(EstimateFrequency(chime));
    // One percent is about 0.17 of a semitone, so a chime a semitone off (about 6%) fails.
    EXPECT_NEAR(pitch.back(), SoundEffects::CorrectFrequency(n), SoundEffects::CorrectFrequency(n) * 0.01) << n;
  }
  // Whole, whole, half, whole, whole, whole, half: the steps of a major scale, ending an octave up.
  const int steps[] = {2, 2, 1, 2, 2, 2, 1};
  for (std::size_t i = 0; i + 1 < pitch.size(); ++i) {
    // 12 * log2 of a frequency ratio is the distance in semitones; rounding absorbs the small
    // error of the estimate.
    EXPECT_EQ(std::lround(12.0 * std::log2(pitch[i + 1] / pitch[i])), steps[i])
        << "Correct" << i + 1 << " to " << i + 2;
  }
  EXPECT_NEAR(pitch.back() / pitch.front(), 2.0, 0.02);
}

TEST(SoundBank, EverySoundIsCleanAndDeterministic) {
  for (const SoundResource& res : SoundBank::All()) {
    SCOPED_TRACE(res.name);
    const SoundBuffer s = res.make();
    ASSERT_GT(s.Size(), 0u);
    // ASSERT stops at the first bad sample, where EXPECT could print a line for every sample of a
    // song.
    for (std::size_t i = 0; i < s.Size(); ++i) ASSERT_TRUE(std::isfinite(s[i])) << i;
    EXPECT_GT(s.Peak(), 0.3f);
    EXPECT_LE(s.Peak(), 0.9f) << "leaves headroom, never clips";
    if (res.loops) {
      EXPECT_GE(s.Seconds(), 16.0);
      EXPECT_LE(s.Seconds(), 30.0);
    } else {
      EXPECT_LE(s.Seconds(), 2.5);
      // Starts and ends in silence: no click when it is started or cut off at its end.
      EXPECT_LT(std::fabs(s[0]), 0.01f);
      EXPECT_LT(std::fabs(s[s.Size() - 1]), 0.01f);
    }
    // Renders a second time and compares sample by sample, so a recipe must not depend on unseeded
    // randomness or on state left by an earlier call.
    EXPECT_EQ(res.make().Samples(), s.Samples()) << "the same recipe gives the same sound";
  }
  // The names the game loads by.
  for (const char* name : {"Sfx/Pop1", "Sfx/Pop3", "Sfx/Correct1", "Sfx/Correct8", "Sfx/Fail", "Sfx/Win", "Sfx/Tick",
                           "Sfx/HeartBeat", "Sfx/PickupCrunch", "Sfx/PickupSoft", "Sfx/PickupSplash", "Sfx/Locked"}) {
    EXPECT_NE(SoundBank::Find(name), nullptr) << name;
  }
}

TEST(SoundBank, WritesEveryFile) {
  test::ScratchDir dir("bank");
  Diagnostics diag(nullptr);
  ASSERT_TRUE(SoundBank::WriteAll(dir.path / "Audio", diag));
  for (const SoundResource& res : SoundBank::All()) {
    // The name contains its folder, as in "Sfx/Pop1", so the file lands in a subfolder of Audio.
    const auto path = dir.path / "Audio" / (res.name + ".wav");
    // Must come before file_size, which throws for a missing file. A size of 44 would be a header
    // with no samples.
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 44u) << path;
  }
}

// A long sine note placed near the end of a loop must ring on at its start, so that the end
// joins the start as smoothly as any two neighbouring samples of the note.
TEST(MusicLoop, NoteRingingPastTheEndContinuesAtTheStart) {
  MusicLoop loop(120.0, 4);  // 2 s
  const double hz = 220.0;
  SoundBuffer note = SoundBuffer::OfSeconds(1.0);
  for (std::size_t i = 0; i < note.Size(); ++i)
    note[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hz * i / kSampleRate));
  loop.Place(3.5, note);  // from 1.75 s, 0.75 s past the end
  const SoundBuffer s = loop.Finish(0.5f);
  ASSERT_EQ(s.Size(), 2u * kSampleRate);
  // The steepest step of a sine is amplitude * 2 * pi * hz / rate, here about 0.0157, with 1% to
  // spare. The amplitude of 0.5 matches the level passed to Finish; change them together.
  const double maxStep = 0.5 * 2 * std::numbers::pi * hz / kSampleRate * 1.01;
  EXPECT_LE(std::fabs(s[0] - s[s.Size() - 1]), maxStep);
  EXPECT_GT(std::fabs(s[kSampleRate / 4]), 0.0f) << "the tail is heard at the start";
}

TEST(Songs, LoopsAreWholeBeatsAndJoinWithoutAJump) {
  struct Case {
    const char* name;
    double bpm;
    int beats;
  };
  for (const Case& c : {Case{"Music/MusicMenu", 105.0, 32}, Case{"Music/MusicMiniGame", 140.0, 64}}) {
    SCOPED_TRACE(c.name);
    // 32 beats at 105 a minute make 806400 samples and 64 beats at 140 make 1209600, both whole
    // numbers, so rounding loses nothing.
    const SoundBuffer s = SoundBank::Find(c.name)->make();
    // The player loops the whole file, so its length must be exactly the bars.
    EXPECT_EQ(s.Size(), static_cast<std::size_t>(std::lround(c.beats * 60.0 / c.bpm * kSampleRate)));
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.Size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    // The 99.9th percentile of the steps between neighbours. The seam from last sample to first
    // may be no larger, so it cannot stand out from the sharper moments within the music itself.
    const float typical = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::fabs(s[0] - s[s.Size() - 1]), typical);
  }
}

TEST(Songs, MelodiesFillTheirLoopsExactly) {
  MusicLoop menu(105.0, 32), game(140.0, 64);
  // PlaceLine returns the beat at which the line ends. A melody edited to a different total length
  // fails here, before it leaves a gap or runs over the seam.
  EXPECT_DOUBLE_EQ(Songs::PlaceLine(menu, Songs::kMenuMelody, 0.0, &Voices::Mallet, 1.0f), 32.0);
  EXPECT_DOUBLE_EQ(Songs::PlaceLine(game, Songs::kMiniGameMelody, 0.0, &Voices::ChipLead, 1.0f), 64.0);
}

TEST(Songs, NoteLinesAreReadOrRefused) {
  struct Case {
    const char* line;
    double end;  // negative: refused
  };
  // The lengths add up to the end beat: 1 + 0.5 + 2 = 3.5, with the bar line taking no time and
  // the rest counting. An empty line is valid and ends where it began. The refused lines have no
  // length, an unknown letter, a zero length, trailing characters or no octave.
  const Case cases[] = {
      {"C4/1 D4/.5 | r/2", 3.5},
      {"F#5/1 Bb3/0.25", 1.25},
      {"", 0.0},
      {"C4", -1},
      {"H4/1", -1},
      {"C4/0", -1},
      {"C4/1x", -1},
      {"C/1", -1},
      {"C#/1", -1},
  };
  for (const Case& c : cases) {
    MusicLoop loop(120.0, 8);
    if (c.end < 0)
      EXPECT_LT(Songs::PlaceLine(loop, c.line, 0.0, &Voices::Bass, 1.0f), 0.0) << c.line;
    else
      EXPECT_DOUBLE_EQ(Songs::PlaceLine(loop, c.line, 0.0, &Voices::Bass, 1.0f), c.end) << c.line;
  }
  // Numbers follow MIDI, 12 * (octave + 1) plus semitones above C: Bb3 is 48 + 10 = 58.
  EXPECT_EQ(Songs::NoteNumber("A4"), 69);
  EXPECT_EQ(Songs::NoteNumber("C5"), 72);
  EXPECT_EQ(Songs::NoteNumber("F#4"), 66);
  EXPECT_EQ(Songs::NoteNumber("Bb3"), 58);
}

TEST(Envelope, ReachesSilenceExactlyAtTheEndOfItsRelease) {
  // Attack 0.01 s, decay 0.1 s, sustain level 0.5, release 0.2 s. Level takes the time and how
  // long the note is held, so a note held 1 s is silent from 1.2 s.
  const Envelope e{0.01, 0.1, 0.5, 0.2};
  EXPECT_DOUBLE_EQ(e.Level(0.0, 1.0), 0.0);
  EXPECT_DOUBLE_EQ(e.Level(0.01, 1.0), 1.0);
  EXPECT_NEAR(e.Level(0.9, 1.0), 0.5, 0.01);
  EXPECT_GT(e.Level(1.1, 1.0), 0.0);
  // A tolerance is used at the exact end because 1.0 + 0.2 need not equal 1.2 in binary; just
  // after it the level must be exactly zero.
  EXPECT_LT(e.Level(1.2, 1.0), 1e-12);
  EXPECT_EQ(e.Level(1.2001, 1.0), 0.0);
  EXPECT_EQ(e.Level(5.0, 1.0), 0.0);
  // Released during the attack: falls from where it was, not from full level.
  EXPECT_LE(e.Level(0.006, 0.005), 0.5);
}

}  // namespace
}  // namespace assets
