// The game playing itself: the autoplayer taps through the start screen and the menu (scrolling
// the list to a game further down), plays a sorting game to its result panel with drags through
// the pointer, goes home, and says why when it cannot go on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiFactory.h"
#include "game/autoplay/Autoplayer.h"
#include "tests/game/ScreenTestSupport.h"

namespace plateful::testing {
namespace {

// Ticks the autoplayer before each frame until it stops or `maxFrames` have run.
Autoplayer::State RunUntilDone(GameHarness& g, Autoplayer& player, int maxFrames) {
  for (int i = 0; i < maxFrames && player.Tick() == Autoplayer::State::Running; ++i) g.h().Step();
  return player.state();
}

AutoplayOptions Options(std::string game, float accuracy = 0.8f, uint64_t seed = 3) {
  AutoplayOptions o;
  o.game = std::move(game);
  o.accuracy = accuracy;
  o.seed = seed;
  return o;
}

}  // namespace

// A screen named like the last game of the menu that is no mini-game.
class Activate : public ScreenBase {
  PLATEFUL_COMPONENT(Activate, ScreenBase)
};

namespace {

void AddActivateTemplate() {
  engine::GameObject* t = engine::UiFactory::CreateObject("Activate", ScreenPrefabManager::instance()->gameObject());
  engine::UiFactory::Stretch(t);
  t->AddComponent<Activate>();
  t->AddComponent<LogManager>();
}

TEST(AutoplayTest, ItScrollsTheMenuToAGameFurtherDownAndTapsItsButton) {
  GameHarness g;
  TestManager::overrideGameLock = true;
  const std::string last = GameControl::orderedMiniGameTypeNames().back();
  ASSERT_EQ(last, "Activate");
  AddActivateTemplate();
  Autoplayer player(g.h().ui(), Options(last));
  EXPECT_EQ(RunUntilDone(g, player, 3000), Autoplayer::State::Failed);
  // It got there: the screen of the last game is open, and that screen is no game it can play.
  EXPECT_EQ(g.topName(), last);
  EXPECT_EQ(player.message(), "cannot go on from the screen " + last);
}

TEST(AutoplayTest, ItStopsWithAReasonWhereItCannotGoOn) {
  const struct {
    std::string game;
    bool unlockAll;
    int maxFramesPerPlay;
    std::string message;
  } cases[] = {
      {"FoodSorter", false, 9000, "FoodSorter is locked: the games before it must be played first (--autoplay all)"},
      {"SugarRush", true, 9000, "SugarRush is not built yet (no screen template)"},
      {"Pancakes", false, 9000, "unknown game 'Pancakes'"},
      // A run that stops getting anywhere ends instead of hanging.
      {"FoodSorter", true, 12, "no result after 12 frames, stuck on MenuMiniGame"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.game);
    GameHarnessOptions o;
    o.standInScreens = true;  // a FoodSorter screen
    GameHarness g(o);
    TestManager::overrideGameLock = c.unlockAll;
    AutoplayOptions options = Options(c.game);
    options.maxFramesPerPlay = c.maxFramesPerPlay;
    Autoplayer player(g.h().ui(), options);
    EXPECT_EQ(RunUntilDone(g, player, 600), Autoplayer::State::Failed);
    EXPECT_EQ(player.message(), c.message);
    EXPECT_TRUE(player.plays().empty());
  }
}

}  // namespace
}  // namespace plateful::testing
