#include "engine/io/Debug.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/LineWriter.h"

namespace engine {

namespace {

struct DebugState {
  std::mutex mutex;
  bool echo = true;
  bool capturing = false;
  std::vector<LogEntry> captured;
  LineWriter file;
  std::filesystem::path path;
  std::uint64_t bytes = 0;  // in the open file, as far as this run knows
  std::uint64_t maxBytes = Debug::kMaxFileBytes;
};

// Never destroyed: the background writer may report an error while the program exits.
DebugState& State() {
  static DebugState* state = new DebugState();
  return *state;
}

std::string UtcStamp(bool withDate) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  std::strftime(text, sizeof text, withDate ? "%Y-%m-%d %H:%M:%S" : "%H:%M:%S", &utc);
  char withMillis[48];
  std::snprintf(withMillis, sizeof withMillis, "%s.%03d", text, static_cast<int>(millis));
  return withMillis;
}

// Moves the full file to its previous name and starts a new one. Only a rename and an open on
// this thread: the old file's pending lines go on to the renamed file in the background.
void StartNextFile(DebugState& s) {
  s.file.Flush();
  std::error_code error;
  std::filesystem::rename(s.path, Debug::PreviousFile(s.path), error);
  s.bytes = 0;  // on failure too: the next try comes after another full file, not every line
  if (error) {
    std::fprintf(stderr, "ERROR debug log: cannot move %s aside: %s\n", s.path.c_str(), error.message().c_str());
    return;
  }
  LineWriter next;
  next.SetReportErrors(false);
  if (!next.Open(s.path, LineWriter::Mode::Append)) {
    std::fprintf(stderr, "ERROR debug log: cannot open a new %s; logging to standard error only\n", s.path.c_str());
  }
  s.file.CloseInBackground();
  s.file = std::move(next);
}

void Write(LogLevel level, std::string_view message) {
  DebugState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.capturing) s.captured.push_back({level, std::string(message)});
  const char* prefix = level == LogLevel::Error ? "ERROR " : "";
  if (s.echo) {
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
  }
  if (s.file.isOpen()) {
    const std::string line = UtcStamp(false) + " " + prefix + std::string(message);
    s.file.WriteLine(line);
    s.file.Flush();  // hands the line to the background thread; no disk wait here
    s.bytes += line.size() + 1;
    if (s.bytes > s.maxBytes) StartNextFile(s);
  }
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Message, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

Status Debug::OpenLogFile() {
  const Status folder = DataFolder::Create();
  const std::filesystem::path file = DataFolder::Path("debug.log");
  if (!folder) {
    LogError("debug log: " + folder.message() + "; logging to standard error only");
    return folder;
  }
  return OpenLogFile(file);
}

Status Debug::OpenLogFile(const std::filesystem::path& file, std::uint64_t maxBytes) {
  CloseLogFile();
  std::error_code error;
  std::uint64_t size = std::filesystem::file_size(file, error);
  if (error) size = 0;
  if (size > maxBytes) {
    std::filesystem::rename(file, PreviousFile(file), error);
    if (!error) size = 0;
  }
  LineWriter writer;
  writer.SetReportErrors(false);  // a failing debug log must not log into itself
  Status opened = writer.Open(file, LineWriter::Mode::Append);
  if (!opened) {
    LogError("debug log: " + opened.message() + "; logging to standard error only");
    return opened;
  }
  writer.WriteLine("=== run started " + UtcStamp(true) + " UTC ===");
  writer.Flush();
  DebugState& s = State();
  std::lock_guard lock(s.mutex);
  s.file = std::move(writer);
  s.path = file;
  s.bytes = size;
  s.maxBytes = maxBytes;
  return Status::Ok();
}

void Debug::CloseLogFile() {
  DebugState& s = State();
  LineWriter closing;
  {
    std::lock_guard lock(s.mutex);
    closing = std::move(s.file);
  }
  // Closed outside the lock: the background thread may be waiting for it to report an error.
  closing.Close();
}

std::filesystem::path Debug::PreviousFile(const std::filesystem::path& file) {
  std::filesystem::path previous = file;
  previous += ".1";
  return previous;
}

std::string Debug::logFilePath() {
  DebugState& s = State();
  std::lock_guard lock(s.mutex);
  return s.file.isOpen() ? s.file.path() : std::string();
}

void Debug::SetEchoToStderr(bool echo) {
  DebugState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

void Debug::StartCapture() {
  DebugState& s = State();
  std::lock_guard lock(s.mutex);
  s.captured.clear();
  s.capturing = true;
}

void Debug::StopCapture() {
  DebugState& s = State();
  std::lock_guard lock(s.mutex);
  s.capturing = false;
}

void Debug::ClearCapture() {
  DebugState& s = State();
  std::lock_guard lock(s.mutex);
  s.captured.clear();
}

std::vector<LogEntry> Debug::CapturedEntries() {
  DebugState& s = State();
  std::lock_guard lock(s.mutex);
  return s.captured;
}

bool Debug::Captured(LogLevel level, std::string_view fragment) {
  for (const LogEntry& entry : CapturedEntries()) {
    if (entry.level == level && entry.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
