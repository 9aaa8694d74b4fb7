#pragma once
// The rules every event log keeps, checked line by line for the game's log check and the research
// tools alike: the header "logver:2" on line 1; every later line a well-formed, known type tag
// and its JSON; `time` and `frameIdx` never going back; the screen closed once (a mini-game's
// close writes "close" twice in one frame, its own then the screen's, with the mascot's reset
// between them) and nothing after it; a torn last line (no line end) only where a kill may have
// cut the file. Reading a record's members is the caller's: the game reads them into its record
// classes, the tools check them against the build's declarations.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/log/LogLineFormat.h"

namespace plateful {

class LogRules {
 public:
  struct Options {
    // A last line without a line end is allowed (and not counted as a record).
    bool allowTornLastLine = false;
  };
  // `line` counts from 1. `leftOut` when the line's record is not handed on (the order and
  // close rules report records that were).
  using ProblemCallback = std::function<void(int line, const std::string& why, bool leftOut)>;
  using TagCheck = std::function<bool(std::string_view tag)>;

  LogRules(Options options, TagCheck knowsTag, ProblemCallback problem);

  // The file's next line (without its line end) and whether a line end closed it. Gives the
  // line's tag and JSON when it is a record for the caller to read, none otherwise (the header,
  // a torn last line, or a line that broke a rule and was reported).
  std::optional<LogLineFormat> Line(std::string_view line, bool ended);
  // The caller could not read the record of the last line given: why.
  void Reject(const std::string& why);
  // The caller read the record of the last line given: its order and its close are checked.
  void Accept(std::string_view tag, int64_t time, int64_t frameIdx, std::string_view eventName);
  // After the last line: an empty file, a log that goes on after its screen's close.
  void Finish();

  // A torn last line was met: no line comes after it.
  bool done() const { return done_; }
  // The number of the last line given.
  int line() const { return line_; }
  bool tornLastLine() const { return tornLastLine_; }
  int problems() const { return problems_; }
  // Records accepted, the header not counted.
  int records() const { return records_; }
  // The screen's "close" records accepted.
  int closes() const { return closes_; }

 private:
  void Report(int line, const std::string& why, bool leftOut);

  Options options_;
  TagCheck knowsTag_;
  ProblemCallback problem_;
  int line_ = 0;
  int problems_ = 0;
  int records_ = 0;
  int closes_ = 0;
  bool done_ = false;
  bool tornLastLine_ = false;
  std::optional<int64_t> lastTime_;
  std::optional<int64_t> lastFrame_;
  std::optional<int64_t> closeFrame_;
  int firstCloseLine_ = 0;
  int lastRecordLine_ = 0;
  bool lastRecordIsClose_ = false;
};

}  // namespace plateful
