// The game playing itself: the autoplayer taps through the start screen and the menu (scrolling
// the list to a game further down), plays name the food and the food sorter to their result
// panels with drags through the pointer, plays the master chef's plates, goes home, and says why
// when it cannot go on.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/UiFactory.h"
#include "game/autoplay/Autoplayer.h"
#include "game/state/MiniGameStats.h"
#include "tests/game/ScreenTestSupport.h"

namespace plateful::testing {
namespace {

const std::string kGame = "NameTheFood";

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

// A drop as the game logged it: result, item, zone.
using Drop = std::tuple<std::string, std::string, std::string>;

struct PlayLog {
  std::vector<Drop> drops;
  std::vector<nlohmann::json> results;  // the "result" records' data
};

// The drops and results of the newest log of `game`, read once the play has gone home (its
// screen is gone, so the file is complete).
PlayLog ReadPlayLog(GameHarness& g, const std::string& game) {
  PlayLog log;
  for (const std::string& line : g.LogLines(game, 1)) {
    const std::size_t brace = line.find('{');
    if (brace == std::string::npos) continue;
    std::string json = line.substr(brace);
    for (std::size_t at; (at = json.find(":#")) != std::string::npos;) json.replace(at, 2, ":0");
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) continue;
    if (line.rfind("SortTheFood+DropEvent", 0) == 0) {
      log.drops.emplace_back(j.value("eventName", ""), j.value("foodItem", ""), j.value("dropZone", ""));
    } else if (j.value("eventName", "") == "result") {
      log.results.push_back(nlohmann::json::parse(j.value("data", ""), nullptr, false));
    }
  }
  return log;
}

std::map<std::string, int> CountByResult(const std::vector<Drop>& drops) {
  std::map<std::string, int> counts;
  for (const Drop& d : drops) ++counts[std::get<0>(d)];
  return counts;
}

// A short play (five items) of name the food from the start screen, driven to its end.
struct ShortPlay {
  explicit ShortPlay(float accuracy, uint64_t seed = 3, float outShare = 0.3f) {
    TestManager::shortGames = true;
    AutoplayOptions o = Options(kGame, accuracy, seed);
    o.outShare = outShare;
    player.emplace(g.h().ui(), o);
    state = RunUntilDone(g, *player, 20000);
  }
  GameHarness g;
  std::optional<Autoplayer> player;
  Autoplayer::State state = Autoplayer::State::Running;
};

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

TEST(AutoplayTest, APlayReachesTheResultPanelGoesHomeAndLogsEveryDropWhereItWasMeant) {
  ShortPlay run(0.6f);
  ASSERT_EQ(run.state, Autoplayer::State::Finished) << run.player->message();
  EXPECT_EQ(run.g.topName(), "MenuMiniGame");  // the result panel's home button
  ASSERT_EQ(run.player->plays().size(), 1u);
  const Autoplayer::Play& play = run.player->plays()[0];
  EXPECT_EQ(play.game, kGame);
  EXPECT_EQ(play.items, 5);
  EXPECT_GT(play.duration, 0.0f);

  const PlayLog log = ReadPlayLog(run.g, kGame);
  // Every drag landed where the autoplayer meant it to: the game judged each one so.
  std::map<std::string, int> counts = CountByResult(log.drops);
  EXPECT_EQ(counts["Hit"], play.tally.right);
  EXPECT_EQ(counts["Miss"], play.tally.wrong);
  EXPECT_EQ(counts["Out"], play.tally.out);
  EXPECT_EQ(counts["Hit"], 5);  // each item once, at the end
  EXPECT_GT(counts["Miss"], 0);
  EXPECT_GT(counts["Out"], 0);
  for (const Drop& d : log.drops) {
    EXPECT_EQ(std::get<2>(d).empty(), std::get<0>(d) == "Out") << std::get<1>(d);
  }
  ASSERT_EQ(log.results.size(), 1u);
  EXPECT_EQ(log.results[0].value("starCnt", -1), play.stars);
  EXPECT_FLOAT_EQ(log.results[0].value("accuracy", -1.0f), play.accuracy);
  EXPECT_LT(play.accuracy, 1.0f);
  EXPECT_EQ(MiniGameStats::Get(kGame).PlayCnt(), 1);
}

TEST(AutoplayTest, EveryDropOnTheRightZoneGivesFiveStars) {
  ShortPlay run(1.0f);
  ASSERT_EQ(run.state, Autoplayer::State::Finished) << run.player->message();
  ASSERT_EQ(run.player->plays().size(), 1u);
  EXPECT_EQ(run.player->plays()[0].stars, 5);
  EXPECT_EQ(run.player->plays()[0].tally.wrong, 0);
  EXPECT_EQ(CountByResult(ReadPlayLog(run.g, kGame).drops)["Miss"], 0);
  EXPECT_EQ(MiniGameStats::Get(kGame).StarCnt(), 5);
}

// With no right drop asked for, an item missed twice is dropped right next, so the play ends.
TEST(AutoplayTest, NoAccuracyAtAllStillEndsThePlay) {
  ShortPlay run(0.0f, 3, 0.0f);
  ASSERT_EQ(run.state, Autoplayer::State::Finished) << run.player->message();
  const Autoplayer::Play& play = run.player->plays().at(0);
  EXPECT_EQ(play.tally.wrong, 5 * 2);
  EXPECT_EQ(play.tally.right, 5);
  EXPECT_EQ(play.stars, 1);
}

TEST(AutoplayTest, TheSameSeedPlaysTheSamePlayAndAnotherSeedAnother) {
  auto drops = [](uint64_t seed) {
    ShortPlay run(0.7f, seed);
    EXPECT_EQ(run.state, Autoplayer::State::Finished) << run.player->message();
    return ReadPlayLog(run.g, kGame).drops;
  };
  const std::vector<Drop> first = drops(5);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(drops(5), first);
  EXPECT_NE(drops(6), first);
}

// Name the food until it is completed with a star, then the food sorter until the next game
// opens, each through the menu, and a stop at the first game that is not built.
TEST(AutoplayTest, AllPlaysEachGameUntilTheNextIsUnlockedAndStopsAtTheFirstNotBuilt) {
  GameHarness g;
  TestManager::shortGames = true;
  Autoplayer player(g.h().ui(), Options(std::string(AutoplayOptions::kAll), 0.9f, 4));
  ASSERT_EQ(RunUntilDone(g, player, 200000), Autoplayer::State::Finished) << player.message();
  EXPECT_TRUE(GameState::nameTheFoodIsCompleted());
  EXPECT_TRUE(MiniGameStats::Get("FoodSorter").unlocked());
  EXPECT_TRUE(MiniGameStats::Get("SugarRush").unlocked());
  const std::vector<Autoplayer::Play>& plays = player.plays();
  ASSERT_GE(plays.size(), 2u);
  const int nameTheFoodPlays = (*GameState::nameTheFoodItemCnt() + 4) / 5;
  for (int i = 0; i < nameTheFoodPlays; ++i) EXPECT_EQ(plays.at(static_cast<std::size_t>(i)).game, "NameTheFood");
  EXPECT_EQ(plays.back().game, "FoodSorter");
  // On the shelves too, every drag landed where it was meant.
  std::map<std::string, int> counts = CountByResult(ReadPlayLog(g, "FoodSorter").drops);
  EXPECT_EQ(counts["Hit"], plays.back().tally.right);
  EXPECT_EQ(counts["Miss"], plays.back().tally.wrong);
  EXPECT_EQ(counts["Out"], plays.back().tally.out);
  EXPECT_EQ(plays.size(), static_cast<std::size_t>(nameTheFoodPlays) + 1);
  EXPECT_EQ(player.message(), "SugarRush is not built yet (no screen template): stopping here");
  EXPECT_EQ(g.topName(), "MenuMiniGame");
}

// The master chef through the menu: every plate gets its four foods by drags from the shelf, a
// sometimes-food wherever the planner chose to break a rule, then Done; every rule kept gives
// five stars.
TEST(AutoplayTest, MasterChefFillsEveryPlateThroughThePointerAndTapsDone) {
  for (const float accuracy : {1.0f, 0.6f}) {
    SCOPED_TRACE(accuracy);
    GameHarness g;
    TestManager::overrideGameLock = true;
    Autoplayer player(g.h().ui(), Options("MasterChef", accuracy, 7));
    ASSERT_EQ(RunUntilDone(g, player, 30000), Autoplayer::State::Finished) << player.message();
    EXPECT_EQ(g.topName(), "MenuMiniGame");
    ASSERT_EQ(player.plays().size(), 1u);
    const Autoplayer::Play& play = player.plays()[0];
    EXPECT_EQ(play.items, 20);
    EXPECT_EQ(play.tally.right + play.tally.wrong, 20);
    if (accuracy == 1.0f) EXPECT_EQ(play.stars, 5);
    if (accuracy < 1.0f) EXPECT_GT(play.tally.wrong, 0);
    // The composition holds what the planner chose: four foods a plate, as many sometimes-foods
    // as rules it meant to break.
    int sometimes = 0;
    std::optional<nlohmann::json> composition;
    for (const std::string& line : g.LogLines("MasterChef", 1)) {
      if (line.find("\"eventName\":\"composition\"") == std::string::npos) continue;
      std::string json = line.substr(line.find('{'));
      for (std::size_t at; (at = json.find(":#")) != std::string::npos;) json.replace(at, 2, ":0");
      composition = nlohmann::json::parse(nlohmann::json::parse(json)["data"].get<std::string>());
    }
    ASSERT_TRUE(composition.has_value());
    for (const nlohmann::json& plate : (*composition)["plates"]) {
      EXPECT_EQ(plate["contents"].size(), 4u);
      sometimes += plate["result"]["resultItems"][6]["cnt"].get<int>();
    }
    EXPECT_EQ(sometimes, play.tally.wrong);
    const PlayLog log = ReadPlayLog(g, "MasterChef");
    ASSERT_EQ(log.results.size(), 1u);
    EXPECT_FLOAT_EQ(log.results[0].value("accuracy", -1.0f), play.accuracy);
  }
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
    GameHarness g;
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
