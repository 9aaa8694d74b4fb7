/*
 * Turns the command line into a ProgramOptions, or into a ProgramExit that says why the program
 * should not run, and prints how a run ended. ParseProgramOptions works in two passes: a loop
 * checks each argument by itself, then a series of checks refuses combinations that do not fit, so
 * the options may come in any order. The caller prints a ProgramExit with PrintProgramExit and
 * ends with its status. For an accepted autoplay or monkey run, GameSeed reads back the seed the
 * parser settled, and ReportAutoplayEnd turns the stopped player's state into an exit status.
 */
#include "app/ProgramOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/FloatText.h"
#include "game/autoplay/Autoplayer.h"
#include "game/core/GameControl.h"

namespace plateful {

namespace {

// Reads the whole of the text as one number of type T, or gives nullopt. The caller checks the
// range, since a value such as -3 is a valid int here.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  // Floats take their own parser; the integer types share the from_chars branch. The choice is
  // made at compile time, so only one branch is built for each T.
  if constexpr (std::is_same_v<T, float>) {
    return engine::FloatText::ParseFloat(text);
  } else {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The number must reach the end of the text: for "12x" from_chars stops at the x, ptr differs
    // from end and the text is refused. A value too large for T sets ec. For uint64_t a minus sign
    // is refused as well, as from_chars takes one for signed types only.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
  }
}

// The text carries no newline at its end, because PrintProgramExit adds one for every status but
// 0.
ProgramExit Usage(std::string text) { return ProgramExit{2, "plateful: " + std::move(text)}; }

}  // namespace

// Written by hand, apart from the parser: a new option or a changed default has to be entered here
// too. The text ends with its own newline, which PrintProgramExit relies on for status 0.
const char* ProgramHelpText() {
  return "Usage: plateful [options]\n"
         "  --help              show this text\n"
         "  --data-dir DIR      keep progress and logs in DIR instead of the per-user folder; without it\n"
         "                      --headless and --autoplay use a fresh temporary folder and print its path\n"
         "  --fullscreen        start in fullscreen\n"
         "  --headless          run offscreen, without a window (for servers and tools)\n"
         "  --frames N          with --headless: run N frames (default 1)\n"
         "  --screenshot FILE   with --headless: write frame N as a PNG to FILE\n"
         "  --autoplay GAME     the game plays GAME itself (a mini-game's class name, e.g. NameTheFood,\n"
         "                      or 'all': every game in menu order from a fresh data folder) and ends;\n"
         "                      one line per finished play on standard output; it marks its data folder\n"
         "                      (data/autoplay.json) and refuses a folder whose game state it did not make\n"
         "  --accuracy A        with --autoplay: the share of drops on the right zone (of sliders let go at\n"
         "                      a right value), 0..1 (default 0.8);\n"
         "                      an item missed twice goes right next, so every play ends\n"
         "  --seed S            with --autoplay or --monkey: seeds the game's shuffles and the player's choices\n"
         "  --upload            with --autoplay: after the plays, send the data from the settings panel\n"
         "                      (to the server of settings.json) and print the dialog's last text;\n"
         "                      the status is 1 unless the upload succeeded\n"
         "  --replay LOG        with --headless: replays the event log file LOG to its end (result panel\n"
         "                      included) and prints one line: records loaded, applied, taken by no\n"
         "                      handler, and the log's duration; --screenshot FILE writes the last frame;\n"
         "                      exit status 2 for a file that cannot be replayed\n"
         "  --speed N           with --replay: recorded milliseconds per real one (default 1; the player's\n"
         "                      result button plays at 100)\n"
         "  --verify-replay DIR with --headless: replays every event log below DIR (DIR/data/log/...) and\n"
         "                      compares the replayed end state with the recording (each item's last\n"
         "                      position, scale and presence, the bubble's text, the heart's face, the\n"
         "                      screen's last task); one line per log and a total; exit status 1 on any\n"
         "                      mismatch or unreadable log\n"
         "                      Replays read their folders only: the game state stays as it is, no event\n"
         "                      log is written, and with --data-dir the debug log goes to a fresh folder\n"
         "  --monkey EVENTS     random taps, drags, multi-taps, back keys and wheel turns through the input\n"
         "                      path over every screen, restarting the game when it quits, until EVENTS\n"
         "                      events are sent, with every game unlocked; then the logs are checked (exit 1\n"
         "                      on a problem). Marks and refuses folders as --autoplay does\n"
         "  --check-data DIR    check the logs, game state and leftovers of the data folder DIR (a run that\n"
         "                      may have been killed), print the figures and end; exit 1 on a problem\n"
         "  --reference REF     with --check-data: also count records lost against REF, the same run whole\n";
}

