#pragma once
// A whole file that is rewritten often (the game state) and written on the shared background
// thread (WriterThread), so the caller never waits for the disk. Saves coalesce: a save made
// while an earlier one still waits replaces its text, and only the newest text is written. Each
// write is a Files::WriteAllText, so a kill leaves the old content or the new one, never a mix.
// Jobs keep their place in the writer's queue: whatever waits for the writer (WaitUntilDone,
// the upload's packing) finds every save handed over before it on the disk.
//
// Used by one thread (the frame loop); the background thread only takes the waiting text.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class CoalescedFileWriter {
 public:
  CoalescedFileWriter();

  // Hands `text` over to be written to `file` (temporary file in `tempFolder`, see
  // Files::WriteAllText); returns at once. A failed write is reported to the debug log.
  void Save(const std::filesystem::path& file, std::string text, const std::filesystem::path& tempFolder = {});
  // Waits until the newest text handed over is on the disk; returns at once when nothing waits.
  // For reading the file back (a new start in the same process, tests); never from the frame.
  void WaitUntilWritten();

 private:
  struct Pending;
  std::shared_ptr<Pending> pending_;
};

}  // namespace engine
