// Audio clips, the player bookkeeping through the recording backend, and SDL_mixer without sound.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "tests/engine/MediaTestSupport.h"

namespace engine {
namespace {

// Builds a mono sine clip whose name is the one the tests later see in events. The sample count is
// truncated, so 0.25 s at 22050 Hz gives 5512 samples rather than 5512.5, and durations from here
// need a small tolerance. The 0.3 amplitude stays well inside the range where samples would be
// clamped.
std::shared_ptr<AudioClip> Tone(const std::string& name, double seconds, int rate = 22050) {
  std::vector<float> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(static_cast<float>(i) * 0.06f);
  return AudioClip::FromSamples(name, std::span<const float>(samples), 1, rate);
}

TEST(AudioClipTest, SamplesBecomeAWavThatLoadsBack) {
  // Interleaved stereo: 8820 values make 4410 frames, which at 44100 Hz last 0.1 s.
  std::vector<int16_t> stereo(2 * 4410, 1000);
  auto clip = AudioClip::FromSamples("pop", std::span<const int16_t>(stereo), 2, 44100);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->encoding(), AudioClip::Encoding::Wav);
  EXPECT_NEAR(clip->durationSeconds(), 0.1, 1e-9);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->sampleRate(), 44100);

  std::string path = test::TestOutputDir() + "/pop_roundtrip.wav";
  ASSERT_TRUE(clip->Write(path));
  auto loaded = AudioClip::LoadFile(path);
  ASSERT_NE(loaded, nullptr);
  // A loaded clip is named after the file without its extension, not after the clip that was
  // written.
  EXPECT_EQ(loaded->name(), "pop_roundtrip");
  EXPECT_NEAR(loaded->durationSeconds(), 0.1, 1e-9);
  EXPECT_EQ(loaded->bytes(), clip->bytes());
  // Equal bytes do not make two clips the same one; each object has its own id.
  EXPECT_NE(loaded->id(), clip->id());

  // Float samples are clamped; a non-number becomes silence rather than noise.
  std::vector<float> wild = {2.0f, -3.0f, NAN, 0.5f};
  auto clamped = AudioClip::FromSamples("wild", std::span<const float>(wild), 1, 8000);
  ASSERT_NE(clamped, nullptr);
  const auto& b = clamped->bytes();
  // Reads 16-bit sample i from the encoded bytes, low byte first, after the 44-byte WAV header.
  // Sample 1, for example, lies in bytes 46 and 47; the cast restores its sign.
  auto sample = [&](size_t i) { return static_cast<int16_t>(b[44 + 2 * i] | (b[45 + 2 * i] << 8)); };
  EXPECT_EQ(sample(0), 32767);
  // -3.0 is clamped to -1 and scaled by 32767, so the lowest value is -32767 and not -32768.
  EXPECT_EQ(sample(1), -32767);
  EXPECT_EQ(sample(2), 0);
  // 0.5 * 32767 is 16383.5, so this expects rounding; truncation would give 16383.
  EXPECT_EQ(sample(3), 16384);
}

TEST(AudioClipTest, BadInputIsReportedAndGivesNothing) {
  test::CapturedMediaLog log;
  EXPECT_EQ(AudioClip::LoadFile(test::TestOutputDir() + "/no/such.wav"), nullptr);
  std::string text = test::TestOutputDir() + "/not_audio.wav";
  std::ofstream(text) << "not audio at all";
  EXPECT_EQ(AudioClip::LoadFile(text), nullptr);
  std::string broken = test::TestOutputDir() + "/broken.wav";
  std::ofstream(broken, std::ios::binary) << "RIFF\x10\0\0\0WAVEfmt ";
  EXPECT_EQ(AudioClip::LoadFile(broken), nullptr);
  std::vector<int16_t> s(10);
  // The buffer is the same in both calls; zero channels and a rate of 10 Hz are what get them
  // refused.
  EXPECT_EQ(AudioClip::FromSamples("x", std::span<const int16_t>(s), 0, 44100), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("x", std::span<const int16_t>(s), 2, 10), nullptr);
  std::vector<int16_t> odd(5);  // two and a half stereo frames
  // A partial frame is dropped rather than refused: five values at two channels leave two whole
  // frames, or 0.00025 s. It is still reported.
  auto trimmed = AudioClip::FromSamples("odd", std::span<const int16_t>(odd), 2, 8000);
  ASSERT_NE(trimmed, nullptr);
  EXPECT_NEAR(trimmed->durationSeconds(), 2.0 / 8000, 1e-12);
  // Five refusals and the trimmed buffer, one line each. A second message for any of these cases
  // would break the count.
  EXPECT_EQ(log.lines.size(), 6u);
}

