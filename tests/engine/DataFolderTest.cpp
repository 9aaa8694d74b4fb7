// The persistent data folder: the per-user default and a folder set by the program.
#include <gtest/gtest.h>

#include "engine/io/DataFolder.h"
#include "tests/engine/TempFolder.h"

namespace engine::testing {
namespace {

// The XDG value counts only when it is an absolute path: null, empty and relative values fall back
// to .local/share under the home folder. With neither given, only the last folder name is checked.
TEST(DataFolder, PerUserFolderFollowsXdgThenHome) {
  EXPECT_EQ(DataFolder::PerUserFolder("/xdg/data", "/home/kid"), "/xdg/data/Plateful");
  EXPECT_EQ(DataFolder::PerUserFolder(nullptr, "/home/kid"), "/home/kid/.local/share/Plateful");
  EXPECT_EQ(DataFolder::PerUserFolder("", "/home/kid"), "/home/kid/.local/share/Plateful");
  EXPECT_EQ(DataFolder::PerUserFolder("relative/xdg", "/home/kid"), "/home/kid/.local/share/Plateful");
  EXPECT_EQ(DataFolder::PerUserFolder(nullptr, nullptr).filename(), "Plateful");
}

TEST(DataFolder, ASetRootIsUsedAndCreatedWithItsParents) {
  TempFolder temp;
  // The trailing slash is given on purpose: Root() must come back without it, as paths with and
  // without it compare unequal.
  DataFolder::SetRoot(temp / "given/by/option/");
  EXPECT_EQ(DataFolder::Root(), temp / "given/by/option");
  EXPECT_EQ(DataFolder::Path("data/gamestate.json"), temp / "given/by/option/data/gamestate.json");
  // Setting the root touches no disk; Create() makes the folder.
  EXPECT_FALSE(std::filesystem::exists(DataFolder::Root()));
  ASSERT_TRUE(DataFolder::Create());
  EXPECT_TRUE(std::filesystem::is_directory(temp / "given/by/option"));
  // The root outlives this test unless it is reset.
  DataFolder::ResetRoot();
  EXPECT_NE(DataFolder::Root(), temp / "given/by/option");
}

}  // namespace
}  // namespace engine::testing
