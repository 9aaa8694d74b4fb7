// The line writer: order under a slow disk, a flush that never waits, complete files on close,
// write errors kept as a status.
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "engine/io/LineWriter.h"
#include "tests/engine/TempFolder.h"

namespace engine::testing {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> Numbered(int from, int to) {
  std::vector<std::string> lines;
  for (int i = from; i <= to; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

class LineWriterTest : public ::testing::Test {
 protected:
  void TearDown() override {
    LineWriter::SetWriteDelay(0us);
    LineWriter::SetBeforeWriteHook(nullptr);
  }
  TempFolder temp;
};

TEST_F(LineWriterTest, FlushReturnsWhileTheBackgroundWriteIsHeldAndLaterLinesKeepTheirPlace) {
  // The first disk write is held inside the hook until the test lets it go; everything the
  // test does meanwhile on this thread would hang if WriteLine or Flush waited for the disk.
  std::promise<void> entered, release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> first{true};
  LineWriter::SetBeforeWriteHook([&] {
    if (first.exchange(false)) {
      entered.set_value();
      released.wait();
    }
  });

  const auto file = temp / "1712345678901.log";
  LineWriter writer;
  ASSERT_TRUE(writer.Open(file));
  writer.WriteLine("logver:2");
  for (const std::string& line : Numbered(1, 100)) writer.WriteLine(line);
  writer.Flush();
  entered.get_future().wait();  // the background thread is now inside the first write

  for (const std::string& line : Numbered(101, 200)) writer.WriteLine(line);
  writer.Flush();
  for (const std::string& line : Numbered(201, 300)) writer.WriteLine(line);
  writer.Flush();
  EXPECT_EQ(writer.bufferedBytes(), 0u);
  EXPECT_EQ(Files::Size(file).value(), 0u);  // nothing has reached the disk yet

  release.set_value();
  ASSERT_TRUE(writer.Close());
  std::vector<std::string> expected{"logver:2"};
  for (const std::string& line : Numbered(1, 300)) expected.push_back(line);
  EXPECT_EQ(Files::ReadLines(file).value(), expected);
}

TEST_F(LineWriterTest, ManyFlushesOnASlowDiskArriveInOrderAcrossTwoFiles) {
  LineWriter::SetWriteDelay(500us);
  LineWriter a, b;
  ASSERT_TRUE(a.Open(temp / "a.log"));
  ASSERT_TRUE(b.Open(temp / "b.log"));
  for (int batch = 0; batch < 40; ++batch) {
    for (int i = 0; i < 25; ++i) {
      a.WriteLine("line " + std::to_string(batch * 25 + i + 1));
      b.WriteLine("line " + std::to_string(batch * 25 + i + 1));
    }
    a.Flush();
    if (batch % 3 == 0) b.Flush();  // b flushes less often; its last lines wait for Close
  }
  EXPECT_TRUE(a.Close());
  EXPECT_TRUE(b.Close());
  EXPECT_EQ(Files::ReadLines(temp / "a.log").value(), Numbered(1, 1000));
  EXPECT_EQ(Files::ReadLines(temp / "b.log").value(), Numbered(1, 1000));
}

TEST_F(LineWriterTest, CloseAndTheDestructorWriteOutLinesThatWereNeverFlushed) {
  {
    LineWriter writer;
    ASSERT_TRUE(writer.Open(temp / "d.log"));
    writer.WriteLine("kept by the destructor");
  }
  EXPECT_EQ(Files::ReadLines(temp / "d.log").value(), std::vector<std::string>{"kept by the destructor"});

  LineWriter writer;
  ASSERT_TRUE(writer.Open(temp / "c.log"));
  writer.WriteLine("unflushed");
  EXPECT_TRUE(writer.Close());
  EXPECT_FALSE(writer.isOpen());
  writer.WriteLine("after close is ignored");
  EXPECT_EQ(Files::ReadLines(temp / "c.log").value(), std::vector<std::string>{"unflushed"});
}

TEST_F(LineWriterTest, ReplaceEmptiesAnOldFileAndAppendKeepsIt) {
  ASSERT_TRUE(Files::WriteAllText(temp / "x.log", "old\n"));
  LineWriter writer;
  ASSERT_TRUE(writer.Open(temp / "x.log", LineWriter::Mode::Append));
  writer.WriteLine("new");
  writer.Close();
  EXPECT_EQ(Files::ReadLines(temp / "x.log").value(), (std::vector<std::string>{"old", "new"}));
  ASSERT_TRUE(writer.Open(temp / "x.log"));
  writer.WriteLine("only");
  writer.Close();
  EXPECT_EQ(Files::ReadLines(temp / "x.log").value(), std::vector<std::string>{"only"});
}

TEST_F(LineWriterTest, CreateNewNeverOpensAFileThatIsThereAndSaysSo) {
  ASSERT_TRUE(Files::WriteAllText(temp / "x.log", "old\n"));
  LineWriter writer;
  bool exists = false;
  EXPECT_FALSE(writer.Open(temp / "x.log", LineWriter::Mode::CreateNew, &exists).ok());
  EXPECT_TRUE(exists);
  EXPECT_FALSE(writer.isOpen());
  EXPECT_EQ(Files::ReadLines(temp / "x.log").value(), std::vector<std::string>{"old"}) << "untouched";

  ASSERT_TRUE(writer.Open(temp / "y.log", LineWriter::Mode::CreateNew, &exists));
  EXPECT_FALSE(exists);
  writer.WriteLine("first");
  writer.Close();
  EXPECT_EQ(Files::ReadLines(temp / "y.log").value(), std::vector<std::string>{"first"});

  EXPECT_FALSE(writer.Open(temp / "no/folder/z.log", LineWriter::Mode::CreateNew, &exists).ok());
  EXPECT_FALSE(exists) << "a missing folder is another failure";
}

TEST_F(LineWriterTest, AFileThatCannotBeMadeIsReportedByOpen) {
  LineWriter writer;
  const Status opened = writer.Open(temp / "no/folder/x.log");
  EXPECT_FALSE(opened.ok());
  EXPECT_NE(opened.message().find("x.log"), std::string::npos);
  EXPECT_FALSE(writer.isOpen());
  writer.WriteLine("dropped");  // no crash, nothing written
  writer.Flush();
  EXPECT_TRUE(writer.Close());
}

TEST_F(LineWriterTest, WriteErrorsBecomeTheStatusAndOneDebugErrorNeverAnException) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  Debug::StartCapture();
  LineWriter writer;
  ASSERT_TRUE(writer.Open("/dev/full"));
  EXPECT_TRUE(writer.status().ok());
  for (int i = 0; i < 3; ++i) {
    writer.WriteLine("lost");
    writer.Flush();
  }
  const Status closed = writer.Close();
  Debug::StopCapture();
  EXPECT_FALSE(closed.ok());
  EXPECT_NE(closed.message().find("No space left"), std::string::npos) << closed.message();
  EXPECT_FALSE(writer.status().ok());
  int errors = 0;
  for (const LogEntry& e : Debug::CapturedEntries()) errors += e.level == LogLevel::Error;
  EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace engine::testing
