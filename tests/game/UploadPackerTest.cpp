// The upload's packing on real files and real zip archives: what goes into the archive, and
// that a log is deleted only when the finished archive holds it whole — not when the archive is
// damaged, lacks the log, or the log grew after it was packed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/io/Files.h"
#include "game/upload/UploadArchive.h"
#include "game/upload/UploadPacker.h"
#include "tests/engine/TempFolder.h"

namespace plateful::testing {
namespace {

namespace fs = std::filesystem;

class UploadPackerTest : public ::testing::Test {
 public:
  UploadPackerTest() {
    Write("gamestate.json", R"({"playerId":"L2346"})");
    Write("log/FoodSorter/1600000000000.log", "logver:2\nclosed sorter\n");
    Write("log/NameTheFood/1600000000001.log", "logver:2\nclosed naming\n");
    Write("log/MenuMiniGame/1600000000002.log", "logver:2\nopen menu\n");
    fs::create_directories(temp / "upload");
    job.archive = (temp / "upload" / "L2346_1600000000003.zip").string();
    job.dataFolder = (temp / "data").string() + "/";
    job.logFolder = (temp / "data" / "log").string() + "/";
    job.logsInUse = {UploadPacker::NormalPath(Log("MenuMiniGame/1600000000002.log"))};
  }
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((temp / "data" / relative).parent_path());
    ASSERT_TRUE(engine::Files::WriteAllText(temp / "data" / relative, text));
  }
  std::string Log(const std::string& relative) const { return (temp / "data" / "log" / relative).string(); }

  engine::testing::TempFolder temp;
  UploadPacker::Job job;
};

TEST_F(UploadPackerTest, PacksTheWholeFolderAndDeletesOnlyClosedLogs) {
  // An archive of the same name from before is replaced.
  ASSERT_TRUE(engine::Files::WriteAllText(job.archive, "old"));
  const UploadPacker::Outcome outcome = UploadPacker::Pack(job);
  ASSERT_FALSE(outcome.failure) << *outcome.failure;
  EXPECT_TRUE(outcome.messages.empty());
  UploadArchive::Reader archive(job.archive);
  ASSERT_TRUE(archive.ok()) << archive.error();
  EXPECT_TRUE(archive.HoldsWhole("gamestate.json", R"({"playerId":"L2346"})"));
  EXPECT_TRUE(archive.HoldsWhole("log/FoodSorter/1600000000000.log", "logver:2\nclosed sorter\n"));
  EXPECT_TRUE(archive.HoldsWhole("log/NameTheFood/1600000000001.log", "logver:2\nclosed naming\n"));
  EXPECT_TRUE(archive.HoldsWhole("log/MenuMiniGame/1600000000002.log", "logver:2\nopen menu\n"));
  EXPECT_FALSE(archive.HoldsWhole("log/FoodSorter/1600000000000.log", "logver:2\nclosed"));
  EXPECT_FALSE(fs::exists(Log("FoodSorter/1600000000000.log")));
  EXPECT_FALSE(fs::exists(Log("NameTheFood/1600000000001.log")));
  EXPECT_TRUE(fs::exists(Log("MenuMiniGame/1600000000002.log"))) << "a log in use stays";
  EXPECT_TRUE(fs::exists(temp / "data" / "gamestate.json"));
}

// After a good packing, something is wrong with the archive or a log: that log stays.
TEST_F(UploadPackerTest, ALogStaysUnlessTheArchiveHoldsItWhole) {
  struct Case {
    const char* what;
    std::function<void(UploadPackerTest&)> spoil;
    bool failure;     // the archive cannot be read back at all
    bool sorterKept;  // the food sorter's log stays
  } cases[] = {
      {"the log grew after packing",
       [](UploadPackerTest& t) { t.Write("log/FoodSorter/1600000000000.log", "logver:2\nclosed sorter\nmore\n"); },
       false, true},
      {"a log made after packing",
       [](UploadPackerTest& t) { t.Write("log/FoodSorter/1600000000009.log", "logver:2\nnew\n"); }, false, false},
      {"the archive was cut short",
       [](UploadPackerTest& t) {
         const std::string bytes = engine::Files::ReadAllText(t.job.archive).ValueOr("");
         ASSERT_TRUE(engine::Files::WriteAllText(t.job.archive, bytes.substr(0, bytes.size() / 2)));
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UploadPackerTest& t = *this;
    // Each case on a fresh copy of the folder and a fresh archive.
    fs::remove_all(temp / "data" / "log");
    Write("log/FoodSorter/1600000000000.log", "logver:2\nclosed sorter\n");
    Write("log/NameTheFood/1600000000001.log", "logver:2\nclosed naming\n");
    Write("log/MenuMiniGame/1600000000002.log", "logver:2\nopen menu\n");
    fs::remove(job.archive);
    ASSERT_TRUE(UploadArchive::Pack(job.dataFolder, job.archive));
    c.spoil(t);
    const UploadPacker::Outcome outcome = UploadPacker::DeletePackedLogs(job);
    EXPECT_EQ(outcome.failure.has_value(), c.failure);
    EXPECT_EQ(fs::exists(Log("FoodSorter/1600000000000.log")), c.sorterKept);
    EXPECT_EQ(fs::exists(Log("NameTheFood/1600000000001.log")), c.failure) << "the intact log goes unless unreadable";
    EXPECT_TRUE(fs::exists(Log("MenuMiniGame/1600000000002.log")));
    if (std::string(c.what) == "a log made after packing") {
      EXPECT_TRUE(fs::exists(Log("FoodSorter/1600000000009.log"))) << "not in the archive: kept";
    }
  }
}

TEST_F(UploadPackerTest, AnArchiveThatCannotBeWrittenDeletesNothing) {
  job.archive = (temp / "no-such-folder" / "L2346_1.zip").string();
  const UploadPacker::Outcome outcome = UploadPacker::Pack(job);
  ASSERT_TRUE(outcome.failure);
  EXPECT_NE(outcome.failure->find("no-such-folder"), std::string::npos) << *outcome.failure;
  EXPECT_TRUE(fs::exists(Log("FoodSorter/1600000000000.log")));
  EXPECT_TRUE(fs::exists(Log("NameTheFood/1600000000001.log")));
}

}  // namespace
}  // namespace plateful::testing
