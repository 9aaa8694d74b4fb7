#pragma once
// Checks event log files as the research tools will read them, by the rules of every log
// (game/log/LogRules), each record read into the game's own record class.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/log/LogRules.h"

namespace plateful {

class LogCheck {
 public:
  using Options = LogRules::Options;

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
