#pragma once
// The command line of the program: what to run (the window, offscreen frames, autoplay, replays)
// and
// where. Parsing only reads the arguments; nothing is set up or written.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "game/autoplay/AutoplayOptions.h"
#include "game/autoplay/MonkeyOptions.h"

namespace plateful {

class Autoplayer;

struct ProgramOptions {
  bool headless = false;
  bool fullscreen = false;
  int frames = 1;  // with headless and without autoplay
  std::string screenshot;
  std::optional<std::filesystem::path> dataDir;
  std::optional<AutoplayOptions> autoplay;
  // --replay LOG: replays one log file to its end; --speed N its pace (recorded milliseconds per
  // real one).
  std::optional<std::string> replay;
  float speed = 1;
  // --verify-replay DATA_DIR: replays every log below the folder and checks the end states.
  std::optional<std::string> verifyReplay;
  std::optional<MonkeyOptions> monkey;
  // --check-data DIR [--reference REF]: check what a run left in DIR, print the figures, end.
  std::optional<std::filesystem::path> checkData;
  std::optional<std::filesystem::path> reference;
  // The autoplay seed was taken from the clock rather than given (the program says which).
  bool seedFromClock = false;
};

// Why the arguments cannot run: the text for standard error and the exit status (0 for --help,
// whose text goes to standard output, 2 for a usage error).
struct ProgramExit {
  int status = 2;
  std::string text;
};

// Prints an exit's text where it belongs (--help's to standard output, a usage error's to
// standard error) and gives its exit status.
int PrintProgramExit(const ProgramExit& exit);

// How an autoplay run ended, told on standard error (and an upload's text on standard output),
// and its exit status: 0 when every play ended and any upload reached the server.
int ReportAutoplayEnd(const Autoplayer& player);

// The options, or why not. `clockSeed` seeds an autoplay given no --seed.
std::variant<ProgramOptions, ProgramExit> ParseProgramOptions(int argc, const char* const* argv, uint64_t clockSeed);

// The seed of the game's shared random source for an autoplay or monkey run; none otherwise.
// It is set before the scene is built: templates made with the scene already deal (the
// activity cards), so a later seed would leave that deal to the clock.
std::optional<uint64_t> GameSeed(const ProgramOptions& options);

// The text of --help.
const char* ProgramHelpText();

}  // namespace plateful
