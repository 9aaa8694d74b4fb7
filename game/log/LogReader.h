#pragma once
// Reads one event log file back into typed records: the "logver:2" header is skipped, each
// further line is "<type tag>{json}" and becomes a record of the type registered under the tag,
// up to (not including) the screen's "close" record.
//
// Two kinds of lines do not fail the file:
//  - a torn last line (a kill cut the file while it was written): left out, the records before
//    it replay;
//  - a well-formed type tag that this build does not know (a log from a newer build): the line is
//    skipped and counted, so the records this build understands still replay.
// Any other line without "{", with a malformed tag, or with JSON that cannot be read, fails the
// whole file at that line. Every skip and failure is written to the debug log.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Result.h"
#include "game/log/LogEventBase.h"

namespace plateful {

class LogReader {
 public:
  struct Contents {
    // In file order; never empty in a successful read.
    std::vector<std::shared_ptr<LogEventBase>> events;
    // A record named "result" came before the end of reading.
    bool hasResult = false;
    // Reading stopped at the screen's "close" record.
    bool closed = false;
    // Lines skipped for a type tag this build does not know.
    int unknownTagLines = 0;
    // The last line was torn and left out.
    bool tornLastLine = false;
  };

  static engine::Result<Contents> Read(const std::string& file);
  // The same for a log's text (the lines of a file).
  static engine::Result<Contents> Parse(const std::vector<std::string>& lines, const std::string& source);

  // "Name+Name": letters, digits and underscores on both sides of one "+".
  static bool IsWellFormedTag(std::string_view tag);
};

}  // namespace plateful
