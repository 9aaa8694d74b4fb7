// Speech: shown texts made speakable in each language, and espeak-ng's clips of them.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/audio/SpeechSynthesizer.h"
#include "engine/audio/SpeechText.h"
#include "tests/engine/MediaTestSupport.h"

namespace engine {
namespace {

constexpr SpeechLanguage kEn = SpeechLanguage::English;
constexpr SpeechLanguage kSv = SpeechLanguage::Swedish;

TEST(SpeechTextTest, NumbersAndUnitsAreWrittenOutAsTheLanguageSaysThem) {
  struct Case {
    SpeechLanguage language;
    const char* shown;
    const char* spoken;
  };
  const Case cases[] = {
      {kEn, "60 %", "sixty per cent"},
      {kSv, "60 %", "sextio procent"},
      {kEn, "You got 85% right!", "You got eighty-five per cent right!"},
      {kSv, "Du fick 85% rätt!", "Du fick åttiofem procent rätt!"},
      {kEn, "1 g of salt, 2.5 g of sugar", "one gram of salt, two point five grams of sugar"},
      {kSv, "2,5 g socker", "två komma fem gram socker"},
      {kSv, "0,25 l", "noll komma tjugofem liter"},
      {kSv, "0,05 l", "noll komma noll fem liter"},
      {kEn, "at least 60 minutes", "at least sixty minutes"},
      {kEn, "250 kcal", "two hundred and fifty kilocalories"},
      {kSv, "250 kcal", "två hundra femtio kilokalorier"},
      {kEn, "1,200 kJ", "one thousand two hundred kilojoules"},
      {kSv, "1200 kJ", "tusen två hundra kilojoule"},
      {kEn, "2021", "two thousand and twenty-one"},
      {kSv, "2 000 000 och 2 000 g", "två miljoner och två tusen gram"},
      {kEn, "2 000", "two zero"},  // English does not group with spaces
      {kSv, "21 och 1000000", "tjugoett och en miljon"},
      {kEn, "-5 and 5-10", "minus five and five-ten"},
      // Digits inside a word stay the word's; a letter after a symbol makes it no unit.
      {kEn, "vitamin B12 and 3 go", "vitamin B12 and three go"},
      // Tags are not read out; line breaks are pauses, not words.
      {kEn, "Children need <b>at least 60 minutes</b>.\n\nThat is one hour!",
       "Children need at least sixty minutes. That is one hour!"},
      {kEn, "  ", ""},
      // Too long to be a count: left as digits rather than a string of "trillion"s.
      {kEn, "1234567890123456789", "1234567890123456789"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpeechText::ForSpeaking(c.shown, c.language), c.spoken) << c.shown;
  }
}

TEST(SpeechTextTest, SentencesKeepTheirMarksAndDropBlankPieces) {
  EXPECT_EQ(SpeechText::Sentences("Hi there. Are you hungry? Eat!  "),
            (std::vector<std::string>{"Hi there.", "Are you hungry?", "Eat!"}));
  // A mark inside a figure ("2.5") does not cut; a line break after one does.
  EXPECT_EQ(SpeechText::Sentences("It weighs 2.5 g.\n\nYes"), (std::vector<std::string>{"It weighs 2.5 g.", "Yes"}));
  EXPECT_TRUE(SpeechText::Sentences("").empty());
}

struct Loudness {
  double seconds = 0;
  double rms = 0;
};

Loudness Measure(const AudioClip& clip) {
  const auto& b = clip.bytes();
  double sum = 0;
  size_t n = 0;
  for (size_t at = 44; at + 1 < b.size(); at += 2, ++n) {
    const auto s = static_cast<int16_t>(b[at] | (b[at + 1] << 8));
    sum += static_cast<double>(s) * s;
  }
  return {clip.durationSeconds(), n ? std::sqrt(sum / static_cast<double>(n)) : 0};
}

TEST(SpeechSynthesizerTest, ShortEnglishAndSwedishTextsSoundForAPlausibleTime) {
  SpeechSynthesizer speech;
  ASSERT_EQ(speech.WaitUntilStarted(), SpeechSynthesizer::State::On);
  EXPECT_GT(speech.sampleRate(), 8000);
  auto english = speech.Request(kEn, "Drag the food to its name.");
  auto swedish = speech.Request(kSv, "Dra maten till dess namn.");
  const SpeechSynthesizer::Clip en = english.get(), sv = swedish.get();
  ASSERT_NE(en, nullptr);
  ASSERT_NE(sv, nullptr);
  for (const auto& clip : {en, sv}) {
    const Loudness l = Measure(*clip);
    // Six short words at 150 words a minute: about two seconds, surely between one and five.
    EXPECT_GT(l.seconds, 1.0) << clip->name();
    EXPECT_LT(l.seconds, 5.0) << clip->name();
    EXPECT_GT(l.rms, 300) << clip->name() << " is (nearly) silent";
    EXPECT_EQ(clip->channels(), 1);
  }
  // The voices differ: the same words in each give different sound.
  EXPECT_NE(speech.Request(kSv, "Drag the food to its name.").get()->bytes(), en->bytes());
}

TEST(SpeechSynthesizerTest, RepeatedTextsComeFromTheCacheAndBlankOnesSayNothing) {
  SpeechSynthesizer speech;
  const auto first = speech.Request(kEn, "Well done!").get();
  ASSERT_NE(first, nullptr);
  auto again = speech.Request(kEn, "Well done!");
  EXPECT_EQ(again.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_EQ(again.get(), first);
  EXPECT_EQ(speech.Request(kEn, "<b> </b>").get(), nullptr);
}

TEST(SpeechSynthesizerTest, DroppedTextsGiveNothingAndAreMadeAgainWhenAskedAgain) {
  SpeechSynthesizer speech;
  ASSERT_EQ(speech.WaitUntilStarted(), SpeechSynthesizer::State::On);
  // A long text keeps the thread busy (or waits itself) while the next one waits in the queue.
  std::string longText;
  for (int i = 0; i < 20; ++i) longText += "The heart likes fruit and vegetables every day. ";
  auto busy = speech.Request(kEn, longText);
  auto queued = speech.Request(kEn, "Apple.");
  speech.DropQueued();
  EXPECT_EQ(queued.get(), nullptr);
  busy.wait();  // made or dropped, it does not hang
  EXPECT_NE(speech.Request(kEn, "Apple.").get(), nullptr);
  EXPECT_NE(speech.Request(kEn, longText).get(), nullptr);
}

TEST(SpeechSynthesizerTest, WithoutDataSpeechIsOffWithOneLine) {
  test::CapturedMediaLog log;
  const auto empty = std::filesystem::path(test::TestOutputDir()) / "no-espeak-data";
  std::filesystem::create_directories(empty);
  {
    SpeechSynthesizer speech(empty);
    EXPECT_EQ(speech.WaitUntilStarted(), SpeechSynthesizer::State::Off);
    EXPECT_EQ(speech.Request(kEn, "Hello").get(), nullptr);
    EXPECT_EQ(speech.Request(kSv, "Hej").get(), nullptr);
  }
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Contains("speech is off")) << log.lines[0];
  EXPECT_TRUE(log.Contains("no-espeak-data")) << log.lines[0];
}

}  // namespace
}  // namespace engine
