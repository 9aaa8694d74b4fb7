#pragma once
// The debug log: messages and errors for the developer, never shown to the child. Each entry
// goes to standard error and, once OpenLogFile has been called, to "debug.log" in the data
// folder (appended, one header line per run). Safe to call from any thread, so the background
// writer can report its errors here. Tests capture the entries to check what was reported.
//
// The file is kept below a size: when it passes it (at the start of a run or while writing),
// it becomes "debug.log.1", replacing the one before, and a new "debug.log" goes on. So at
// most two files of about that size are ever kept, however long or noisy the runs.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Status.h"

namespace engine {

enum class LogLevel { Message, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
  bool operator==(const LogEntry&) const = default;
};

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogError(std::string_view message);

  // Appends from now on to `file` (by default <data folder>/debug.log, creating the data
  // folder), starting with a header line that stamps the run. When the file cannot be written
  // the log stays on standard error only, says so there, and the error is returned.
  static constexpr std::uint64_t kMaxFileBytes = 1u << 20;
  static Status OpenLogFile();
  static Status OpenLogFile(const std::filesystem::path& file, std::uint64_t maxBytes = kMaxFileBytes);
  // "<file>.1": where the file goes when it is full.
  static std::filesystem::path PreviousFile(const std::filesystem::path& file);
  // Writes out and closes the file; entries go to standard error only afterwards.
  static void CloseLogFile();
  // The open log file's path, or empty.
  static std::string logFilePath();

  // Standard error is on by default; tests that log on purpose may turn it off.
  static void SetEchoToStderr(bool echo);

  // Starts keeping every entry (clearing what was kept before) until StopCapture.
  static void StartCapture();
  static void StopCapture();
  static void ClearCapture();
  static std::vector<LogEntry> CapturedEntries();
  // True when a captured entry of `level` contains `fragment`.
  static bool Captured(LogLevel level, std::string_view fragment);
};

}  // namespace engine
