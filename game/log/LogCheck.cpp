#include "game/log/LogCheck.h"

#include <optional>

#include "engine/io/Files.h"
#include "game/log/LogLine.h"
#include "game/log/LogManager.h"

namespace plateful {

namespace {

constexpr std::string_view kCloseEvent = "close";
constexpr std::string_view kScreenTag = "ScreenBase+LogEvent";
constexpr int kMaxClosesOfOneClose = 2;

}  // namespace

LogCheck::Report LogCheck::CheckText(std::string_view text, std::string name, Options options) {
  Report report;
  report.file = std::move(name);
  const auto problem = [&report](std::size_t line, const std::string& what) {
    report.problems.push_back(report.file + ":" + std::to_string(line) + ": " + what);
  };
  if (text.empty()) {
    problem(1, "empty file (no header)");
    return report;
  }
  std::optional<int32_t> closeFrame;
  int64_t lastTime = INT64_MIN;
  int64_t lastFrame = INT64_MIN;
  std::size_t number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    const bool whole = end != std::string_view::npos;
    text = whole ? text.substr(end + 1) : std::string_view();
    if (!whole) {
      if (options.allowTornLastLine) {
        report.tornLastLine = true;
        break;
      }
      problem(number, "the last line has no line end");
    }
    if (number == 1) {
      if (line != LogManager::kHeader) problem(1, "no header \"logver:2\"");
      continue;
    }
    engine::Result<LogLine> parsed = LogLine::Parse(line);
    if (!parsed) {
      problem(number, parsed.message());
      continue;
    }
    const LogEventBase& record = *parsed.value().record;
    ++report.records;
    if (record.time < lastTime) problem(number, "time goes back");
    if (record.frameIdx < lastFrame) problem(number, "frameIdx goes back");
    lastTime = record.time;
    lastFrame = record.frameIdx;
    if (parsed.value().tag == kScreenTag && record.eventName == kCloseEvent) {
      // A mini-game's close writes "close" twice in its frame (its own, then the screen's).
      ++report.closes;
      if (closeFrame && (*closeFrame != record.frameIdx || report.closes > kMaxClosesOfOneClose)) {
        problem(number, "a second \"close\"");
      }
      closeFrame = record.frameIdx;
    }
  }
  return report;
}

LogCheck::Report LogCheck::CheckFile(const std::filesystem::path& file, Options options) {
  engine::Result<std::string> text = engine::Files::ReadAllText(file);
  if (!text) {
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
