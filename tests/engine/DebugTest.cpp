// The debug log: levels, capture, the file in the data folder, other threads.
#include <gtest/gtest.h>

#include <thread>

#include "engine/io/DataFolder.h"
#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "tests/engine/TempFolder.h"

namespace engine::testing {
namespace {

class DebugTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Debug::CloseLogFile();
    Debug::StopCapture();
    DataFolder::ResetRoot();
  }
  TempFolder temp;
};

TEST_F(DebugTest, CaptureKeepsEntriesWithTheirLevelFromAnyThreadUntilCleared) {
  Debug::Log("before capture");
  Debug::StartCapture();
  Debug::Log("Gamestate sparas");
  std::thread([] { Debug::LogError("from the writer thread"); }).join();
  EXPECT_EQ(Debug::CapturedEntries(), (std::vector<LogEntry>{{LogLevel::Message, "Gamestate sparas"},
                                                             {LogLevel::Error, "from the writer thread"}}));
  EXPECT_TRUE(Debug::Captured(LogLevel::Error, "writer"));
  EXPECT_FALSE(Debug::Captured(LogLevel::Message, "writer"));
  Debug::ClearCapture();
  EXPECT_TRUE(Debug::CapturedEntries().empty());
  Debug::StopCapture();
  Debug::Log("after capture");
  EXPECT_TRUE(Debug::CapturedEntries().empty());
}

TEST_F(DebugTest, TheFileInTheDataFolderIsAppendedPerRunWithAHeader) {
  DataFolder::SetRoot(temp / "data");
  ASSERT_TRUE(Debug::OpenLogFile());
  EXPECT_EQ(Debug::logFilePath(), (temp / "data/debug.log").generic_string());
  Debug::Log("first run");
  Debug::CloseLogFile();
  ASSERT_TRUE(Debug::OpenLogFile());
  Debug::LogError("second run");
  Debug::CloseLogFile();
  Debug::Log("not in the file");
  EXPECT_EQ(Debug::logFilePath(), "");

  const std::vector<std::string> lines = Files::ReadLines(temp / "data/debug.log").value();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("=== run started ", 0), 0u) << lines[0];
  EXPECT_TRUE(lines[1].ends_with(" first run")) << lines[1];
  EXPECT_EQ(lines[2].rfind("=== run started ", 0), 0u) << lines[2];
  EXPECT_TRUE(lines[3].ends_with(" ERROR second run")) << lines[3];
}

TEST_F(DebugTest, AnUnwritableDataFolderLeavesStandardErrorOnly) {
  ASSERT_TRUE(Files::WriteAllText(temp / "occupied", "a file where the folder should be"));
  DataFolder::SetRoot(temp / "occupied");
  Debug::StartCapture();
  EXPECT_FALSE(Debug::OpenLogFile().ok());
  EXPECT_TRUE(Debug::Captured(LogLevel::Error, "standard error only"));
  EXPECT_EQ(Debug::logFilePath(), "");
  Debug::Log("still logged");
  EXPECT_TRUE(Debug::Captured(LogLevel::Message, "still logged"));
}

}  // namespace
}  // namespace engine::testing
