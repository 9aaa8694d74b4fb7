// The line writer: order under a slow disk, a flush that never waits, complete files on close,
// write errors kept as a status.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <future>
#include <thread>

#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "engine/io/LineWriter.h"
#include "engine/io/WriterThread.h"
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
  // The delay and the hooks belong to the class, not to one writer, so they would carry over into
  // the next test. The hooks also hold references to locals of the test body that set them.
  void TearDown() override {
    LineWriter::SetWriteDelay(0us);
    LineWriter::SetBeforeWriteHook(nullptr);
    LineWriter::SetAfterSyncHook(nullptr);
  }
  TempFolder temp;
};

TEST_F(LineWriterTest, FlushReturnsWhileTheBackgroundWriteIsHeldAndLaterLinesKeepTheirPlace) {
  // The first disk write is held inside the hook until the test lets it go; everything the
  // test does meanwhile on this thread would hang if WriteLine or Flush waited for the disk.
  std::promise<void> entered, release;
  // The hook waits on a shared future, which stays ready once released and can be waited on more
  // than once.
  std::shared_future<void> released = release.get_future().share();
  // Only the first write is held. The exchange lets one call through to set_value, since setting a
  // promise twice throws.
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
  // Without this wait, the checks below could run before the background thread had even begun, and
  // the test would not show that flushing works during a write in progress.
  entered.get_future().wait();  // the background thread is now inside the first write

  for (const std::string& line : Numbered(101, 200)) writer.WriteLine(line);
  writer.Flush();
  for (const std::string& line : Numbered(201, 300)) writer.WriteLine(line);
  writer.Flush();
  // Flush has handed all lines to the background thread, so the writer's own buffer is empty
  // although the file still has no bytes.
  EXPECT_EQ(writer.bufferedBytes(), 0u);
  EXPECT_EQ(Files::Size(file).value(), 0u);  // nothing has reached the disk yet

  // This must come before Close, which returns only when the lines are written and would otherwise
  // wait for the held write forever.
  release.set_value();
  ASSERT_TRUE(writer.Close());
  std::vector<std::string> expected{"logver:2"};
  for (const std::string& line : Numbered(1, 300)) expected.push_back(line);
  EXPECT_EQ(Files::ReadLines(file).value(), expected);
}

// The delay makes flushes arrive faster than the disk takes them, so chunks of both files queue
// up. Each file must still get its own lines, complete and in order.
TEST_F(LineWriterTest, ManyFlushesOnASlowDiskArriveInOrderAcrossTwoFiles) {
  LineWriter::SetWriteDelay(500us);
  LineWriter a, b;
  ASSERT_TRUE(a.Open(temp / "a.log"));
  ASSERT_TRUE(b.Open(temp / "b.log"));
  for (int batch = 0; batch < 40; ++batch) {
    for (int i = 0; i < 25; ++i) {
      // Numbers run on across the batches: the last one, batch 39 with i 24, gives 39 * 25 + 24 +
      // 1 = 1000.
      a.WriteLine("line " + std::to_string(batch * 25 + i + 1));
      b.WriteLine("line " + std::to_string(batch * 25 + i + 1));
    }
    a.Flush();
    // True for batches 0, 3, 6 and so on up to 39, so b hands over up to 75 lines at a time where
    // a hands over 25.
    if (batch % 3 == 0) b.Flush();  // b flushes less often; its last lines wait for Close
  }
  EXPECT_TRUE(a.Close());
  EXPECT_TRUE(b.Close());
  EXPECT_EQ(Files::ReadLines(temp / "a.log").value(), Numbered(1, 1000));
  EXPECT_EQ(Files::ReadLines(temp / "b.log").value(), Numbered(1, 1000));
}

// Neither path calls Flush. The inner scope makes the destructor run before the file is read, so
// the destructor too must have finished writing when it returns.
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

// Open without a mode starts the file afresh, while Append has to be asked for. The same writer is
// opened again after Close, so nothing of the earlier file may stay in it.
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

// The flag separates "already there" from other failures, so a caller can try another name in the
// one case and give up in the other.
TEST_F(LineWriterTest, CreateNewNeverOpensAFileThatIsThereAndSaysSo) {
  ASSERT_TRUE(Files::WriteAllText(temp / "x.log", "old\n"));
  LineWriter writer;
  bool exists = false;
  EXPECT_FALSE(writer.Open(temp / "x.log", LineWriter::Mode::CreateNew, &exists).ok());
  EXPECT_TRUE(exists);
  EXPECT_FALSE(writer.isOpen());
  EXPECT_EQ(Files::ReadLines(temp / "x.log").value(), std::vector<std::string>{"old"}) << "untouched";

  // The flag still holds true from the refused open, so this also checks that Open resets it.
  ASSERT_TRUE(writer.Open(temp / "y.log", LineWriter::Mode::CreateNew, &exists));
  EXPECT_FALSE(exists);
  writer.WriteLine("first");
  writer.Close();
  EXPECT_EQ(Files::ReadLines(temp / "y.log").value(), std::vector<std::string>{"first"});

  EXPECT_FALSE(writer.Open(temp / "no/folder/z.log", LineWriter::Mode::CreateNew, &exists).ok());
  EXPECT_FALSE(exists) << "a missing folder is another failure";
}

