// The program's command line: what each combination runs, and the refusals with their texts.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "app/ProgramOptions.h"

namespace plateful::testing {
namespace {

constexpr uint64_t kClockSeed = 424242;

// Puts a program name in front of the arguments, as in a real argv, and passes the fixed clock
// seed. The result holds either options to run with or the status and text to exit with.
std::variant<ProgramOptions, ProgramExit> Parse(std::initializer_list<const char*> args) {
  std::vector<const char*> argv{"plateful"};
  argv.insert(argv.end(), args);
  return ParseProgramOptions(static_cast<int>(argv.size()), argv.data(), kClockSeed);
}

TEST(ProgramOptionsTest, WhatTheOptionsRun) {
  const auto window = Parse({});
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(window));
  EXPECT_FALSE(std::get<ProgramOptions>(window).headless);
  EXPECT_FALSE(std::get<ProgramOptions>(window).dataDir);

  const auto shot = Parse({"--headless", "--frames", "90", "--screenshot", "a.png", "--data-dir", "d"});
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(shot));
  const ProgramOptions& s = std::get<ProgramOptions>(shot);
  EXPECT_TRUE(s.headless);
  EXPECT_EQ(s.frames, 90);
  EXPECT_EQ(s.screenshot, "a.png");
  EXPECT_EQ(s.dataDir, std::filesystem::path("d"));
  EXPECT_FALSE(s.autoplay);

  // Without --seed the caller's seed is used, and seedFromClock records that. The accuracy 0.25 is
  // exact in binary, so comparing floats for equality is sound here.
  const auto played = Parse({"--headless", "--autoplay", "all", "--accuracy", "0.25"});
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(played));
  const ProgramOptions& p = std::get<ProgramOptions>(played);
  ASSERT_TRUE(p.autoplay);
  EXPECT_EQ(p.autoplay->game, "all");
  EXPECT_EQ(p.autoplay->accuracy, 0.25f);
  EXPECT_EQ(p.autoplay->seed, kClockSeed);
  EXPECT_TRUE(p.seedFromClock);

  // This is 2^64 - 1, the largest seed a uint64_t holds; parsing it through a signed or floating
  // type would change it.
  const auto seeded = Parse({"--autoplay", "FoodSorter", "--seed", "18446744073709551615"});
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(seeded));
  EXPECT_EQ(std::get<ProgramOptions>(seeded).autoplay->seed, 18446744073709551615ull);
  EXPECT_FALSE(std::get<ProgramOptions>(seeded).seedFromClock);

  const auto replay = Parse({"--headless", "--replay", "a.log", "--speed", "2.5", "--screenshot", "b.png"});
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(replay));
  EXPECT_EQ(std::get<ProgramOptions>(replay).replay, "a.log");
  EXPECT_EQ(std::get<ProgramOptions>(replay).speed, 2.5f);
  // Without --speed a replay runs at speed 1.
  EXPECT_EQ(std::get<ProgramOptions>(Parse({"--headless", "--replay", "a.log"})).speed, 1.0f);
  const auto verify = Parse({"--headless", "--verify-replay", "folder"});
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(verify));
  EXPECT_EQ(std::get<ProgramOptions>(verify).verifyReplay, "folder");
  EXPECT_FALSE(std::get<ProgramOptions>(verify).replay);
  // Looks back at the earlier run that had no --upload: uploading is off unless asked for.
  EXPECT_FALSE(std::get<ProgramOptions>(seeded).autoplay->upload);

  const auto uploaded = Parse({"--headless", "--autoplay", "NameTheFood", "--upload"});
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(uploaded));
  EXPECT_TRUE(std::get<ProgramOptions>(uploaded).autoplay->upload);

  // With --monkey, --seed sets the monkey's own seed and brings no autoplay options into being.
  const auto monkey = Parse({"--headless", "--monkey", "100000", "--seed", "5"});
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(monkey));
  const ProgramOptions& m = std::get<ProgramOptions>(monkey);
  ASSERT_TRUE(m.monkey);
  EXPECT_EQ(m.monkey->events, 100000);
  EXPECT_EQ(m.monkey->seed, 5u);
  EXPECT_FALSE(m.autoplay);
  EXPECT_EQ(std::get<ProgramOptions>(Parse({"--monkey", "7"})).monkey->seed, kClockSeed);

  const auto check = Parse({"--check-data", "d", "--reference", "r"});
  ASSERT_TRUE(std::holds_alternative<ProgramOptions>(check));
  EXPECT_EQ(std::get<ProgramOptions>(check).checkData, std::filesystem::path("d"));
  EXPECT_EQ(std::get<ProgramOptions>(check).reference, std::filesystem::path("r"));
}

