/*
 * Checks log text line by line in two stages. LogRules sees each line first; a line it lets
 * through is parsed by LogLine, and the outcome goes back to the rules through Accept or Reject.
 * Problems arrive in the report through the callback handed to the rules, while the counts are
 * copied after Finish.
 */
#include "game/log/LogCheck.h"

#include "engine/io/Files.h"
#include "game/log/LogLine.h"

namespace plateful {

LogCheck::Report LogCheck::CheckText(std::string_view text, std::string name, Options options) {
  Report report;
  report.file = std::move(name);
  LogRules rules(
      options, [](std::string_view tag) { return LogLine::KnowsTag(std::string(tag)); },
      [&report](int line, const std::string& why, bool) {
        report.problems.push_back(report.file + ":" + std::to_string(line) + ": " + why);
      });
  while (!text.empty() && !rules.done()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // Only a line ended by a newline is whole: "a\nb" gives a whole "a" and an unfinished "b", and
    // a final newline adds no empty line.
    const bool whole = end != std::string_view::npos;
    text = whole ? text.substr(end + 1) : std::string_view();
    if (!rules.Line(line, whole)) continue;
    engine::Result<LogLine> parsed = LogLine::Parse(line);
    if (!parsed) {
      rules.Reject(parsed.message());
      continue;
    }
    const LogEventBase& record = *parsed.value().record;
    rules.Accept(parsed.value().tag, record.time, record.frameIdx, record.eventName);
  }
  rules.Finish();
  report.records = rules.records();
  report.closes = rules.closes();
  report.tornLastLine = rules.tornLastLine();
  return report;
}

LogCheck::Report LogCheck::CheckFile(const std::filesystem::path& file, Options options) {
  engine::Result<std::string> text = engine::Files::ReadAllText(file);
  if (!text) {
    // A file that cannot be read still yields a report, with one problem and no line number, so a
    // folder check carries on.
    Report report;
    report.file = file.generic_string();
    report.problems.push_back(report.file + ": " + text.message());
    return report;
  }
  return CheckText(text.value(), file.generic_string(), options);
}

std::vector<LogCheck::Report> LogCheck::CheckFolder(const std::filesystem::path& logFolder, Options options) {
  std::vector<Report> reports;
  for (const std::string& file : engine::Files::ListFiles(logFolder, "*.log", true)) {
    reports.push_back(CheckFile(file, options));
  }
  return reports;
}

}  // namespace plateful