// An opened file is read when first played: a bad one is reported then, plays nothing and leaves
// the other players as they were; a good one plays as a loaded clip does.
TEST(AudioClipTest, AnOpenedFileIsReadWhenFirstPlayedAndABadOneStaysSilent) {
  test::CapturedMediaLog log;
  const std::string good = test::TestOutputDir() + "/opened_good.wav";
  ASSERT_TRUE(Tone("tone", 0.25)->Write(good));
  const std::string broken = test::TestOutputDir() + "/opened_broken.wav";
  std::ofstream(broken, std::ios::binary) << "RIFF\x10\0\0\0WAVEfmt ";

  // Opening succeeds for both files because the contents are not looked at yet; the name comes
  // from the path alone.
  auto goodClip = AudioClip::OpenFile(good);
  auto badClip = AudioClip::OpenFile(broken);
  ASSERT_NE(goodClip, nullptr);
  ASSERT_NE(badClip, nullptr);
  EXPECT_EQ(badClip->name(), "opened_broken");
  EXPECT_TRUE(log.lines.empty()) << "nothing is read before the clip is used";

  RecordingAudio audio;
  audio.Play("music", goodClip, true);
  // This first use triggers the read. Its failure must reach the log without disturbing the
  // looping music started just before.
  audio.Play("sfx", badClip);
  EXPECT_TRUE(audio.IsPlaying("music"));
  EXPECT_FALSE(audio.IsPlaying("sfx"));
  // A clip that failed to load does not count as played.
  EXPECT_EQ(audio.PlayedClips(), std::vector<std::string>{"opened_good"});
  EXPECT_FALSE(badClip->playable());
  EXPECT_TRUE(badClip->bytes().empty());
  ASSERT_EQ(log.lines.size(), 1u) << "reported once, not on every play";
  EXPECT_NE(log.lines[0].find("opened_broken.wav"), std::string::npos) << log.lines[0];
  // The clip remembers that its read failed, so playing it again adds no second line.
  audio.Play("sfx", badClip);
  EXPECT_EQ(log.lines.size(), 1u);

  EXPECT_TRUE(goodClip->playable());
  // The tone holds 5512 samples, which is about 0.24998 s, hence the wide tolerance.
  EXPECT_NEAR(goodClip->durationSeconds(), 0.25, 1e-3);
  EXPECT_EQ(goodClip->bytes(), AudioClip::LoadFile(good)->bytes());
}

TEST(RecordingAudioTest, RecordsWhatEachPlayerWasAskedToDo) {
  using K = AudioEvent::Kind;
  RecordingAudio audio;
  auto music = Tone("menu_music", 0.5);
  auto pop = Tone("pop", 0.1);
  audio.Play("music", music, true);
  audio.Play("sfx", pop);
  audio.SetVolume("sfx", 1.7f);  // clamped
  // Disabling a playing player stops it first, so the expected list has a Stop before the Disable.
  // The ignored Play that follows leaves no event at all.
  audio.SetEnabled("music", false);
  audio.Play("music");  // ignored while disabled
  audio.SetEnabled("music", true);
  // Clip and loop flag can be set ahead, after which Play with just the player's name uses both.
  // Setting them records no event, and neither does the volume change above.
  audio.SetClip("extra", pop);
  audio.SetLoop("extra", true);
  audio.Play("extra");
  audio.Stop("extra");
  std::vector<AudioEvent> want = {
      {K::Play, "music", "menu_music", true, 1}, {K::Play, "sfx", "pop", false, 1},  {K::Stop, "music", "", false, 1},
      {K::Disable, "music", "", false, 1},       {K::Enable, "music", "", false, 1}, {K::Play, "extra", "pop", true, 1},
      {K::Stop, "extra", "", false, 1},
  };
  EXPECT_EQ(audio.events(), want);
  // Without an argument the clips of all players come back in the order they were played, repeats
  // included; a player name narrows the list to that player.
  EXPECT_EQ(audio.PlayedClips(), (std::vector<std::string>{"menu_music", "pop", "pop"}));
  EXPECT_EQ(audio.PlayedClips("sfx"), std::vector<std::string>{"pop"});
  EXPECT_EQ(audio.Volume("sfx"), 1.0f);
  EXPECT_FALSE(audio.IsPlaying("music")) << "enabling does not resume";
  EXPECT_TRUE(audio.IsLooping("extra"));
}

