// Which data folders autoplay may play into, and the mark each run leaves there.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/io/Files.h"
#include "game/autoplay/AutoplayFolder.h"
#include "game/core/BuildUtils.h"
#include "tests/game/GameTestSupport.h"

namespace plateful::testing {
namespace {

// Checks how the game state and the marker file in a data folder decide whether autoplay may
// start, and how each run is recorded in that marker. The tests write or delete the two files
// directly, ask Refusal for its verdict, and read back through ReadMarker what Mark has stored.
class AutoplayFolderTest : public GameCoreTest {
 protected:
  static AutoplayOptions Options(std::string game) {
    AutoplayOptions o;
    o.game = std::move(game);
    o.seed = 18446744073709551615ull;  // the largest seed still reads back exactly
    return o;
  }
  // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
  void Write(const std::string& file, const std::string& text) { ASSERT_TRUE(engine::Files::WriteAllText(file, text)); }
};

TEST_F(AutoplayFolderTest, AChildsStateIsRefusedAndTheBotsOwnIsNot) {
  struct Case {
    const char* what;
    // An empty optional means the file is absent.
    std::optional<std::string> state, marker;
    bool allowsOneGame, allowsAll;
  };
  const std::string markerText = R"({"madeBy": "autoplay", "runs": []})";
  // Beside a state, one game is allowed only if the marker parses and names autoplay, while "all"
  // is refused whatever the marker says. Without a state both may run.
  const Case cases[] = {
      {"an empty folder", std::nullopt, std::nullopt, true, true},
      {"a child's state", std::string("{}"), std::nullopt, false, false},
      {"the bot's state", std::string("{}"), markerText, true, false},
      {"a state beside a torn marker", std::string("{}"), std::string(R"({"madeBy": "auto)"), false, false},
      {"a state beside another program's file", std::string("{}"), std::string(R"({"madeBy": "me"})"), false, false},
      {"a marker without a state", std::nullopt, markerText, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one folder, so a file left by the previous case would change the next
    // verdict.
    engine::Files::Delete(GameState::filePath());
    engine::Files::Delete(AutoplayFolder::MarkerPath());
    if (c.state) Write(GameState::filePath(), *c.state);
    if (c.marker) Write(AutoplayFolder::MarkerPath().string(), *c.marker);
    // Refusal gives a value that tests true when the run is turned down, hence the negation.
    EXPECT_EQ(!AutoplayFolder::Refusal(Options("FoodSorter")), c.allowsOneGame);
    EXPECT_EQ(!AutoplayFolder::Refusal(Options("all")), c.allowsAll);
  }
}

TEST_F(AutoplayFolderTest, EachRunIsAddedToTheMarker) {
  AutoplayOptions first = Options("all");
  first.accuracy = 0.5f;
  ASSERT_TRUE(AutoplayFolder::Mark(first));
  clock.Advance(2.0);
  ASSERT_TRUE(AutoplayFolder::Mark(Options("NameTheFood")));

  const std::optional<AutoplayFolder::Marker> marker = AutoplayFolder::ReadMarker();
  ASSERT_TRUE(marker);
  ASSERT_EQ(marker->runs.size(), 2u);
  EXPECT_EQ(marker->runs[0].game, "all");
  EXPECT_EQ(marker->runs[0].accuracy, 0.5f);
  // The seed is kept as text: a double would round it to 18446744073709551616.
  EXPECT_EQ(marker->runs[0].seed, "18446744073709551615");
  EXPECT_EQ(marker->runs[0].buildVersion, BuildUtils::ConfiguredBuildVersion());
  EXPECT_EQ(marker->runs[1].game, "NameTheFood");
  // The clock moved 2.0 seconds between the marks, and start times are in milliseconds.
  EXPECT_EQ(marker->runs[1].startedAt - marker->runs[0].startedAt, 2000);
}

}  // namespace
}  // namespace plateful::testing