// After a failed Open the writer acts like one never opened: lines are dropped, Flush does
// nothing, and Close reports success, because the failure was already returned by Open.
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

// /dev/full opens normally and refuses each write with "no space", so the failure appears only on
// the background thread, after Open has succeeded.
TEST_F(LineWriterTest, WriteErrorsBecomeTheStatusAndOneDebugErrorNeverAnException) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  Debug::StartCapture();
  LineWriter writer;
  ASSERT_TRUE(writer.Open("/dev/full"));
  EXPECT_TRUE(writer.status().ok());
  // Three flushes fail, but only the first is logged; otherwise a full disk would produce an error
  // for each flush.
  for (int i = 0; i < 3; ++i) {
    writer.WriteLine("lost");
    writer.Flush();
  }
  const Status closed = writer.Close();
  Debug::StopCapture();
  EXPECT_FALSE(closed.ok());
  EXPECT_NE(closed.message().find("No space left"), std::string::npos) << closed.message();
  EXPECT_FALSE(writer.status().ok());
  // The first failed write, and at the close the lines that never found space.
  std::vector<std::string> errors;
  for (const LogEntry& e : Debug::CapturedEntries()) {
    if (e.level == LogLevel::Error) errors.push_back(e.text);
  }
  // Stops the test here if the count differs, since the next line reads the second entry.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("are lost"), std::string::npos) << errors[1];
}

