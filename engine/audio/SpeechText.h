#pragma once
// What the synthesizer is given to say: a shown text made speakable in its language. Rich-text
// tags go, line breaks become spaces, and numbers with the units that follow them are written
// out as the language says them ("60 %" -> "sixty per cent" / "sextio procent"), so both voices
// read figures the same way whatever their own number rules are. Long texts are cut into
// sentences, so the first can sound while the rest is still being made.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SpeechLanguage { English, Swedish };

class SpeechText {
 public:
  // The speakable form of `shown` (rich-text markup allowed).
  static std::string ForSpeaking(std::string_view shown, SpeechLanguage language);
  // A whole number in words: 21 -> "twenty-one" / "tjugoett". Negative numbers get "minus".
  static std::string NumberWords(long long value, SpeechLanguage language);
  // Text cut after each ".", "!" or "?" that a blank (space, line break) follows; every piece
  // keeps its mark and loses its outer blanks, blank pieces are left out.
  static std::vector<std::string> Sentences(std::string_view text);
};

}  // namespace engine
