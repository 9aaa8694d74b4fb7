// The game playing itself: the autoplayer taps through the start screen and the menu (scrolling
// the list to a game further down), plays name the food, the food sorter and the slider games to
// their result panels with drags through the pointer, fills the master chef's plates, plans and
// fills the activity planner's week, goes home, and says why when it cannot go on.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/autoplay/ActivateStrategy.h"
#include "game/autoplay/Autoplayer.h"
#include "game/minigames/activate/ActivityDay.h"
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

// The harness stands in for the settings panel's hooks, so the real panel, which the game hides
// at its start, stays up over the right of the screen (where the planner's Done button is).
void HideSettingsPanel(GameHarness& g) {
  if (engine::GameObject* panel = g.h().Find("SettingsPanel")) panel->SetActive(false);
}

// A drop as the game logged it: result, item, zone.
using Drop = std::tuple<std::string, std::string, std::string>;

struct PlayLog {
  std::vector<Drop> drops;
  std::vector<nlohmann::json> results;     // the "result" records' data
  int rightAnswers = 0, wrongAnswers = 0;  // the slider games' "answer" records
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
    } else if (line.rfind("FoodSliderGame+AnswerEvent", 0) == 0) {
      ++(j.value("correct", false) ? log.rightAnswers : log.wrongAnswers);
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

// A short play (five items) of name the food (or `game`, unlocked) from the start screen, driven
// to its end.
struct ShortPlay {
  explicit ShortPlay(float accuracy, uint64_t seed = 3, float outShare = 0.3f, const std::string& game = kGame) {
    TestManager::shortGames = true;
    if (game != kGame) {
      TestManager::overrideGameLock = true;
      // The real settings panel, which the top bar hides in a game: the harness's stand-in keeps
      // it over the slider games' right side.
      MascotHooks::overrides().showSettingsPanel = nullptr;
      MascotHooks::overrides().isSettingsPanelShown = nullptr;
    }
    AutoplayOptions o = Options(game, accuracy, seed);
    o.outShare = outShare;
    player.emplace(g.h().ui(), o);
    state = RunUntilDone(g, *player, 20000);
  }
  GameHarness g;
  std::optional<Autoplayer> player;
  Autoplayer::State state = Autoplayer::State::Running;
};

}  // namespace

// The last game of the menu lies below the list's fold: the autoplayer scrolls to its button,
// plans the week, fills every slot by dragging cards (scrolling the shelf as it needs), taps Done
// and goes home. With every day wished to reach its need, all five do.
TEST(AutoplayTest, ItScrollsTheMenuToTheLastGameAndPlansAWeekThatReachesEveryDailyNeed) {
  GameHarness g;
  HideSettingsPanel(g);
  TestManager::overrideGameLock = true;
  const std::string last = GameControl::orderedMiniGameTypeNames().back();
  ASSERT_EQ(last, "Activate");
  Autoplayer player(g.h().ui(), Options(last, 1.0f));
  ASSERT_EQ(RunUntilDone(g, player, 20000), Autoplayer::State::Finished) << player.message();
  EXPECT_EQ(g.topName(), "MenuMiniGame");
  ASSERT_EQ(player.plays().size(), 1u);
  const Autoplayer::Play& play = player.plays()[0];
  EXPECT_EQ(play.game, last);
  EXPECT_EQ(play.items, 15) << "three cards on each of five days";
  EXPECT_EQ(play.tally.right, 15);
  EXPECT_EQ(play.stars, 5);
  EXPECT_EQ(MiniGameStats::Get(last).StarCnt(), 5);
  bool composition = false;
  for (const std::string& line : g.LogLines(last, 1)) {
    if (line.find("\"eventName\":\"composition\"") == std::string::npos) continue;
    composition = true;
    EXPECT_NE(line.find("\\\"hitCnt\\\":5"), std::string::npos) << line;
  }
  EXPECT_TRUE(composition);
}

