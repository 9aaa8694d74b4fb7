#include "game/log/LogReader.h"

#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/SerializableRegistry.h"
#include "game/log/LogLine.h"
#include "game/screens/ScreenBase.h"

namespace plateful {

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
    const std::optional<LogLine> split = LogLine::Split(line);
    const std::string tag(split ? split->tag : std::string_view(line));
    std::unique_ptr<engine::Serializable> record;
    std::string problem;
    if (!split) {
      problem = "no '{' in \"" + line + "\"";
    } else if (!(record = engine::SerializableRegistry::Create(tag))) {
      if (LogLine::IsWellFormedTag(tag) && !last) {
        engine::Debug::Log("LogReader: " + source + " line " + std::to_string(i + 1) + ": no record type \"" + tag +
                           "\" in this build (a log of a newer build?); the line is skipped");
        ++contents.unknownTagLines;
        continue;
      }
      problem = "no record type \"" + tag + "\"";
    } else if (const engine::JsonReadResult read = engine::Json::Read(split->json, *record); !read) {
      problem = "unreadable " + tag + " record (" + read.error + ")";
    }
    if (!problem.empty()) {
      if (last) {
        // A kill while the file was written leaves a torn line at its end.
        engine::Debug::Log("LogReader: " + source + " ends in a torn line (" + problem + "); it is left out");
        contents.tornLastLine = true;
        break;
      }
      return fail(i, problem);
    }
    auto* event = dynamic_cast<LogEventBase*>(record.get());
    if (!event) continue;  // a record of the log that is not an event
    if (event->eventName == "result") contents.hasResult = true;
    if (dynamic_cast<const ScreenBase::LogEvent*>(event) && event->eventName == ScreenBase::evtClose) {
      contents.closed = true;
      break;
    }
    record.release();
    contents.events.emplace_back(event);
  }
  if (contents.events.empty()) {
    const std::string message = source + ": no record to replay";
    engine::Debug::LogError("LogReader: " + message);
    return engine::Result<Contents>::Error(message);
  }
  return contents;
}

}  // namespace plateful
