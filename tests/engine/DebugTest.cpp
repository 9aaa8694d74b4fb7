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
  // The log file, the capture and the data root are shared by the whole process, so they are put
  // back here, even after an ASSERT has left the test early. The fixture's temp folder is
  // destroyed only after this has run.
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
  // Joining at once puts this entry after the first one and makes it present before the
  // comparison.
  std::thread([] { Debug::LogError("from the writer thread"); }).join();
  // The comparison is exact, so it also shows that the message logged before the capture was not
  // kept.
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
  // The test never creates the data folder itself, so opening the log has to.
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
  // Two runs give a header and one message each. Truncating on open would leave 2 lines, and
  // writing after the close would make 5.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("=== run started ", 0), 0u) << lines[0];
  EXPECT_TRUE(lines[1].ends_with(" first run")) << lines[1];
  EXPECT_EQ(lines[2].rfind("=== run started ", 0), 0u) << lines[2];
  EXPECT_TRUE(lines[3].ends_with(" ERROR second run")) << lines[3];
}

TEST_F(DebugTest, AFullFileBecomesThePreviousOneAndAtMostTwoAreKept) {
  const auto file = temp / "debug.log";
  const auto previous = temp / "debug.log.1";
  // 3000 characters and the line end make 3001 bytes, well over the limit of 1000 passed below.
  ASSERT_TRUE(Files::WriteAllText(file, std::string(3000, 'x') + "\n"));  // a noisy run before
  ASSERT_TRUE(Debug::OpenLogFile(file, 1000));
  EXPECT_EQ(Files::Size(previous).value(), 3001u) << "an oversized file is moved aside at the start";
  Debug::SetEchoToStderr(false);
  // Each message has 49 or 50 characters, 4990 in all before anything the log adds, so the 1000
  // byte limit is passed several times and the previous file has to be replaced repeatedly.
  for (int i = 0; i < 100; ++i) Debug::Log("message " + std::to_string(i) + std::string(40, '.'));
  Debug::SetEchoToStderr(true);
  Debug::CloseLogFile();
  // The extra 100 bytes leave room for a line that crosses the limit.
  EXPECT_LE(Files::Size(file).value(), 1100u);
  EXPECT_LE(Files::Size(previous).value(), 1100u);
  EXPECT_EQ(Files::ListFiles(temp.path()).size(), 2u) << "no third file";
  const std::vector<std::string> lines = Files::ReadLines(file).value();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("message 99"), std::string::npos) << "the newest message is kept";
  EXPECT_NE(Files::ReadAllText(previous).value().find("message"), std::string::npos);
}

TEST_F(DebugTest, AnUnwritableDataFolderLeavesStandardErrorOnly) {
  // A plain file under the folder's name makes creating the folder fail whatever rights the tests
  // run with.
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