// A low accuracy wishes for days that fall short: fewer stars, still at least one.
TEST(AutoplayTest, AWeekPlannedToFallShortGivesFewerStars) {
  GameHarness g;
  HideSettingsPanel(g);
  TestManager::overrideGameLock = true;
  Autoplayer player(g.h().ui(), Options("Activate", 0.0f));
  ASSERT_EQ(RunUntilDone(g, player, 20000), Autoplayer::State::Finished) << player.message();
  ASSERT_EQ(player.plays().size(), 1u);
  EXPECT_EQ(player.plays()[0].stars, 1);
  EXPECT_EQ(player.plays()[0].accuracy, 0.0f);
}

// The week's plan from the shelf's cards (6 of 0 points, 7 of 30, 7 of 60): every wish can be
// met, five hits only one way; a wish the cards cannot meet is turned round on the fewest days.
TEST(AutoplayTest, TheActivityPlanMeetsEveryDaysWishThatTheCardsAllow) {
  using Triple = ActivateStrategy::Triple;
  const Triple shelf{6, 7, 7};
  struct Case {
    std::vector<bool> wish;
    Triple cards;
    std::vector<bool> got;
  };
  const std::vector<bool> hits(5, true), misses(5, false);
  for (const Case& c : {Case{hits, shelf, hits}, Case{misses, shelf, misses},
                        Case{{true, false, true, false, true}, shelf, {true, false, true, false, true}},
                        // Only two strong cards: at most two days reach their need.
                        Case{hits, {9, 4, 2}, {true, true, false, false, false}}}) {
    const std::optional<std::vector<Triple>> plan = ActivateStrategy::Plan(c.wish, c.cards);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->size(), 5u);
    Triple used{};
    std::vector<bool> got;
    for (const Triple& day : *plan) {
      EXPECT_EQ(day[0] + day[1] + day[2], 3) << "three cards a day";
      for (std::size_t i = 0; i < 3; ++i) used[i] += day[i];
      got.push_back(ActivateStrategy::ScoreOf(day) >= ActivityDay::kDailyNeedScore);
    }
    for (std::size_t i = 0; i < 3; ++i) EXPECT_LE(used[i], c.cards[i]) << "no more cards than the shelf holds";
    EXPECT_EQ(got, c.got);
  }
  EXPECT_FALSE(ActivateStrategy::Plan(hits, {1, 1, 1})) << "three cards cannot fill five days";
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