// Runs a table of command lines that must end in a ProgramExit. A fragment of the text is
// compared, so the wording around it may change; fragments that quote a value also check that the
// user's input is repeated back.
TEST(ProgramOptionsTest, RefusalsSayWhy) {
  struct Case {
    // The arrays behind these lists live as long as the `cases` table, because aggregate
    // initialisation extends them. A Case copied to somewhere longer-lived would point at arrays
    // that are gone.
    std::initializer_list<const char*> args;
    int status;
    const char* says;
  };
  // Status 2 marks a refused command line, while --help leaves with 0 through the same type. The
  // nan row matters because comparisons with nan are false: a test for "below 0 or above 1" would
  // let it pass.
  const Case cases[] = {
      {{"--help"}, 0, "Usage: plateful"},
      {{"--bogus"}, 2, "unknown option '--bogus'"},
      {{"--data-dir"}, 2, "unknown option '--data-dir'"},  // its value is missing
      {{"--headless", "--frames", "0"}, 2, "at least 1, not '0'"},
      {{"--headless", "--frames", "12x"}, 2, "not '12x'"},
      {{"--screenshot", "a.png"}, 2, "need --headless"},
      {{"--seed", "3"}, 2, "need --autoplay"},
      {{"--headless", "--upload"}, 2, "--upload needs --autoplay"},
      {{"--autoplay", "all", "--accuracy", "1.5"}, 2, "from 0 to 1, not '1.5'"},
      {{"--autoplay", "all", "--accuracy", "nan"}, 2, "from 0 to 1, not 'nan'"},
      {{"--autoplay", "all", "--seed", "-1"}, 2, "at least 0, not '-1'"},
      {{"--headless", "--autoplay", "all", "--frames", "5"}, 2, "leave out --frames"},
      {{"--autoplay", "Pizza"}, 2, "knows no game 'Pizza'; the games are NameTheFood FoodSorter"},
      {{"--replay", "a.log"}, 2, "need --headless"},
      {{"--headless", "--replay", "a.log", "--verify-replay", "d"}, 2, "not both"},
      {{"--headless", "--replay", "a.log", "--autoplay", "all"}, 2, "does not go with"},
      {{"--headless", "--replay", "a.log", "--frames", "3"}, 2, "leave out --frames"},
      {{"--headless", "--verify-replay", "d", "--screenshot", "a.png"}, 2, "goes with --replay"},
      {{"--headless", "--verify-replay", "d", "--speed", "2"}, 2, "--speed needs --replay"},
      {{"--headless", "--replay", "a.log", "--speed", "0"}, 2, "above 0"},
      {{"--headless", "--replay", "a.log", "--speed", "fast"}, 2, "not 'fast'"},

      {{"--monkey", "0"}, 2, "at least 1, not '0'"},
      {{"--monkey", "10", "--autoplay", "all"}, 2, "cannot run together"},
      {{"--monkey", "10", "--accuracy", "0.5"}, 2, "--accuracy needs --autoplay"},
      {{"--reference", "r"}, 2, "--reference needs --check-data"},
  };
  for (const Case& c : cases) {
    const auto parsed = Parse(c.args);
    // The first argument names the failing row, so a row needs at least one argument for this
    // dereference to be valid.
    ASSERT_TRUE(std::holds_alternative<ProgramExit>(parsed)) << *c.args.begin();
    const ProgramExit& exit = std::get<ProgramExit>(parsed);
    EXPECT_EQ(exit.status, c.status) << exit.text;
    EXPECT_NE(exit.text.find(c.says), std::string::npos) << exit.text;
  }
}

}  // namespace
}  // namespace plateful::testing
