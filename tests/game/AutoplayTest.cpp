// The game playing itself: the autoplayer taps through the start screen and the menu (scrolling
// the list to a game further down), plays a sorting game to its result panel with drags through
// the pointer, goes home, and says why when it cannot go on.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/autoplay/Autoplayer.h"
#include "game/minigames/sortthefood/STFDropZone.h"
#include "game/minigames/sortthefood/SortTheFood.h"
#include "game/state/MiniGameStats.h"
#include "tests/game/FoodGameTestSupport.h"
#include "tests/game/ScreenTestSupport.h"

namespace plateful::testing {

// A small sorting screen: five foods, one zone named after each along the bottom.
class AutoplaySortGame : public SortTheFood {
  PLATEFUL_COMPONENT(AutoplaySortGame, SortTheFood)
  static inline const std::vector<std::string> foods{"Banana", "Milk", "Ghee", "Oil", "Curd"};
  bool HandlesFoodItemData(const FoodItemData& fid) const override {
    return std::find(foods.begin(), foods.end(), fid.name()) != foods.end();
  }
  bool IsMatch(FoodItem& fi, STFDropZone& dropZone) override {
    return fi.gameObject()->name() == dropZone.gameObject()->name();
  }
};

namespace {

// Builds the sorting screen's template and opens it over the menu, as the menu's button would.
void OpenSortScreen(GameHarness& g) {
  AutoplaySortGame* t = AddFoodGameTemplate<AutoplaySortGame>();
  engine::GameObject* screen = t->gameObject();
  engine::UiFactory::Place(screen->Find("Items"), {0, 0}, {0, 0}, {-3000, -3000}, {0, 0});
  engine::GameObject* spawn = engine::UiFactory::CreateObject("SpawnPoint", screen);
  engine::UiFactory::Place(spawn, {0, 0}, {0, 0}, {960, 780}, {10, 10});
  t->spawnPoint = spawn;
  for (std::size_t i = 0; i < AutoplaySortGame::foods.size(); ++i) {
    engine::Image* image =
        engine::UiFactory::CreateImage(AutoplaySortGame::foods[i], screen, engine::Color::FromBytes(200, 230, 255));
    // 240 wide, 384 apart: a dragged item (440 wide) on one zone's centre touches no other.
    engine::UiFactory::Place(image->gameObject(), {0, 0}, {0, 0}, {72 + 384.0f * static_cast<float>(i), 100},
                             {240, 300}, {0, 0});
    image->raycastTarget = false;
    image->gameObject()->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
    image->gameObject()->AddComponent<STFDropZone>();
    engine::UiFactory::CreateText("Label", image->gameObject(), "", 40);
  }
  t->Rebuild();
  ASSERT_TRUE(g.h().Tap("ButtonStart"));
  g.h().Step(10);
  ASSERT_NE(OpenFoodGame<AutoplaySortGame>(g), nullptr);
}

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

const std::string kGame = "AutoplaySortGame";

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

// A short play (five items) of the sorting screen, driven to its end. The screen is open over
// the menu before the first tick, so the autoplayer plays it as the game on top, goes home and
// ends there as after the one play it was asked for.
struct ShortPlay {
  explicit ShortPlay(float accuracy, uint64_t seed = 3, float outShare = 0.3f) {
    TestManager::shortGames = true;
    AutoplayOptions o = Options("NameTheFood", accuracy, seed);
    o.outShare = outShare;
    player.emplace(g.h().ui(), o);
    OpenSortScreen(g);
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
