/*
 * Checks an event log as a state machine that its caller drives. Each line goes to Line, and a
 * record handed back is answered with Accept or Reject before the next line is given, because both
 * take the line number from line_. Accept keeps the time, frame and close state that the next
 * Accept and the final Finish compare against. Every broken rule passes through Report, so
 * problems_ and the callback stay in step.
 */
#include "game/log/LogRules.h"

#include <utility>

namespace plateful {

namespace {

constexpr std::string_view kScreenTag = "ScreenBase+LogEvent";
constexpr std::string_view kCloseEvent = "close";
constexpr int kMaxClosesOfOneClose = 2;
// How much of a wrong first line a message quotes.
constexpr std::size_t kQuotedLength = 40;

}  // namespace

LogRules::LogRules(Options options, TagCheck knowsTag, ProblemCallback problem)
    : options_(options), knowsTag_(std::move(knowsTag)), problem_(std::move(problem)) {}

void LogRules::Report(int line, const std::string& why, bool leftOut) {
  ++problems_;
  problem_(line, why, leftOut);
}

std::optional<LogLineFormat> LogRules::Line(std::string_view line, bool ended) {
  if (done_) return std::nullopt;
  ++line_;
  if (!ended) {
    // Nothing can follow a line without a line end, so every later call returns none and line_
    // stays at this number.
    done_ = true;
    if (options_.allowTornLastLine) {
      tornLastLine_ = true;
    } else {
      Report(line_, "torn last line (no line end): a kill cut the file while it was written", true);
    }
    return std::nullopt;
  }
  if (line_ == 1) {
    const std::string quoted(line.substr(0, kQuotedLength));
    if (line.rfind("logver:", 0) == 0 && line != LogLineFormat::kHeader) {
      Report(1, "the header is \"" + quoted + "\", not \"logver:2\"", true);
    } else if (line != LogLineFormat::kHeader) {
      Report(1, "no header \"logver:2\" (the first line is \"" + quoted + "\")", true);
    }
    return std::nullopt;
  }
  const std::optional<LogLineFormat> split = LogLineFormat::Split(line);
  if (!split) {
    Report(line_, line.empty() ? "empty line" : "no '{' in the line (no record)", true);
    return std::nullopt;
  }
  const std::string tag(split->tag);
  if (!LogLineFormat::IsWellFormedTag(tag)) {
    Report(line_, "malformed type tag \"" + tag + "\"", true);
    return std::nullopt;
  }
  if (!knowsTag_(tag)) {
    Report(line_, "unknown type tag \"" + tag + "\"", true);
    return std::nullopt;
  }
  return split;
}

void LogRules::Reject(const std::string& why) { Report(line_, why, true); }

void LogRules::Accept(std::string_view tag, int64_t time, int64_t frameIdx, std::string_view eventName) {
  ++records_;
  // Equal values pass. The stored value moves even after a report, so times 10, 5, 7 give one
  // problem: 7 is compared with 5.
  if (lastTime_ && time < *lastTime_) {
    Report(line_, "time goes back: " + std::to_string(time) + " after " + std::to_string(*lastTime_), false);
  }
  if (lastFrame_ && frameIdx < *lastFrame_) {
    Report(line_, "frameIdx goes back: " + std::to_string(frameIdx) + " after " + std::to_string(*lastFrame_), false);
  }
  lastTime_ = time;
  lastFrame_ = frameIdx;
  lastRecordLine_ = line_;
  lastRecordIsClose_ = tag == kScreenTag && eventName == kCloseEvent;
  if (!lastRecordIsClose_) return;
  ++closes_;
  // Two closes in frame 50 pass. A third in frame 50 is reported by its count (3 > 2), a second in
  // frame 51 by its frame.
  if (closeFrame_ && (*closeFrame_ != frameIdx || closes_ > kMaxClosesOfOneClose)) {
    Report(line_, "a second \"close\"", false);
  }
  if (!closeFrame_) firstCloseLine_ = line_;
  closeFrame_ = frameIdx;
}

void LogRules::Finish() {
  if (line_ == 0) Report(1, "empty file (no \"logver:2\" header)", true);
  // Between a mini-game's two closes the mascot is reset: what matters is that the log ends with one.
  if (firstCloseLine_ > 0 && !lastRecordIsClose_) {
    Report(lastRecordLine_,
           "the log goes on after the screen's \"close\" (line " + std::to_string(firstCloseLine_) +
               "): a closed screen's log ends with \"close\"",
           false);
  }
}

}  // namespace plateful
