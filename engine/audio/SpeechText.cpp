/*
 * Turns shown text into words a voice can read, with numbers and the units behind them spelled out
 * in English or Swedish, and cuts text into sentences. ForSpeaking flattens the rich text and
 * walks it once from left to right, copying everything that is not a number. Where a number
 * starts, FigureAt parses it, FigureWords spells it through NumberWords, and UnitAt looks for a
 * unit right behind it. Sentences works on its own and changes no words. Nothing is kept between
 * calls; the word tables are constants.
 */
#include "engine/audio/SpeechText.h"

#include <array>
#include <cstddef>
#include <optional>

#include "engine/text/RichText.h"

namespace engine {
namespace {

constexpr std::array<const char*, 20> kEnglishSmall = {
    "zero", "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
    "ten",  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<const char*, 10> kEnglishTens = {"",      "",      "twenty",  "thirty", "forty",
                                                      "fifty", "sixty", "seventy", "eighty", "ninety"};
constexpr std::array<const char*, 20> kSwedishSmall = {
    "noll", "ett",  "två",  "tre",     "fyra",    "fem",    "sex",    "sju",     "åtta",  "nio",
    "tio",  "elva", "tolv", "tretton", "fjorton", "femton", "sexton", "sjutton", "arton", "nitton"};
constexpr std::array<const char*, 10> kSwedishTens = {"",       "",       "tjugo",   "trettio", "fyrtio",
                                                      "femtio", "sextio", "sjuttio", "åttio",   "nittio"};

struct Scale {
  long long size;
  const char* english;
  const char* swedishOne;   // "en miljon"
  const char* swedishMany;  // "två miljoner"
};
// Largest first: the loops below take the first scale that fits, so another order would count
// millions in thousands.
constexpr std::array<Scale, 4> kScales = {{{1'000'000'000'000LL, "trillion", "en biljon", "biljoner"},
                                           {1'000'000'000LL, "billion", "en miljard", "miljarder"},
                                           {1'000'000LL, "million", "en miljon", "miljoner"},
                                           {1'000LL, "thousand", "tusen", "tusen"}}};

// Needs n >= 0, as n indexes the tables; NumberWords takes the sign off first. Each step spells
// the leading part and calls itself for the rest: 342 gives "three hundred" and then " and
// forty-two".
std::string English(long long n) {
  if (n < 20) return kEnglishSmall[static_cast<std::size_t>(n)];
  if (n < 100) {
    std::string words = kEnglishTens[static_cast<std::size_t>(n / 10)];
    if (n % 10) words += std::string("-") + kEnglishSmall[static_cast<std::size_t>(n % 10)];
    return words;
  }
  if (n < 1000) {
    std::string words = std::string(kEnglishSmall[static_cast<std::size_t>(n / 100)]) + " hundred";
    if (n % 100) words += " and " + English(n % 100);
    return words;
  }
  for (const Scale& scale : kScales) {
    if (n < scale.size) continue;
    std::string words = English(n / scale.size) + " " + scale.english;
    const long long rest = n % scale.size;
    // A rest below 100 is joined with "and": 1005 is "one thousand and five", but 1200 is "one
    // thousand two hundred".
    if (rest) words += (rest < 100 ? " and " : " ") + English(rest);
    return words;
  }
  return {};
}

// Built like English, with the same need for n >= 0, but tens and ones are written together (25 is
// "tjugofem") and no "and" is put in.
std::string Swedish(long long n) {
  if (n < 20) return kSwedishSmall[static_cast<std::size_t>(n)];
  if (n < 100) {
    std::string words = kSwedishTens[static_cast<std::size_t>(n / 10)];
    if (n % 10) words += kSwedishSmall[static_cast<std::size_t>(n % 10)];
    return words;
  }
  if (n < 1000) {
    // A single hundred is said without its count: 100 is "hundra", 200 is "två hundra".
    std::string words = n / 100 == 1 ? "hundra" : Swedish(n / 100) + " hundra";
    if (n % 100) words += " " + Swedish(n % 100);
    return words;
  }
  for (const Scale& scale : kScales) {
    if (n < scale.size) continue;
    const long long count = n / scale.size;
    std::string words;
    if (scale.size == 1000) {
      words = count == 1 ? "tusen" : Swedish(count) + " tusen";
    } else {
      // "En miljon" already holds its count and the plural does not, so 2,000,000 is "två" plus
      // "miljoner".
      words = count == 1 ? std::string(scale.swedishOne) : Swedish(count) + " " + scale.swedishMany;
    }
    if (n % scale.size) words += " " + Swedish(n % scale.size);
    return words;
  }
  return {};
}

struct Unit {
  std::string_view symbol;
  const char* englishOne;
  const char* englishMany;
  const char* swedishOne;
  const char* swedishMany;
};
// Longest symbols first, so that "kcal" is not read as "k" and "mg" not as "m".
constexpr std::array<Unit, 10> kUnits = {{
    {"kcal", "kilocalorie", "kilocalories", "kilokalori", "kilokalorier"},
    {"min", "minute", "minutes", "minut", "minuter"},
    {"kJ", "kilojoule", "kilojoules", "kilojoule", "kilojoule"},
    {"kg", "kilogram", "kilograms", "kilo", "kilo"},
    {"mg", "milligram", "milligrams", "milligram", "milligram"},
    {"ml", "millilitre", "millilitres", "milliliter", "milliliter"},
    {"dl", "decilitre", "decilitres", "deciliter", "deciliter"},
    {"%", "per cent", "per cent", "procent", "procent"},
    {"g", "gram", "grams", "gram", "gram"},
    {"l", "litre", "litres", "liter", "liter"},
}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// ASCII letters and every byte of a multi-byte UTF-8 character count as letters.
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

// The digits of `text` from `at`, as long as they go.
std::string_view DigitsAt(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return text.substr(at, end - at);
}

struct Figure {
  std::size_t length = 0;  // characters of the text it covers
  long long whole = 0;
  // Kept as text, since a number would lose leading zeros: "05" and "5" are read differently.
  std::string fraction;  // digits after the decimal mark
  // Held apart from whole, which cannot carry the sign of "-0.5".
  bool negative = false;
};

// A number at `at`: optional minus, digits in groups ("1,000", "1 000"), a decimal part after "."
// or ",". Nothing when it is too long to be a count a child would hear.
std::optional<Figure> FigureAt(std::string_view text, std::size_t at, SpeechLanguage language) {
  Figure f;
  std::size_t i = at;
  if (text[i] == '-') {
    f.negative = true;
    ++i;
  }
  std::string whole(DigitsAt(text, i));
  if (whole.empty()) return std::nullopt;
  i += whole.size();
  // Thousands are grouped with commas in English and spaces in Swedish; a group is exactly three
  // digits.
  const char groupMark = language == SpeechLanguage::English ? ',' : ' ';
  // In English "1,234,567" collects "1234567". In "1,50" the run after the comma has two digits,
  // so the comma is left for the decimal test below.
  while (i < text.size() && text[i] == groupMark && DigitsAt(text, i + 1).size() == 3) {
    whole += text.substr(i + 1, 3);
    i += 4;
  }
  // The mark must have a digit behind it, so the full stop in "Add 5." stays in the text as
  // punctuation.
  if (i + 1 < text.size() && (text[i] == '.' || text[i] == ',') && IsDigit(text[i + 1])) {
    f.fraction = std::string(DigitsAt(text, i + 1));
    i += 1 + f.fraction.size();
  }
  // Fifteen digits always fit a long long, so stoll cannot overflow here, and the count in front
  // of the largest scale stays below 1000.
  if (whole.size() > 15 || f.fraction.size() > 6) return std::nullopt;
  f.whole = std::stoll(whole);
  // Covers the minus, group marks and decimal mark too, so the caller can skip the whole figure.
  f.length = i - at;
  return f;
}

std::string FigureWords(const Figure& f, SpeechLanguage language) {
  const bool english = language == SpeechLanguage::English;
  std::string words = SpeechText::NumberWords(f.whole, language);
  if (f.negative) words = "minus " + words;
  if (f.fraction.empty()) return words;
  words += english ? " point" : " komma";
  // Swedish reads a short decimal part as a number ("komma tjugofem"); English, and a part with
  // a leading zero, digit by digit.
  if (!english && f.fraction.size() <= 2 && f.fraction[0] != '0') {
    // "2,25" becomes "två komma tjugofem", while "2,05" goes to the loop below and becomes "två
    // komma noll fem".
    return words + " " + SpeechText::NumberWords(std::stoll(f.fraction), language);
  }
  for (char digit : f.fraction) words += " " + SpeechText::NumberWords(digit - '0', language);
  return words;
}

// The unit right after a number (one space allowed between), and the characters it takes.
std::optional<std::pair<const Unit*, std::size_t>> UnitAt(std::string_view text, std::size_t at) {
  std::size_t i = at;
  if (i < text.size() && text[i] == ' ') ++i;
  for (const Unit& unit : kUnits) {
    if (text.substr(i, unit.symbol.size()) != unit.symbol) continue;
    const std::size_t end = i + unit.symbol.size();
    // The symbol must end there: in "5 grams" the "g" is followed by a letter, so it is no unit
    // and the word stays as written.
    if (end < text.size() && (IsLetter(text[end]) || IsDigit(text[end]))) continue;
    return std::make_pair(&unit, end - at);
  }
  return std::nullopt;
}

// Rich text without its tags, line breaks and runs of blanks as single spaces, trimmed.
std::string Flatten(std::string_view shown) {
  const std::string plain = RichText::Plain(shown);
  std::string out;
  out.reserve(plain.size());
  for (char c : plain) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (blank) {
      // Blanks at the start are dropped because out is still empty; later runs add one space at
      // most.
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string SpeechText::NumberWords(long long value, SpeechLanguage language) {
  if (value < 0) return "minus " + NumberWords(-value, language);
  return language == SpeechLanguage::English ? English(value) : Swedish(value);
}

// For example, Swedish "1,5 kg mjöl": the figure covers three characters and gives "ett komma
// fem", the unit takes " kg" and gives "kilo", and the rest is copied, which makes "ett komma fem
// kilo mjöl".
std::string SpeechText::ForSpeaking(std::string_view shown, SpeechLanguage language) {
  const std::string flat = Flatten(shown);
  const std::string_view text = flat;
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Looks at the source text, not at out, so a hyphen after a number is no minus: "5-10 min"
    // becomes "five-ten minutes".
    const bool afterWord = i > 0 && (IsLetter(text[i - 1]) || IsDigit(text[i - 1]));
    const bool starts = IsDigit(c) || (c == '-' && i + 1 < text.size() && IsDigit(text[i + 1]));
    // Digits inside a word ("B12", "x2") are the word's, not a number to read out.
    if (!starts || afterWord) {
      out += c;
      ++i;
      continue;
    }
    const std::optional<Figure> figure = FigureAt(text, i, language);
    if (!figure) {
      // FigureAt gives nothing here only for a number that is too long, as starts has made sure of
      // a digit. The digits are copied as they stand, and i moves on by at least one.
      const std::string_view digits = DigitsAt(text, c == '-' ? i + 1 : i);
      const std::size_t length = digits.size() + (c == '-' ? 1 : 0);
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    out += FigureWords(*figure, language);
    i += figure->length;
    if (const auto unit = UnitAt(text, i)) {
      // Only a plain 1 takes the singular; 1.5, -1 and 0 take the plural form.
      const bool one = figure->whole == 1 && figure->fraction.empty() && !figure->negative;
      const Unit& u = *unit->first;
      const bool english = language == SpeechLanguage::English;
      out += " ";
      out += english ? (one ? u.englishOne : u.englishMany) : (one ? u.swedishOne : u.swedishMany);
      // The unit's length includes the space before it, if there was one; the space added above
      // stands in for it, so "5%" and "5 %" read alike.
      i += unit->second;
    }
  }
  return out;
}

std::vector<std::string> SpeechText::Sentences(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // Cuts from start to end, trims the piece and drops it if nothing is left, then moves start on
  // so that pieces never overlap.
  auto take = [&](std::size_t end) {
    std::string_view piece = text.substr(start, end - start);
    while (!piece.empty() && blank(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && blank(piece.back())) piece.remove_suffix(1);
    if (!piece.empty()) pieces.emplace_back(piece);
    start = end;
  };
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const char c = text[i];
    // The blank after the mark is required, so "2.5" is not split and "Wait... what?" is cut only
    // after the last dot.
    if ((c == '.' || c == '!' || c == '?') && blank(text[i + 1])) take(i + 1);
  }
  // The loop stops before the last character, so the final sentence is taken here, with or without
  // an end mark; empty text gives no pieces.
  take(text.size());
  return pieces;
}

}  // namespace engine
