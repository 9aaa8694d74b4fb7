#include "game/log/LogReader.h"

#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "game/log/LogLine.h"
#include "game/log/LogLineFormat.h"
#include "game/screens/ScreenBase.h"

namespace plateful {

bool LogReader::IsWellFormedTag(std::string_view tag) { return LogLineFormat::IsWellFormedTag(tag); }

engine::Result<LogReader::Contents> LogReader::Read(const std::string& file) {
  engine::Result<std::vector<std::string>> lines = engine::Files::ReadLines(file);
  if (!lines) {
    const std::string& message = lines.message();
    engine::Debug::LogError("LogReader: " + message);
    return engine::Result<Contents>::Error(message);
  }
  return Parse(lines.value(), file);
}

engine::Result<LogReader::Contents> LogReader::Parse(const std::vector<std::string>& lines, const std::string& source) {
  Contents contents;
  auto fail = [&source](std::size_t lineNo, const std::string& why) {
    const std::string message = source + " line " + std::to_string(lineNo + 1) + ": " + why;
    engine::Debug::LogError("LogReader: " + message);
    return engine::Result<Contents>::Error(message);
  };
  // Line 0 is the header.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const bool last = i + 1 == lines.size();
    if (line.empty() && last) break;  // the file's final newline
    // A tag this build does not know, well formed and not on a torn last line: a record of a newer
    // build, skipped; every other line goes through the one line reader.
    const std::size_t brace = line.find('{');
    const std::string tag = line.substr(0, brace);
    if (brace != std::string::npos && !LogLine::KnowsTag(tag) && IsWellFormedTag(tag) && !last) {
      engine::Debug::Log("LogReader: " + source + " line " + std::to_string(i + 1) + ": no record type \"" + tag +
                         "\" in this build (a log of a newer build?); the line is skipped");
      ++contents.unknownTagLines;
      continue;
    }
    engine::Result<LogLine> parsed = LogLine::Parse(line);
    const std::string problem = parsed ? std::string() : parsed.message();
    if (!problem.empty()) {
      if (last) {
        // A kill while the file was written leaves a torn line at its end.
        engine::Debug::Log("LogReader: " + source + " ends in a torn line (" + problem + "); it is left out");
        contents.tornLastLine = true;
        break;
      }
      return fail(i, problem);
    }
    std::shared_ptr<LogEventBase> event = parsed.value().record;
    if (event->eventName == "result") contents.hasResult = true;
    if (dynamic_cast<const ScreenBase::LogEvent*>(event.get()) && event->eventName == ScreenBase::evtClose) {
      contents.closed = true;
      break;
    }
    contents.events.push_back(std::move(event));
  }
  if (contents.events.empty()) {
    const std::string message = source + ": no record to replay";
    engine::Debug::LogError("LogReader: " + message);
    return engine::Result<Contents>::Error(message);
  }
  return contents;
}

}  // namespace plateful