TEST(RecordingAudioTest, OnceClipsEndAndLoopsGoOn) {
  RecordingAudio audio;
  audio.Play("music", Tone("song", 0.2), true);
  audio.Play("sfx", Tone("pop", 0.1));
  EXPECT_TRUE(audio.IsPlaying("sfx"));
  audio.Advance(0.05);
  EXPECT_TRUE(audio.IsPlaying("sfx"));
  // Time adds up across calls: 0.05 + 0.06 is 0.11 s, just past the end of the 0.1 s clip.
  audio.Advance(0.06);
  EXPECT_FALSE(audio.IsPlaying("sfx"));
  EXPECT_TRUE(audio.IsPlaying("music"));
  audio.Play("sfx");  // its clip again, from the start
  EXPECT_TRUE(audio.IsPlaying("sfx"));
  audio.StopAll();
  EXPECT_FALSE(audio.IsPlaying("music"));
  EXPECT_FALSE(audio.IsPlaying("sfx"));
  // Asking about a player that was never used is allowed and answers false.
  EXPECT_FALSE(audio.IsPlaying("never-named"));

  test::CapturedMediaLog log;
  // A player with no clip to fall back on reports the call and stays stopped.
  audio.Play("empty");  // no clip
  EXPECT_TRUE(log.Contains("no clip"));
  EXPECT_FALSE(audio.IsPlaying("empty"));
}

// SDL reads SDL_AUDIODRIVER when the audio subsystem starts.
class ScopedAudioDriver {
 public:
  // Keeps the earlier value for the destructor, then overwrites it for the whole process. Declare
  // this object before the audio backend: the variable has to be set when SDL starts, and reverse
  // destruction order then restores it after the backend is gone.
  explicit ScopedAudioDriver(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~ScopedAudioDriver() {
    // previous_ is still empty if the variable was not set before, and then it is removed instead
    // of being set to an empty string.
    if (previous_.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
  }

 private:
  std::string previous_;
};

TEST(SdlMixerAudioTest, PlaysOnTheDummyDriver) {
  ScopedAudioDriver driver("dummy");
  test::CapturedMediaLog log;
  SdlMixerAudio audio;
  // The log may be empty when this fails, so the message checks before taking the first line.
  ASSERT_FALSE(audio.silent()) << (log.lines.empty() ? "" : log.lines[0]);
  auto clip = Tone("long", 2.0);
  audio.Play("music", clip, true);
  // Both players share one clip object, yet stopping one below must not stop the other.
  audio.Play("sfx", clip);
  EXPECT_TRUE(audio.IsPlaying("music"));
  EXPECT_TRUE(audio.IsPlaying("sfx"));
  audio.SetVolume("music", 0.25f);
  audio.SetEnabled("music", false);
  EXPECT_FALSE(audio.IsPlaying("music"));
  EXPECT_TRUE(audio.IsPlaying("sfx")) << "players are independent";
  audio.Stop("sfx");
  EXPECT_FALSE(audio.IsPlaying("sfx"));

  // An OGG file (a 440 Hz tone made for this test) decodes when first played.
  auto ogg = AudioClip::LoadFile(std::string(PLATEFUL_SOURCE_DIR) + "/tests/engine/data/tone440.ogg");
  ASSERT_NE(ogg, nullptr);
  EXPECT_EQ(ogg->encoding(), AudioClip::Encoding::Ogg);
  EXPECT_EQ(ogg->name(), "tone440");
  audio.Play("extra", ogg, true);
  EXPECT_TRUE(audio.IsPlaying("extra")) << (log.lines.empty() ? "" : log.lines.back());
  audio.Stop("extra");

  // A clip whose bytes SDL_mixer cannot decode is reported, not played.
  std::string fake = test::TestOutputDir() + "/fake.ogg";
  // The leading OggS signature is enough for LoadFile to accept the file, so the failure only
  // shows when SDL_mixer tries to decode it in Play.
  std::ofstream(fake, std::ios::binary) << "OggS but nothing else";
  auto bad = AudioClip::LoadFile(fake);
  ASSERT_NE(bad, nullptr);
  audio.Play("extra", bad);
  EXPECT_FALSE(audio.IsPlaying("extra"));
  EXPECT_TRUE(log.Contains("cannot decode clip fake"));
}

TEST(SdlMixerAudioTest, WithoutADeviceItSaysSoOnceAndStaysSilent) {
  // SDL knows no driver of this name, so opening the audio fails on any machine, with or without a
  // sound card.
  ScopedAudioDriver driver("no-such-driver");
  test::CapturedMediaLog log;
  SdlMixerAudio audio;
  EXPECT_TRUE(audio.silent());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("sound is off"), std::string::npos);
  auto clip = Tone("pop", 0.1);
  // Every call from here on must be harmless without a device and add nothing to the log, while
  // the volume is still stored and can be read back.
  audio.Play("sfx", clip, true);
  audio.SetVolume("sfx", 0.5f);
  audio.Stop("sfx");
  audio.Play("sfx");
  EXPECT_FALSE(audio.IsPlaying("sfx"));
  EXPECT_EQ(audio.Volume("sfx"), 0.5f) << "the player settings are still kept";
  EXPECT_EQ(log.lines.size(), 1u) << "one message, not one per call";
}

}  // namespace
}  // namespace engine
