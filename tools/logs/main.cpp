// plateful-logs: a study's data as a researcher reads it.
//   plateful-logs validate PATH...         one line per problem ("<file>: line N: why"), exit 1 if any
//   plateful-logs export PATH... --out DIR records.csv, plays.csv, tasks.csv, answers.csv, players.csv
//   plateful-logs summary PATH...          a short table per player
// A PATH is a data folder, an upload archive, the collector's storage folder, or a folder of these.

#include <iostream>
#include <string>
#include <vector>

#include "tools/logs/LogScanner.h"
#include "tools/logs/StudyExport.h"
#include "tools/logs/StudyReader.h"

namespace {

constexpr const char* kUsage =
    "Usage: plateful-logs validate PATH...\n"
    "       plateful-logs export PATH... --out DIR\n"
    "       plateful-logs summary PATH...\n"
    "A PATH is a data folder, an upload archive (.zip), plateful-collector's storage folder,\n"
    "or a folder holding any of these.\n";

// Returns 1 when the count is above zero, else 0. The count joins paths that could not be read
// with what Scan returns for each log: one unreadable path and a log for which it returns 2 make
// 3. Problem lines go to stdout and the totals to stderr, so redirected output holds only
// problems.
int Validate(const std::vector<std::string>& paths) {
  int problems = 0;
  int logs = 0;
  auto readProblem = [&problems](const std::string& why) {
    ++problems;
    std::cout << why << "\n";
  };
  plateful::logs::StudyReader::ForEachPlayer(
      paths,
      [&](const plateful::logs::PlayerData& player) {
        for (const plateful::logs::PlayerLog& log : player.logs) {
          ++logs;
          // The source is released at the end of each turn of the loop, so only one log is held
          // open here at a time.
          std::unique_ptr<plateful::logs::LineSource> lines = log.open();
          // The count comes from the return value; the message callback only prints, as counting
          // there too would add to the same total twice.
          problems += plateful::logs::LogScanner::Scan(
              *lines, [](const plateful::logs::ScannedRecord&) {},
              [&log](const std::string& why, bool) { std::cout << log.shown << ": " << why << "\n"; });
        }
      },
      readProblem);
  std::cerr << "plateful-logs: " << logs << " logs, " << problems << " problems\n";
  return problems > 0 ? 1 : 0;
}

// Serves both export and summary: an empty outDir selects the summary table on stdout.
int Export(const std::vector<std::string>& paths, const std::string& outDir) {
  plateful::logs::StudyExport exporter(outDir);
  std::string error;
  // Opened before any path is read, so a failure here ends the run without a pass over the data.
  if (!exporter.Open(error)) {
    std::cerr << "plateful-logs: " << error << "\n";
    return 1;
  }
  int unreadable = 0;
  plateful::logs::StudyReader::ForEachPlayer(
      paths, [&exporter](const plateful::logs::PlayerData& player) { exporter.AddPlayer(player); },
      [&unreadable](const std::string& why) {
        // An unreadable path doesn't stop the pass; the other players are still handled, but the
        // exit code becomes 1.
        ++unreadable;
        std::cerr << "plateful-logs: " << why << "\n";
      });
  if (!exporter.Finish(error)) {
    std::cerr << "plateful-logs: " << error << "\n";
    return 1;
  }
  if (!outDir.empty()) {
    std::cerr << "plateful-logs: " << exporter.players().size() << " players exported to " << outDir << "\n";
  } else {
    plateful::logs::StudyExport::WriteSummary(std::cout, exporter.players());
  }
  return unreadable > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::cout << kUsage;
    return args.empty() ? 2 : 0;
  }
  const std::string& command = args[0];
  std::vector<std::string> paths;
  std::string outDir;
  for (std::size_t i = 1; i < args.size(); ++i) {
    // Takes the next argument whatever it looks like, and a repeated --out replaces the earlier
    // one. As the last argument it has no value and falls through to the unknown option error.
    if (args[i] == "--out" && i + 1 < args.size()) {
      outDir = args[++i];
    } else if (args[i].rfind("--", 0) == 0) {
      std::cerr << "plateful-logs: unknown option " << args[i] << "\n" << kUsage;
      return 2;
    } else {
      paths.push_back(args[i]);
    }
  }
  // True when exactly one side holds: export without --out, or another command with it. Export()
  // relies on this to tell summary by its empty outDir.
  if (paths.empty() || (command == "export") != !outDir.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  if (command == "validate") return Validate(paths);
  if (command == "export" || command == "summary") return Export(paths, outDir);
  std::cerr << "plateful-logs: unknown command " << command << "\n" << kUsage;
  return 2;
}
