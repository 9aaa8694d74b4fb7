#pragma once
// A text file written line by line without ever making the caller wait for the disk: the event
// log's writer. WriteLine only appends to a buffer in memory; Flush hands the buffer to the
// shared background thread (WriterThread) and returns at once. Chunks reach the file in the
// order they were handed over, so lines written while an earlier flush is still being written
// keep their place. Write errors never throw: they are kept in status() and the first one is
// reported to the debug log.
//
// The file only ever holds whole lines: when a write stops part-way (a full disk), the piece of
// the line it wrote is cut off again and everything from that line on waits in memory; the next
// flush, and the close, try it again, so the lines reach the file once space returns, in order.
//
// One writer is used by one thread (the frame loop); status() may be asked from any thread.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/Status.h"

namespace engine {

class LineWriter {
 public:
  // Replace empties an existing file, Append writes after its end, CreateNew refuses to open a
  // file that already exists (exclusive create: not even one made a moment ago by another
  // writer or program).
  enum class Mode { Replace, Append, CreateNew };

  LineWriter() = default;
  LineWriter(LineWriter&&) noexcept = default;
  LineWriter& operator=(LineWriter&& other) noexcept;
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  // Closes the file, writing out everything (see Close).
  ~LineWriter();

  // Creates or opens `file` as `mode` says; the folder must exist. Opening is the one call that
  // touches the disk on the caller's thread, so that a file that cannot be made is known at
  // once. An open writer is closed first. When given, `exists` tells whether the failure was a
  // CreateNew meeting a file of that name (false on success and on every other failure).
  // A non-empty `firstLine` (a header) is on the disk when Open succeeds; with CreateNew the
  // file appears under its name with that line already in it, so no reader (nor a kill) ever
  // finds it empty. When the line cannot be written, the file is not made and Open fails.
  Status Open(const std::filesystem::path& file, Mode mode = Mode::Replace, bool* exists = nullptr,
              std::string_view firstLine = {});
  bool isOpen() const { return channel_ != nullptr; }
  const std::string& path() const { return path_; }

  // Appends `line` and a line feed to the memory buffer. `line` should hold no line feed of its
  // own. Ignored when the writer is not open.
  void WriteLine(std::string_view line);
  // Hands everything written so far to the background thread; returns without waiting.
  void Flush();
  // Writes out everything, waits until the file is closed and returns the writer's status.
  // This call waits for the disk: use it when the file is finished, not every frame. With
  // Sync::InBackground the background thread then syncs the file to the disk (so it survives a
  // power cut), through a copy of its descriptor, without the caller waiting for that.
  enum class Sync { No, InBackground };
  Status Close(Sync sync = Sync::No);
  // Hands everything to the background thread, which writes it out and closes the file; returns
  // at once, then (Sync::InBackground) syncs it. Errors still go to the debug log; status() is
  // that of the moment of the call.
  void CloseInBackground(Sync sync = Sync::No);

  // Ok, or the first write error since Open (after Close: that of the closed file). Errors
  // seen by the background thread show here once the failing chunk has been tried.
  Status status() const;
  // Bytes written since the last Flush (waiting in memory).
  std::size_t bufferedBytes() const { return buffer_.size(); }
  // Report the first write error to the debug log (on by default; the debug log's own file
  // turns it off so that a failing disk does not feed on itself).
  void SetReportErrors(bool report);

  // Test and benchmark hooks, for every line writer: a delay before each disk write (a slow
  // disk), and a function run on the background thread before each disk write (after the
  // delay) — a test can hold a write there to prove that the caller does not wait.
  static void SetWriteDelay(std::chrono::microseconds delay);
  static void SetBeforeWriteHook(std::function<void()> hook);
  // Test hook: run on the background thread after a file was synced to the disk, with its path.
  static void SetAfterSyncHook(std::function<void(const std::string& path)> hook);
  // Lines kept in memory for a later try after a failed write, at most this many bytes per file
  // (a disk that stays full must not eat the memory); past it, new lines are dropped, with an
  // error in the debug log.
  static constexpr std::size_t kMaxWaitingBytes = 8u << 20;

 private:
  struct Channel;

  std::shared_ptr<Channel> channel_;
  std::string buffer_;
  std::string path_;
  Status closedStatus_;
  bool reportErrors_ = true;
};

}  // namespace engine
