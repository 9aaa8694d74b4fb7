// The background file save: the caller never waits, the newest text wins, a failed write is
// reported and does not stop later saves.
#include <gtest/gtest.h>

#include <future>

#include "engine/io/CoalescedFileWriter.h"
#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "engine/io/WriterThread.h"
#include "tests/engine/TempFolder.h"

namespace engine::testing {
namespace {

std::string Read(const std::filesystem::path& file) { return Files::ReadAllText(file).ValueOr("<missing>"); }

class CoalescedFileWriterTest : public ::testing::Test {
 protected:
  TempFolder temp;
};

TEST_F(CoalescedFileWriterTest, SavesReturnWhileTheWriterIsHeldAndTheNewestTextIsWhatLands) {
  const auto file = temp / "state.json";
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  WriterThread::Instance().Post([released] { released.wait(); });
  std::promise<std::string> seenBetween;
  std::future<std::string> between = seenBetween.get_future();

  CoalescedFileWriter writer;
  writer.Save(file, "first");
  // Runs after the job the first save queued, before anything queued later.
  WriterThread::Instance().Post([&] { seenBetween.set_value(Read(file)); });
  writer.Save(file, "second");  // replaces the waiting text: its job is already queued
  EXPECT_FALSE(Files::FileExists(file)) << "nothing is written while the writer is held";
  release.set_value();
  EXPECT_EQ(between.get(), "second") << "the queued job writes the newest text, not the one it was queued with";
  writer.Save(file, "third");  // nothing waits now: a job of its own
  writer.WaitUntilWritten();
  EXPECT_EQ(Read(file), "third");
  EXPECT_TRUE(Files::ListFiles(temp.path(), ".state.json.tmp*").empty()) << "no temporary file is left";
}

TEST_F(CoalescedFileWriterTest, AFailedWriteIsReportedAndTheNextSaveStillLands) {
  CoalescedFileWriter writer;
  Debug::StartCapture();
  writer.Save(temp / "no such folder" / "state.json", "lost");
  writer.WaitUntilWritten();
  Debug::StopCapture();
  bool reported = false;
  for (const LogEntry& e : Debug::CapturedEntries()) reported |= e.text.find("no such folder") != std::string::npos;
  EXPECT_TRUE(reported) << "the failure is in the debug log";
  writer.Save(temp / "state.json", "kept");
  writer.WaitUntilWritten();
  EXPECT_EQ(Read(temp / "state.json"), "kept");
}

}  // namespace
}  // namespace engine::testing