std::variant<ProgramOptions, ProgramExit> ParseProgramOptions(int argc, const char* const* argv, uint64_t clockSeed) {
  ProgramOptions o;
  // These stay outside the options until the loop is over. An empty optional means the argument
  // was not given, which a default value in the options could not show, and --seed may then stand
  // before the --autoplay it belongs to.
  std::optional<float> accuracy;
  std::optional<uint64_t> seed;
  std::optional<float> speed;
  bool upload = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option that needs a value but comes last matches none of its branches and ends as an
    // unknown option. Otherwise the next argument is taken as the value, even when it starts with
    // dashes.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      return ProgramExit{0, ProgramHelpText()};
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--data-dir" && hasValue) {
      o.dataDir = argv[++i];
    } else if (arg == "--frames" && hasValue) {
      const std::optional<int> n = ParseNumber<int>(argv[++i]);
      // The index has already moved on to the value, so argv[i] quotes what was typed after the
      // option.
      if (!n || *n < 1) return Usage(std::string("--frames needs a whole number of at least 1, not '") + argv[i] + "'");
      o.frames = *n;
    } else if (arg == "--screenshot" && hasValue) {
      o.screenshot = argv[++i];
    } else if (arg == "--autoplay" && hasValue) {
      // Starts from fresh defaults, so a repeated --autoplay keeps the last game named. Accuracy,
      // seed and upload are filled in after the loop.
      o.autoplay.emplace();
      o.autoplay->game = argv[++i];
    } else if (arg == "--replay" && hasValue) {
      o.replay = argv[++i];
    } else if (arg == "--verify-replay" && hasValue) {
      o.verifyReplay = argv[++i];
    } else if (arg == "--speed" && hasValue) {
      speed = ParseNumber<float>(argv[++i]);
      // Written as a negated range so that a NaN, for which every comparison is false, is refused
      // too.
      if (!speed || !(*speed > 0 && *speed <= 10000)) {
        return Usage(std::string("--speed needs a number above 0 (at most 10000), not '") + argv[i] + "'");
      }
    } else if (arg == "--monkey" && hasValue) {
      const std::optional<int64_t> n = ParseNumber<int64_t>(argv[++i]);
      if (!n || *n < 1)
        return Usage(std::string("--monkey needs a number of events of at least 1, not '") + argv[i] + "'");
      o.monkey.emplace();
      o.monkey->events = *n;
    } else if (arg == "--check-data" && hasValue) {
      o.checkData = argv[++i];
    } else if (arg == "--reference" && hasValue) {
      o.reference = argv[++i];
    } else if (arg == "--accuracy" && hasValue) {
      accuracy = ParseNumber<float>(argv[++i]);
      if (!accuracy || !(*accuracy >= 0 && *accuracy <= 1)) {
        return Usage(std::string("--accuracy needs a number from 0 to 1, not '") + argv[i] + "'");
      }
    } else if (arg == "--seed" && hasValue) {
      seed = ParseNumber<uint64_t>(argv[++i]);
      if (!seed) return Usage(std::string("--seed needs a whole number of at least 0, not '") + argv[i] + "'");
    } else if (arg == "--upload") {
      upload = true;
    } else {
      return Usage("unknown option '" + std::string(arg) + "' (try --help)");
    }
  }
  // There is no separate mark for a given --frames: any count other than the default 1 counts as
  // given, here and in the checks below.
  if (!o.headless && (!o.screenshot.empty() || o.frames != 1)) {
    return Usage("--frames and --screenshot need --headless");
  }
  if (o.reference && !o.checkData) return Usage("--reference needs --check-data");
  if (o.monkey && o.autoplay) return Usage("--monkey and --autoplay cannot run together");
  if (o.monkey && (o.replay || o.verifyReplay)) return Usage("--monkey does not go with --replay or --verify-replay");
  if (!o.autoplay && upload) return Usage("--upload needs --autoplay");
  // The monkey is settled and returned here, before the next check, which would refuse its --seed
  // for want of --autoplay.
  if (o.monkey) {
    if (accuracy) return Usage("--accuracy needs --autoplay");
    if (o.frames != 1) return Usage("--monkey runs until its events are sent; leave out --frames");
    // A seed of 0 that was given is kept, because value_or looks at presence and not at the value.
    // seedFromClock lets the program print a seed the user did not choose, so the run can be
    // repeated.
    o.monkey->seed = seed.value_or(clockSeed);
    o.seedFromClock = !seed;
    return o;
  }
  if (!o.autoplay && (accuracy || seed)) return Usage("--accuracy and --seed need --autoplay");
  if (o.replay || o.verifyReplay) {
    if (!o.headless) return Usage("--replay and --verify-replay need --headless");
    if (o.replay && o.verifyReplay) return Usage("give --replay or --verify-replay, not both");
    if (o.autoplay) return Usage("--autoplay does not go with --replay or --verify-replay");
    if (o.frames != 1) return Usage("a replay runs until the log ends; leave out --frames");
    if (o.verifyReplay && !o.screenshot.empty()) return Usage("--screenshot goes with --replay, not --verify-replay");
  }
  if (speed && !o.replay) return Usage("--speed needs --replay");
  if (speed) o.speed = *speed;
  if (o.autoplay) {
    if (o.frames != 1) return Usage("--autoplay runs until the play ends; leave out --frames");
    // The name is checked against the game's own list, so a misspelt one ends here with the known
    // names and no data folder is touched.
    const std::vector<std::string> games = GameControl::orderedMiniGameTypeNames();
    if (o.autoplay->game != AutoplayOptions::kAll &&
        std::find(games.begin(), games.end(), o.autoplay->game) == games.end()) {
      std::string known;
      for (const std::string& g : games) known += " " + g;
      return Usage("--autoplay knows no game '" + o.autoplay->game + "'; the games are" + known + ", or all");
    }
    // Without --accuracy the default in AutoplayOptions stands.
    if (accuracy) o.autoplay->accuracy = *accuracy;
    o.autoplay->upload = upload;
    o.autoplay->seed = seed.value_or(clockSeed);
    o.seedFromClock = !seed;
  }
  return o;
}

