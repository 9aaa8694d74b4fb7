/*
 * Checks the conversion between numbers and text in both directions. Tables pin exact results for
 * chosen values, while wide sweeps compare the formatter with std::to_chars and the parser with
 * std::from_chars. A last sweep joins the two halves: it formats floats, parses the texts and
 * compares the bits. The sweeps count their differences but print only the first ten, so a broad
 * failure stays readable. Their random generators have fixed seeds, so each run sees the same
 * values.
 */
#include "engine/io/FloatText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// The type must stay as passed: 0.1f gives "0.1" as a float, but widened to double it would need
// "0.10000000149011612".
template <class T>
std::string Shortest(T value) {
  std::string text;
  FloatText::AppendShortest(text, value);
  return text;
}

// The texts the logs and the game state have always held for these values.
TEST(FloatText, ShortestTextOfFloats) {
  const float inf = std::numeric_limits<float>::infinity();
  // The digits are the fewest that still identify the float: 0.1f needs one, a third needs eight.
  // The shorter of the fixed and scientific forms is then taken, so 1e7f becomes "1e+07" (5
  // characters against 8), while 12345678 stays fixed (8 against 13).
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1e-7f, "1e-07"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.33333334"},
      {2.0f / 3.0f * 100.0f, "66.66667"},
      {0.6f * 100.0f, "60.000004"},
      {-12.5f, "-12.5"},
      {100.0f, "100"},
      {0.001f, "0.001"},
      {1e-4f, "1e-04"},  // scientific is one character shorter than 0.0001
      {1e7f, "1e+07"},
      {12345678.0f, "12345678"},
      {123456792.0f, "123456792"},  // fixed integers are exact, not 123456790
      {FLT_MAX, "3.4028235e+38"},
      {FLT_MIN, "1.1754944e-38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {inf, "inf"},
      {-inf, "-inf"},
      {std::numeric_limits<float>::quiet_NaN(), "nan"},
      {-std::numeric_limits<float>::quiet_NaN(), "-nan"},
  };
  // Comparing texts checks the signs of zero and NaN, which comparing numbers could not.
  for (const auto& c : cases) EXPECT_EQ(Shortest(c.value), c.text) << c.text;
}

TEST(FloatText, ShortestTextOfDoubles) {
  // 2 to the power of 70 is the tie: its fixed text and "1.1805916207174113e+21" both have 22
  // characters.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {std::ldexp(1.0, 70), "1180591620717411303424"},  // a tie goes to fixed, written exactly
      {1e22, "1e+22"},
      {1e100, "1e+100"},
      {DBL_MAX, "1.7976931348623157e+308"},
      {5e-324, "5e-324"},
      {-2.5e-300, "-2.5e-300"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shortest(c.value), c.text) << c.text;
}

// The native library's own std::to_chars is the reference the texts were made with: the formatter
// must agree with it byte for byte, over a spread of every float's bit patterns (each exponent,
// subnormals and both signs) and over random doubles.
TEST(FloatText, AgreesWithTheStandardLibraryOverManyValues) {
  // The buffer has ample room: even the fixed text of the smallest subnormal float takes only 47
  // characters.
  char reference[512];
  std::string text;
  int differences = 0;
  // The caller fills text first; format then writes the reference into the buffer and returns its
  // end. The counter stands after the &&, so it goes up only when the texts differ, and it keeps
  // counting after the printing has stopped.
  const auto compare = [&](auto value, auto format, const char* what) {
    const auto result = format(value);
    if (text != std::string_view(reference, static_cast<std::size_t>(result - reference)) && differences++ < 10) {
      ADD_FAILURE() << what << ": " << text << " vs " << std::string_view(reference, result - reference);
    }
  };
  // The counter has 64 bits because a 32-bit one would wrap round and never pass the end value.
  // The step gives about 261,700 patterns, some 511 for each exponent and sign, with infinities
  // and NaNs among those reached through the top exponent.
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 16411) {
    const auto pattern = static_cast<std::uint32_t>(bits);
    float value;
    // Copying the bytes turns the bit pattern into a float without breaking the aliasing rules.
    std::memcpy(&value, &pattern, sizeof value);
    text.clear();
    FloatText::AppendShortest(text, value);
    compare(
        value, [&](float v) { return std::to_chars(reference, reference + sizeof reference, v).ptr; }, "shortest");
    text.clear();
    FloatText::AppendShortestFixed(text, value);
    compare(
        value,
        [&](float v) {
          return std::to_chars(reference, reference + sizeof reference, v, std::chars_format::fixed).ptr;
        },
        "fixed");
    text.clear();
    FloatText::AppendGeneral(text, value, 7);
    compare(
        value,
        [&](float v) {
          return std::to_chars(reference, reference + sizeof reference, v, std::chars_format::general, 7).ptr;
        },
        "general");
  }
  std::mt19937_64 random(20261224);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t pattern = random();
    double value;
    std::memcpy(&value, &pattern, sizeof value);
    text.clear();
    FloatText::AppendShortest(text, value);
    compare(
        value, [&](double v) { return std::to_chars(reference, reference + sizeof reference, v).ptr; }, "double");
  }
  EXPECT_EQ(differences, 0);
}

