#pragma once
// One line of an event log read back: the type tag before the line's first "{" and the record
// registered under that tag (PLATEFUL_LOG_RECORD), filled from the JSON object after it. The
// log player, the log checks and the research tools read lines through this one reader.

#include <memory>
#include <string>
#include <string_view>

#include "engine/io/Result.h"
#include "game/log/LogEventBase.h"

namespace plateful {

struct LogLine {
  std::string tag;
  std::shared_ptr<LogEventBase> record;

  // The record of `line` (without its line end), or why it is none: no "{", a tag no record
  // class declares, text after the JSON object or JSON that is not one, or a member whose value
  // does not fit its field (a torn or altered line).
  static engine::Result<LogLine> Parse(std::string_view line);
  // Whether a record class of this build declares `tag`.
  static bool KnowsTag(const std::string& tag);
};

}  // namespace plateful