// The parser refuses autoplay and monkey together, so at most one of the two branches can apply to
// its result.
std::optional<uint64_t> GameSeed(const ProgramOptions& options) {
  if (options.autoplay) return options.autoplay->seed;
  if (options.monkey) return options.monkey->seed;
  return std::nullopt;
}

int PrintProgramExit(const ProgramExit& exit) {
  std::fputs(exit.text.c_str(), exit.status == 0 ? stdout : stderr);
  if (exit.status != 0) std::fputc('\n', stderr);
  return exit.status;
}

// Call it once the frame loop has stopped, as it judges the state the player was left in.
int ReportAutoplayEnd(const Autoplayer& player) {
  if (player.state() == Autoplayer::State::Failed) {
    std::fprintf(stderr, "plateful: autoplay: %s\n", player.message().c_str());
    return 1;
  }
  // The loops stop either when the player leaves Running or when a quit is requested, so a player
  // still in Running means the game quit first.
  if (player.state() == Autoplayer::State::Running) {
    std::fprintf(stderr, "plateful: autoplay: the game quit before the play ended\n");
    return 1;
  }
  // A player that finished may still have something to say; that alone does not change the status.
  if (!player.message().empty()) std::fprintf(stderr, "plateful: autoplay: %s\n", player.message().c_str());
  if (player.options().upload) {
    // The dialog's last text is printed before success is checked, so a failed upload shows it
    // too.
    std::printf("%s\n", player.uploadText().c_str());
    std::fflush(stdout);
    if (!player.uploadSucceeded()) {
      std::fprintf(stderr, "plateful: autoplay: the upload did not succeed\n");
      return 1;
    }
  }
  return 0;
}

}  // namespace plateful
