#pragma once
// Checks event log files as the research tools will read them: the header "logver:2" on line
// 1, every later line a record of a known tag whose JSON fits it, time and frame never going
// back, the screen closed at most once (one "close", or the two of a mini-game's close, in one
// frame). A file cut by a kill may end in a torn line (one
// without its line end) when the options allow it; a torn line anywhere else never passes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plateful {

class LogCheck {
 public:
  struct Options {
    // A last line without a line end is allowed (and not counted as a record).
    bool allowTornLastLine = false;
  };

  struct Report {
    std::string file;
    int records = 0;  // whole records, the header not counted
    int closes = 0;   // "close" records of the screen (a mini-game's close writes two)
    bool tornLastLine = false;
    std::vector<std::string> problems;  // "<file>:<line>: <what>"
    bool ok() const { return problems.empty(); }
  };

  static Report CheckText(std::string_view text, std::string name, Options options);
  static Report CheckFile(const std::filesystem::path& file, Options options);
  // Every "*.log" in the screen folders below `logFolder` ("<data>/log"), sorted by path.
  static std::vector<Report> CheckFolder(const std::filesystem::path& logFolder, Options options);
};

}  // namespace plateful