// The same for the slider games: each handle let go twice at a wrong value, then at the right.
TEST(AutoplayTest, NoAccuracyAtAllStillEndsASliderPlay) {
  for (const char* game : {"SugarRush", "SaltSeeker", "FatBuster"}) {
    SCOPED_TRACE(game);
    ShortPlay run(0.0f, 3, 0.0f, game);
    ASSERT_EQ(run.state, Autoplayer::State::Finished) << run.player->message();
    const Autoplayer::Play& play = run.player->plays().at(0);
    EXPECT_EQ(play.tally.wrong, 5 * 2);
    EXPECT_EQ(play.tally.right, 5);
    EXPECT_EQ(play.stars, 1);
    const PlayLog log = ReadPlayLog(run.g, game);
    EXPECT_EQ(log.wrongAnswers, 5 * 2) << "every answer aimed wrong was judged wrong";
    EXPECT_EQ(log.rightAnswers, 5);
  }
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

// Name the food until it is completed with a star, then every later game until the next opens,
// each through the menu, the last until it has a star.
TEST(AutoplayTest, AllPlaysEveryGameInMenuOrderEarningEachUnlock) {
  GameHarness g;
  // The real settings panel (as in ShortPlay).
  MascotHooks::overrides().showSettingsPanel = nullptr;
  MascotHooks::overrides().isSettingsPanelShown = nullptr;
  TestManager::shortGames = true;
  Autoplayer player(g.h().ui(), Options(std::string(AutoplayOptions::kAll), 0.9f, 4));
  ASSERT_EQ(RunUntilDone(g, player, 400000), Autoplayer::State::Finished) << player.message();
  EXPECT_TRUE(GameState::nameTheFoodIsCompleted());
  for (const char* game : {"FoodSorter", "SugarRush", "SaltSeeker", "FatBuster", "MasterChef", "Activate"}) {
    EXPECT_TRUE(MiniGameStats::Get(game).unlocked()) << game;
  }
  EXPECT_GT(MiniGameStats::Get("Activate").StarCnt(), 0);
  const std::vector<Autoplayer::Play>& plays = player.plays();
  const int nameTheFoodPlays = (*GameState::nameTheFoodItemCnt() + 4) / 5;
  ASSERT_GE(plays.size(), static_cast<std::size_t>(nameTheFoodPlays) + 6);
  for (int i = 0; i < nameTheFoodPlays; ++i) EXPECT_EQ(plays.at(static_cast<std::size_t>(i)).game, "NameTheFood");
  std::vector<std::string> later;
  for (std::size_t i = static_cast<std::size_t>(nameTheFoodPlays); i < plays.size(); ++i)
    later.push_back(plays[i].game);
  // A star is enough to open the next game, so each of these is played once.
  EXPECT_EQ(later,
            (std::vector<std::string>{"FoodSorter", "SugarRush", "SaltSeeker", "FatBuster", "MasterChef", "Activate"}));
  // On the shelves too, every drag landed where it was meant.
  const Autoplayer::Play& sorter = plays.at(static_cast<std::size_t>(nameTheFoodPlays));
  std::map<std::string, int> counts = CountByResult(ReadPlayLog(g, "FoodSorter").drops);
  EXPECT_EQ(counts["Hit"], sorter.tally.right);
  EXPECT_EQ(counts["Miss"], sorter.tally.wrong);
  EXPECT_EQ(counts["Out"], sorter.tally.out);
  // And every handle let go where the strategy meant it: right where it aimed right.
  for (std::size_t i = static_cast<std::size_t>(nameTheFoodPlays) + 1; i < plays.size(); ++i) {
    if (plays[i].game != "SugarRush" && plays[i].game != "SaltSeeker" && plays[i].game != "FatBuster") continue;
    SCOPED_TRACE(plays[i].game);
    const PlayLog log = ReadPlayLog(g, plays[i].game);
    EXPECT_EQ(log.rightAnswers, plays[i].tally.right);
    EXPECT_EQ(log.wrongAnswers, plays[i].tally.wrong);
    EXPECT_EQ(plays[i].items, 5);
    EXPECT_EQ(log.results.size(), 1u);
  }
  EXPECT_EQ(player.message(), "");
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
    std::string withoutScreen = {};  // a game whose screen template the scene lacks
  } cases[] = {
      {"FoodSorter", false, 9000, "FoodSorter is locked: the games before it must be played first (--autoplay all)"},
      {"Activate", true, 9000, "Activate is not built yet (no screen template)", "Activate"},
      {"Pancakes", false, 9000, "unknown game 'Pancakes'"},
      // A run that stops getting anywhere ends instead of hanging.
      {"FoodSorter", true, 12, "no result after 12 frames, stuck on MenuMiniGame"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.game);
    GameHarness g;
    TestManager::overrideGameLock = c.unlockAll;
    if (!c.withoutScreen.empty()) ASSERT_TRUE(g.RemoveScreenTemplate(c.withoutScreen));
    AutoplayOptions options = Options(c.game);
    options.maxFramesPerPlay = c.maxFramesPerPlay;
    Autoplayer player(g.h().ui(), options);
    EXPECT_EQ(RunUntilDone(g, player, 600), Autoplayer::State::Failed);
    EXPECT_EQ(player.message(), c.message);
    EXPECT_TRUE(player.plays().empty());
  }
}

}  // namespace plateful::testing