// The file size limit makes the kernel stop a write part-way, exactly as a disk that fills up
// in the middle of a chunk does; raising it again is space coming back.
class FileSizeLimit {
 public:
  // Only the soft limit is lowered. The hard limit stays as it was, which is what allows an
  // ordinary process to raise the soft one again. The limit holds for the whole process, so other
  // files written meanwhile are cut off too.
  explicit FileSizeLimit(rlim_t bytes) {
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { Lift(); }
  // The limit goes back first and the signal handler second: the other way round, a write in
  // between could meet the default SIGXFSZ action, which ends the process. The flag makes a second
  // call, such as the destructor's after an explicit Lift, do nothing.
  void Lift() {
    if (lifted_) return;
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
    lifted_ = true;
  }

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = nullptr;
  bool lifted_ = false;
};

// A chunk that fits only in part is cut back to its last whole line, and the rest waits in order.
// Later lines queue behind it, so none can overtake the record that failed.
TEST_F(LineWriterTest, AWriteStoppedPartWayLeavesOnlyWholeLinesAndTheRestArrivesWhenSpaceReturns) {
  const auto file = temp / "1712345678901.log";
  LineWriter writer;
  ASSERT_TRUE(writer.Open(file, LineWriter::Mode::CreateNew, nullptr, "logver:2"));
  // Each record is 19 characters, 20 with its newline, and the header takes 9. The limit of 39
  // bytes thus ends 10 bytes into the second record, and the file must be left at 29.
  const std::string line1 = "record one ........", line2 = "record two ........", line3 = "record three ......";
  {
    // Room for the header, the first record and half of the second.
    FileSizeLimit full(9 + 20 + 10);
    writer.WriteLine(line1);
    writer.WriteLine(line2);
    writer.Flush();
    writer.WriteLine(line3);
    writer.Flush();
    // Flush does not wait, so without this the scope could end and lift the limit before the
    // background thread had tried to write.
    WriterThread::Instance().WaitUntilDone();
    EXPECT_EQ(Files::ReadAllText(file).value(), "logver:2\n" + line1 + "\n") << "no torn second record";
    EXPECT_FALSE(writer.status().ok());
  }
  // The limit is gone with the scope above. Close first writes the two records that waited, then
  // this one.
  writer.WriteLine("record four");
  writer.Close();
  EXPECT_EQ(Files::ReadLines(file).value(), (std::vector<std::string>{"logver:2", line1, line2, line3, "record four"}));
}

TEST_F(LineWriterTest, AFlushWithNothingNewRetriesTheLinesThatWaited) {
  const auto file = temp / "w.log";
  LineWriter writer;
  ASSERT_TRUE(writer.Open(file));
  {
    // "waits" and its newline need 6 bytes, so 4 of them would fit. The expected size of 0 shows
    // that these are taken back again.
    FileSizeLimit full(4);
    writer.WriteLine("waits");
    writer.Flush();
    WriterThread::Instance().WaitUntilDone();
    EXPECT_EQ(Files::Size(file).value(), 0u);
  }
  // The line left the writer's buffer with the first flush, so this one has nothing new to hand
  // over and must still set off a retry.
  writer.Flush();
  WriterThread::Instance().WaitUntilDone();
  EXPECT_EQ(Files::ReadLines(file).value(), std::vector<std::string>{"waits"}) << "before the close";
}

// The first line is written by Open itself, not through the queue, so a file made this way is
// never seen without its header.
TEST_F(LineWriterTest, AFirstLineIsInTheFileWhenOpenReturnsOrTheFileIsNotMade) {
  const auto file = temp / "h.log";
  LineWriter writer;
  ASSERT_TRUE(writer.Open(file, LineWriter::Mode::CreateNew, nullptr, "logver:2"));
  EXPECT_EQ(Files::ReadAllText(file).value(), "logver:2\n") << "on the disk before any flush";
  bool exists = false;
  LineWriter second;
  EXPECT_FALSE(second.Open(file, LineWriter::Mode::CreateNew, &exists, "logver:2").ok());
  EXPECT_TRUE(exists);
  writer.Close();

  {
    FileSizeLimit full(3);  // no room for the header
    LineWriter refused;
    EXPECT_FALSE(refused.Open(temp / "full.log", LineWriter::Mode::CreateNew, &exists, "logver:2").ok());
    // It was true after the second writer's attempt and must be cleared: the file was refused for
    // lack of space, not because it was there.
    EXPECT_FALSE(exists);
    EXPECT_FALSE(refused.isOpen());
  }
  EXPECT_FALSE(Files::FileExists(temp / "full.log")) << "no file without its header";
  // The one file is h.log, so the failed attempt left neither full.log nor a file under some other
  // name.
  EXPECT_EQ(Files::ListFiles(temp.path()).size(), 1u) << "nothing else left in the folder";
}

TEST_F(LineWriterTest, CloseInBackgroundReturnsWhileTheDiskIsHeldAndTheFileEndsComplete) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> held{true};
  LineWriter::SetBeforeWriteHook([&] {
    if (held) released.wait();
  });
  const auto file = temp / "s.log";
  LineWriter writer;
  ASSERT_TRUE(writer.Open(file));
  writer.WriteLine("last record");
  // Lets the disk go after a while: if the close waited for it, it would return only then.
  std::atomic<bool> closeReturned{false};
  // Were the close to wait for the disk, it would still be waiting when this thread checks the
  // flag after 300 ms. The check would fail, and the release would then let the test finish
  // instead of hanging.
  std::thread disk([&] {
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(closeReturned.load()) << "the close waited for the disk";
    held = false;
    release.set_value();
  });
  writer.CloseInBackground();
  closeReturned = true;
  EXPECT_FALSE(writer.isOpen());
  // A std::thread that is still joinable when destroyed ends the program, and this one uses locals
  // of the test.
  disk.join();
  WriterThread::Instance().WaitUntilDone();
  EXPECT_EQ(Files::ReadLines(file).value(), std::vector<std::string>{"last record"});
}

// The lines are in the file when Close returns; only the slower sync is left to the writer thread.
TEST_F(LineWriterTest, ACloseWithASyncIsCompleteAtOnceAndSyncedOnTheBackgroundThread) {
  WriterThread::Instance().WaitUntilDone();  // syncs of earlier files are done
  std::mutex mutex;
  std::vector<std::string> synced;
  std::thread::id syncThread;
  // The hook runs on the writer thread, so what it records is shared with the test and guarded by
  // the mutex.
  LineWriter::SetAfterSyncHook([&](const std::string& path) {
    std::lock_guard lock(mutex);
    synced.push_back(path);
    syncThread = std::this_thread::get_id();
  });
  const auto file = temp / "t.log";
  LineWriter writer;
  ASSERT_TRUE(writer.Open(file));
  writer.WriteLine("last record");
  ASSERT_TRUE(writer.Close(LineWriter::Sync::InBackground));
  EXPECT_EQ(Files::ReadLines(file).value(), std::vector<std::string>{"last record"});
  WriterThread::Instance().WaitUntilDone();
  std::lock_guard lock(mutex);
  // Exactly one sync is expected, for this file, with its path in the form with forward slashes.
  EXPECT_EQ(synced, std::vector<std::string>{file.generic_string()});
  EXPECT_NE(syncThread, std::this_thread::get_id());
}

}  // namespace
}  // namespace engine::testing