TEST(FloatText, FixedAndGeneralForms) {
  // The general form keeps seven significant digits and drops trailing zeros, so 60.000004 becomes
  // "60". It turns scientific when the exponent is below -4 or reaches the precision: 1234567 has
  // exponent 6 and stays, 1e7 has 7 and does not.
  const struct {
    float value;
    const char* fixed;
    const char* general7;
  } cases[] = {
      {60.0f, "60", "60"},
      {0.6f * 100.0f, "60.000004", "60"},
      {2.0f / 3.0f * 100.0f, "66.66667", "66.66667"},
      {1e-5f, "0.00001", "1e-05"},
      {1e7f, "10000000", "1e+07"},
      {1234567.0f, "1234567", "1234567"},
      {123456792.0f, "123456792", "1.234568e+08"},
      {-0.5f, "-0.5", "-0.5"},
  };
  for (const auto& c : cases) {
    std::string fixed, general;
    FloatText::AppendShortestFixed(fixed, c.value);
    FloatText::AppendGeneral(general, c.value, 7);
    EXPECT_EQ(fixed, c.fixed);
    EXPECT_EQ(general, c.general7) << c.fixed;
  }
}

TEST(FloatText, ParsesWholeDecimalTextsOnly) {
  // The limits follow from rounding. Half of the smallest subnormal is about 7.006e-46, so 8e-46
  // rounds up to it, while 7e-46 would become zero and is refused. At the top, 3.4028236e38 lies
  // more than halfway from FLT_MAX to the next power of two, so it is refused instead of being
  // read as infinity.
  const struct {
    const char* text;
    std::optional<float> value;
  } cases[] = {
      {"0.1", 0.1f},
      {"66.66667", 2.0f / 3.0f * 100.0f},
      {"-12.5", -12.5f},
      {".5", 0.5f},
      {"1.", 1.0f},
      {"00012", 12.0f},
      {"1e5", 1e5f},
      {"1E+5", 1e5f},
      {"3.4028235e38", FLT_MAX},
      {"1e-40", 1e-40f},                                         // subnormal, kept
      {"8e-46", std::numeric_limits<float>::denorm_min()},       // rounds up to the smallest
      {"0.10000000000000000555111512312578270211815834", 0.1f},  // long texts round to nearest
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1,5", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"e5", std::nullopt},
      {"0x1p3", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"3.4028236e38", std::nullopt},  // past the largest float
      {"1e-50", std::nullopt},         // a non-zero text that would read as zero
      {"7e-46", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<float> value = FloatText::ParseFloat(c.text);
    // An ASSERT, because the next line reads both values and may do so only when the two agree on
    // having one.
    ASSERT_EQ(value.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (value) EXPECT_EQ(*value, *c.value) << c.text;
  }
  const std::optional<float> minusZero = FloatText::ParseFloat("-0");
  ASSERT_TRUE(minusZero);
  // -0 equals 0, so the sign needs a check of its own.
  EXPECT_TRUE(*minusZero == 0 && std::signbit(*minusZero));
  EXPECT_EQ(FloatText::ParseDouble("1e300"), 1e300);
  EXPECT_EQ(FloatText::ParseDouble("0.1"), 0.1);
  EXPECT_FALSE(FloatText::ParseDouble("1e400"));
}

// Short plain decimals (the lookups, positions and times in the data files) read to the nearest
// value, as std::from_chars reads them: random digits with the point anywhere, and the integers
// that lie exactly halfway between two floats, which round to the even one.
TEST(FloatText, PlainDecimalsReadToTheNearestValue) {
  std::mt19937_64 random(19);
  // 16777217 lies halfway between 16777216 and 16777218 and goes down to the first; 16777219 goes
  // up to 16777220. In both cases the neighbour with the even significand wins.
  std::vector<std::string> texts = {"16777217",      "16777219",    "33554434",        "-16777217",
                                    "0.99609375",    "-0.08203125", "999999999999999", "0.000000000000000000001",
                                    "1234567.890123"};
  for (int i = 0; i < 20000; ++i) {
    // At most fifteen digits, so the digits read as one integer still fit a double exactly.
    std::string digits = std::to_string(random() % 1000000000000000u);
    // The point may fall in front of the first digit, giving texts such as ".123". A position at
    // the end means no point, and half of those texts get "0.000" in front to reach small values.
    const std::size_t point = random() % (digits.size() + 1);
    if (point < digits.size()) {
      digits.insert(point, ".");
    } else if (random() % 2 == 0) {
      digits.insert(0, "0.000");
    }
    if (random() % 2 == 0) digits.insert(0, "-");
    texts.push_back(digits);
  }
  int differences = 0;
  for (const std::string& text : texts) {
    float expectedFloat = 0;
    double expectedDouble = 0;
    std::from_chars(text.data(), text.data() + text.size(), expectedFloat);
    std::from_chars(text.data(), text.data() + text.size(), expectedDouble);
    const std::optional<float> f = FloatText::ParseFloat(text);
    const std::optional<double> d = FloatText::ParseDouble(text);
    // An empty optional is unequal to any number, so a refused text also counts as a difference.
    // It is printed as -1.
    if ((f != expectedFloat || d != expectedDouble) && differences++ < 10) {
      ADD_FAILURE() << text << " read as " << (f ? *f : -1.0f) << " / " << (d ? *d : -1.0);
    }
  }
  EXPECT_EQ(differences, 0);
}

// Every finite value's shortest text reads back to the same bits (subnormals included).
TEST(FloatText, ShortestTextReadsBackBitExact) {
  int differences = 0;
  // The loop stops below the pattern of infinity, so only finite magnitudes are made, about
  // 520,000 of them, each with both signs.
  for (std::uint64_t bits = 0; bits < 0x7F800000u; bits += 4099) {
    for (std::uint32_t sign : {0u, 0x80000000u}) {
      const auto pattern = static_cast<std::uint32_t>(bits) | sign;
      float value;
      std::memcpy(&value, &pattern, sizeof value);
      const std::optional<float> back = FloatText::ParseFloat(Shortest(value));
      // Comparing bytes tells -0 from 0, which == would treat as the same.
      if ((!back || std::memcmp(&*back, &value, sizeof value) != 0) && differences++ < 10) {
        ADD_FAILURE() << Shortest(value) << " does not read back";
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace engine
