// Files and folders: crash-safe whole-file writes, reads, listings, deletion.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/io/Files.h"
#include "tests/engine/TempFolder.h"

namespace engine::testing {
namespace {

// Writes through a plain stream instead of Files, so tests of reading and listing do not depend on
// WriteAllText. Missing parent folders are made first, since a stream cannot create them.
void Put(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class FilesTest : public ::testing::Test {
 protected:
  // The injected faults are static state. An ASSERT can leave a test before its own reset line,
  // and a fault left on would break the tests that follow.
  void TearDown() override {
    Files::InjectWriteFault(std::nullopt);
    Files::InjectCrashBeforeRename(false);
  }
  TempFolder temp;
};

TEST_F(FilesTest, WriteAllTextCreatesAndReplacesTheWholeFile) {
  const auto file = temp / "gamestate.json";
  ASSERT_TRUE(Files::WriteAllText(file, "first version, rather long"));
  ASSERT_TRUE(Files::WriteAllText(file, "second"));
  EXPECT_EQ(Files::ReadAllText(file).value(), "second");
  EXPECT_EQ(Files::ListFiles(temp.path(), "*"), (std::vector<std::string>{file.generic_string()}));
}

TEST_F(FilesTest, AWriteThatFailsHalfWayLeavesTheOldContentAndNoTemporaryFile) {
  const auto file = temp / "gamestate.json";
  ASSERT_TRUE(Files::WriteAllText(file, "old progress"));
  const std::string fresh(10000, 'n');
  // The fault comes at 5000 of the 10000 bytes, so part of the new text has been handled when the
  // write fails.
  Files::InjectWriteFault(fresh.size() / 2);
  const Status failed = Files::WriteAllText(file, fresh);
  Files::InjectWriteFault(std::nullopt);
  EXPECT_FALSE(failed.ok());
  EXPECT_NE(failed.message().find("gamestate.json"), std::string::npos) << failed.message();
  EXPECT_NE(failed.message().find("No space left"), std::string::npos) << failed.message();
  EXPECT_EQ(Files::ReadAllText(file).value(), "old progress");
  // Counts the raw directory entries instead of asking ListFiles, so a leftover under whatever
  // name would be noticed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), std::filesystem::directory_iterator()), 1);

  // The same text goes through once the fault is gone, so the failure leaves nothing behind that
  // blocks a retry.
  ASSERT_TRUE(Files::WriteAllText(file, fresh));
  EXPECT_EQ(Files::ReadAllText(file).value(), fresh);
}

TEST_F(FilesTest, ASaveThatDiesBeforeItsRenameLeavesItsTemporaryFileOnlyInTheFolderAskedFor) {
  const auto data = temp / "data";
  const auto file = data / "gamestate.json";
  Put(file, "old progress");
  Files::InjectCrashBeforeRename(true);
  // The third argument is the folder for the temporary file. The simulated crash comes once that
  // file exists but before it is renamed over the target, so the old text stays whole and the
  // leftover lies in the temp root, not beside the target in data.
  EXPECT_FALSE(Files::WriteAllText(file, "new progress", temp.path()).ok());
  Files::InjectCrashBeforeRename(false);
  EXPECT_EQ(Files::ReadAllText(file).value(), "old progress");
  EXPECT_EQ(Files::ListFiles(data), (std::vector<std::string>{file.generic_string()}));
  EXPECT_EQ(Files::ListFiles(temp.path(), ".gamestate.json.tmp*").size(), 1u) << "the crash's leftover";

  // The leftover must not stand in the way of the next save, which uses the same temporary folder.
  ASSERT_TRUE(Files::WriteAllText(file, "new progress", temp.path()));
  EXPECT_EQ(Files::ReadAllText(file).value(), "new progress");
  EXPECT_EQ(Files::ListFiles(data), (std::vector<std::string>{file.generic_string()}));
}

TEST_F(FilesTest, ATemporaryFolderOnAnotherFileSystemGivesWayToTheFilesOwnFolder) {
  // A rename cannot cross file systems; /dev/shm is a file system of its own on most Linux.
  std::string pattern = "/dev/shm/plateful-test-XXXXXX";
  // mkdtemp replaces the six X characters in place, so the pattern must be a writable string that
  // ends in them. Afterwards it holds the new folder's path.
  if (!std::filesystem::is_directory("/dev/shm") || !mkdtemp(pattern.data())) GTEST_SKIP() << "no /dev/shm";
  const std::filesystem::path other = pattern;
  struct stat a {
  }, b{};
  // Equal device numbers mean that a rename would simply work and the fallback would not be
  // exercised, so that case is skipped instead of passed.
  const bool separate = ::stat(other.c_str(), &a) == 0 && ::stat(temp.path().c_str(), &b) == 0 && a.st_dev != b.st_dev;
  if (separate) {
    const auto file = temp / "gamestate.json";
    EXPECT_TRUE(Files::WriteAllText(file, "progress", other));
    EXPECT_EQ(Files::ReadAllText(file).value(), "progress");
    EXPECT_TRUE(Files::ListFiles(other).empty());
  }
  // The folder is removed before the skip, because GTEST_SKIP returns from the test. The checks
  // above are EXPECTs for the same reason: a failure still reaches this line.
  std::filesystem::remove_all(other);
  if (!separate) GTEST_SKIP() << "/dev/shm shares the test folder's file system here";
}

TEST_F(FilesTest, WritingIntoAMissingFolderOrReadingAMissingFileIsAnError) {
  // WriteAllText does not create missing parents, and its message has to name the file.
  const Status write = Files::WriteAllText(temp / "no/such/folder/x.json", "x");
  EXPECT_FALSE(write.ok());
  EXPECT_NE(write.message().find("x.json"), std::string::npos);
  const Result<std::string> read = Files::ReadAllText(temp / "missing.json");
  EXPECT_FALSE(read.ok());
  EXPECT_NE(read.message().find("No such file"), std::string::npos) << read.message();
  EXPECT_FALSE(Files::ReadAllText(temp.path()).ok());  // a folder
  EXPECT_FALSE(Files::ReadLines(temp / "missing.log").ok());
}

TEST_F(FilesTest, ReadLinesDropsLineEndsAndKeepsALastLineWithoutOne) {
  // An empty file has no lines, and a final line end does not add an empty one, but an empty line
  // in the middle is kept. A carriage return before the line feed is dropped with it.
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"logver:2\n", {"logver:2"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"å ä ö\n", {"å ä ö"}},
  };
  for (const auto& c : cases) {
    Put(temp / "lines.txt", c.text);
    EXPECT_EQ(Files::ReadLines(temp / "lines.txt").value(), c.lines) << c.text;
  }
}

TEST_F(FilesTest, CreateFoldersMakesParentsAndRefusesAFileInTheWay) {
  const auto deep = temp / "data/log/FoodSorter";
  ASSERT_TRUE(Files::CreateFolders(deep));
  EXPECT_TRUE(Files::FolderExists(deep));
  EXPECT_TRUE(Files::CreateFolders(deep));  // already there
  // A plain file blocks the path both as the folder itself and as a parent of it.
  Put(temp / "plain", "x");
  EXPECT_FALSE(Files::CreateFolders(temp / "plain").ok());
  EXPECT_FALSE(Files::CreateFolders(temp / "plain/below").ok());
}

TEST_F(FilesTest, ListingsFilterByPatternSortByNameAndRecurseSubfoldersFirst) {
  const std::string root = temp.path().generic_string();
  Put(temp / "log/b.log", "1");
  Put(temp / "log/a.log", "1");
  Put(temp / "log/notes.txt", "1");
  Put(temp / "log/Journal/3.log", "1");
  Put(temp / "log/FoodSorter/2.log", "1");
  Put(temp / "log/FoodSorter/deeper/1.log", "1");
  std::filesystem::create_directories(temp / "log/Empty");

  EXPECT_EQ(Files::ListFiles(temp / "log", "*.log"),
            (std::vector<std::string>{root + "/log/a.log", root + "/log/b.log"}));
  // At each level the subfolders come before the folder's own files, so deeper/1.log precedes
  // 2.log. A plain sort of the full paths would put 2.log first, as '2' sorts before 'd'.
  EXPECT_EQ(Files::ListFiles(temp / "log", "*.log", true),
            (std::vector<std::string>{root + "/log/FoodSorter/deeper/1.log", root + "/log/FoodSorter/2.log",
                                      root + "/log/Journal/3.log", root + "/log/a.log", root + "/log/b.log"}));
  // Without a pattern each file counts: a.log, b.log and notes.txt. The three subfolders do not.
  EXPECT_EQ(Files::ListFiles(temp / "log").size(), 3u);  // folders are not files
  // Folder listings stay on one level, so FoodSorter/deeper is absent, while a folder with nothing
  // in it is listed.
  EXPECT_EQ(Files::ListFolders(temp / "log"),
            (std::vector<std::string>{root + "/log/Empty", root + "/log/FoodSorter", root + "/log/Journal"}));
  // A missing folder gives an empty list rather than an error.
  EXPECT_TRUE(Files::ListFiles(temp / "nowhere", "*", true).empty());
  EXPECT_TRUE(Files::ListFolders(temp / "nowhere").empty());
}

TEST(FilesPattern, MatchesStarsAndQuestionMarksAgainstTheWholeName) {
  // A star may stand for nothing, as in ".log", while a question mark takes exactly one character.
  // Case matters, and the pattern must use up the whole name. In "aaab" against "*a*b" the first
  // star can take nothing, 'a' the first letter, the second star "aa" and 'b' the last.
  const struct {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"1712345678901.log", "*.log", true},
      {"a.log.bak", "*.log", false},
      {".log", "*.log", true},
      {"a.LOG", "*.log", false},
      {"abc", "a?c", true},
      {"ac", "a?c", false},
      {"anything", "*", true},
      {"", "*", true},
      {"x_12.zip", "x_*.zip", true},
      {"aXbXc", "a*b*c", true},
      {"aaab", "*a*b", true},
      {"abc", "abc*d", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Files::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
  }
}

TEST_F(FilesTest, DeleteExistsAndSize) {
  const auto file = temp / "upload.zip";
  Put(file, "12345");
  EXPECT_TRUE(Files::FileExists(file));
  EXPECT_FALSE(Files::FileExists(temp.path()));
  EXPECT_EQ(Files::Size(file).value(), 5u);
  EXPECT_TRUE(Files::Delete(file));
  EXPECT_FALSE(Files::FileExists(file));
  // Deleting or measuring a file that is already gone is an error, not a silent success.
  EXPECT_FALSE(Files::Delete(file).ok());
  EXPECT_FALSE(Files::Size(file).ok());
  EXPECT_FALSE(Files::Delete(temp.path()).ok());  // never a folder
  EXPECT_TRUE(Files::FolderExists(temp.path()));
}

}  // namespace
}  // namespace engine::testing
