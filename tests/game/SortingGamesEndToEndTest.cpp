// Both sorting games played from the menu to the menu again with a fixed seed and clock: the
// first item dropped outside every zone, then on a wrong zone, then every item on its own zone.
// The game's log is then read back record by record in order, and the game state is checked for
// the stars, the play count, the exposure counts and the time challenge. Also: name the food,
// once completed with a star, unlocks the food sorter in the menu.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/localization/Language.h"
#include "game/minigames/ResultPanel.h"
#include "game/minigames/foodsorter/FoodSorter.h"
#include "game/minigames/namethefood/NameTheFood.h"
#include "game/screens/ButtonMiniGame.h"
#include "game/state/MiniGameStats.h"
#include "tests/engine/MediaTestSupport.h"
#include "tests/game/SortGameTestSupport.h"

namespace plateful::testing {
namespace {

// Left of every shelf and label, right of the mascot, below the top bar: no zone here.
constexpr engine::Vector2 kOutside{760, 170};

// A drop as a finger makes it in one quick move: pressed on the item, moved straight to the
// target, held there a frame (so the trigger pass sees it) and let go. One move keeps the item
// from brushing other zones on its way, so the zone records name the target alone.
void DropAt(GameHarness& g, FoodItem& item, engine::Vector2 target) {
  g.h().PointerDown(g.h().ScreenPointOf(item.gameObject()));
  g.h().PointerMove(target);
  g.h().Step(2);
  g.h().PointerUp(target);
}

// One record as "<tag> <event> <names and data>", leaving out times, positions and the task's
// JSON; empty for the records this test leaves out: the mascot's and the bubble's (their timing
// follows their animations), the pointer's "drag" moves and the items' own "start"/"destroy".
std::string Signature(const std::string& line) {
  const std::string tag = line.substr(0, line.find('{'));
  const nlohmann::json j = RecordOf(line);
  if (!j.is_object()) return "unreadable: " + line;
  const std::string event = j.value("eventName", std::string());
  if (tag == "Draggable+LogEvent") {
    if (event == "drag" || event == "start" || event == "destroy") return {};
    std::string s = tag + " " + event + " " + j.value("src", std::string());
    if (!j.value("data", std::string()).empty()) s += " " + j.value("data", std::string());
    return s;
  }
  if (tag == "SortTheFood+DropEvent") {
    return tag + " " + event + " " + j.value("foodItem", std::string()) + " " + j.value("dropZone", std::string());
  }
  if (tag == "ScreenBase+LogEvent") {
    const bool withData = event == "setCurItem" || event == "graphicAlternative" || event == "dropZoneTexts";
    return tag + " " + event + (withData ? " " + j.value("data", std::string()) : std::string());
  }
  return {};
}

class SortingGameEndToEnd : public ::testing::TestWithParam<const char*> {
 protected:
  // What the test saw while playing, to build the expected records from.
  struct Shown {
    std::string item;
    std::string zone;    // where it was dropped; empty for outside
    std::string kind;    // Out, Miss, Hit
    std::string labels;  // name the food: the "dropZoneTexts" shown with the item
  };

  std::string Labels(SortTheFood& game) const {
    if (!dynamic_cast<NameTheFood*>(&game)) return {};
    std::string text;
    for (STFDropZone* zone : game.FindDropZones()) {
      auto* label = zone->gameObject()->GetComponentInChildren<engine::Text>(true);
      text += (label ? label->text() : std::string()) + "|";
    }
    return text;
  }
};

TEST_P(SortingGameEndToEnd, FromTheMenuToTheMenuWithAnOutAMissAndHits) {
  const std::string type = GetParam();
  const bool naming = type == "NameTheFood";
  GameHarness g;
  TestManager::shortGames = true;  // five items
  if (!naming) TestManager::overrideGameLock = true;
  ASSERT_TRUE(g.h().Tap("ButtonStart"));
  g.h().Step();
  ASSERT_TRUE(g.h().Tap(type));
  g.h().Step(2);
  auto* game = dynamic_cast<SortTheFood*>(g.top());
  ASSERT_NE(game, nullptr) << g.topName();
  const std::string screenName = game->gameObject()->name();

  std::vector<Shown> drops;
  std::vector<std::string> shownOrder;  // every item as it was shown, again after a miss
  std::string labels = Labels(*game);
  FoodItem* first = ShownItem(*game);
  ASSERT_NE(first, nullptr);
  shownOrder.push_back(first->gameObject()->name());

  // Outside: it flies back and can be picked up again.
  DropAt(g, *first, kOutside);
  drops.push_back({first->gameObject()->name(), "", "Out", labels});
  g.h().Step(90);
  ASSERT_EQ(ShownItem(*game), first);

  // On a wrong zone: a miss; after the fade the next item comes.
  STFDropZone* right = game->GetCorrectDropZone(*first);
  ASSERT_NE(right, nullptr);
  STFDropZone* wrong = nullptr;
  for (STFDropZone* zone : game->FindDropZones())
    if (zone != right && !wrong) wrong = zone;
  ASSERT_NE(wrong, nullptr);
  DropAt(g, *first, g.h().ScreenPointOf(wrong->gameObject()));
  drops.push_back({first->gameObject()->name(), wrong->gameObject()->name(), "Miss", labels});
  g.h().Step(75);

  // Every item then on its own zone, the missed one coming back last.
  for (int n = 0; n < 10 && g.h().scene().FindObjectsOfType<ResultPanel>().empty(); ++n) {
    FoodItem* item = ShownItem(*game);
    ASSERT_NE(item, nullptr);
    labels = Labels(*game);
    shownOrder.push_back(item->gameObject()->name());
    STFDropZone* zone = game->GetCorrectDropZone(*item);
    ASSERT_NE(zone, nullptr);
    const std::string zoneName = zone->gameObject()->name();  // name the food renames zones
    DropAt(g, *item, g.h().ScreenPointOf(zone->gameObject()));
    drops.push_back({item->gameObject()->name(), zoneName, "Hit", labels});
    g.h().Step(45);
  }
  ASSERT_EQ(drops.size(), 7u) << "one out, one miss, five hits";
  EXPECT_EQ(shownOrder.size(), 6u);
  EXPECT_EQ(shownOrder.back(), shownOrder.front()) << "the missed item comes back last";

  // The result panel: four stars (one item of five missed) and home.
  ASSERT_NO_FATAL_FAILURE(TapHomeOnResultPanel(g));
  EXPECT_EQ(g.topName(), "MenuMiniGame");

  // The records, in order.
  const std::vector<std::string> lines = LogLinesWith(g, type, "\"eventName\":\"close\"");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "logver:2");
  std::vector<std::string> records;
  int itemStarts = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].rfind("Draggable+LogEvent", 0) == 0) {
      const nlohmann::json j = RecordOf(lines[i]);
      itemStarts += j.value("eventName", std::string()) == "start";
    }
    if (std::string s = Signature(lines[i]); !s.empty()) records.push_back(s);
  }
  EXPECT_GT(itemStarts, 5) << "every item of the container starts";

  const std::string D = "Draggable+LogEvent ", S = "ScreenBase+LogEvent ", R = "SortTheFood+DropEvent ";
  const std::string spawnScale = Draggable::Vector3Json({4, 4, 4});
  const std::string dragScale = Draggable::Vector3Json({2, 2, 2});
  const std::string hitScale = Draggable::Vector3Json({1.5f, 1.5f, 1.5f});
  // After each hit's pulse the next item is shown (or the play ends) first; then name the food
  // moves the hit item off screen; then the pulse's end logs the hit item's scale.
  std::vector<std::string> expected{S + "buildVersion", S + "graphicAlternative AltA", S + "start"};
  auto show = [&](const Shown& d) {
    // The item at the spawn point, then name the food's labels for it.
    expected.push_back(S + "setCurItem " + d.item);
    expected.push_back(D + "setPos " + d.item);
    expected.push_back(D + "setLocalScale " + d.item + " " + spawnScale);
    if (naming) expected.push_back(S + "dropZoneTexts " + d.labels);
  };
  auto pickUp = [&](const Shown& d, bool firstDrag) {
    expected.push_back(D + "beginDrag " + d.item);
    if (firstDrag) expected.push_back(S + "startPlaying");
    expected.push_back(D + "setLocalScale " + d.item + " " + dragScale);
  };
  show(drops[0]);
  pickUp(drops[0], true);
  expected.push_back(R + "Out " + drops[0].item + " ");
  expected.push_back(D + "endDrag " + drops[0].item);
  for (int i = 0; i < 2; ++i) {
    expected.push_back(D + "setPos " + drops[0].item);
    expected.push_back(D + "setLocalScale " + drops[0].item + " " + spawnScale);
  }
  pickUp(drops[1], false);
  expected.push_back(D + "dropZoneEnter " + drops[1].item + " " + drops[1].zone);
  expected.push_back(S + "taskDone");
  expected.push_back(R + "Miss " + drops[1].item + " " + drops[1].zone);
  expected.push_back(S + "onMiss");
  expected.push_back(D + "endDrag " + drops[1].item);
  expected.push_back(D + "dropZoneExit " + drops[1].item + " " + drops[1].zone);
  expected.push_back(D + "setPos " + drops[1].item);
  show(drops[2]);
  for (std::size_t k = 2; k < drops.size(); ++k) {
    const Shown& d = drops[k];
    pickUp(d, false);
    expected.push_back(D + "dropZoneEnter " + d.item + " " + d.zone);
    expected.push_back(S + "taskDone");
    expected.push_back(R + "Hit " + d.item + " " + d.zone);
    expected.push_back(D + "dropZoneDrop " + d.item + " " + d.zone);
    expected.push_back(S + "onHit");
    expected.push_back(D + "endDrag " + d.item);
    expected.push_back(D + "dropZoneExit " + d.item + " " + d.zone);
    if (k + 1 < drops.size()) {
      show(drops[k + 1]);
    } else {
      for (const char* end : {"done", "duration", "gameStats", "result"}) expected.push_back(S + end);
    }
    if (naming) expected.push_back(D + "setPos " + d.item);
    expected.push_back(D + "setLocalScale " + d.item + " " + hitScale);
  }
  expected.push_back(S + "close");
  expected.push_back(S + "close");
  EXPECT_EQ(records, expected);
  EXPECT_EQ(screenName, type);

  // The outcome records and the game state afterwards.
  MiniGameStats& stats = MiniGameStats::Get(type);
  EXPECT_EQ(stats.StarCnt(), 4) << "one of five items missed: accuracy 0.8";
  EXPECT_EQ(stats.PlayCnt(), 1);
  EXPECT_FALSE(stats.TimeChallengeUnlocked()) << "four stars do not unlock it";
  EXPECT_EQ(stats.TimeChallengeRecord(), std::numeric_limits<float>::max());
  const std::set<std::string> played(shownOrder.begin(), shownOrder.end());
  EXPECT_EQ(played.size(), 5u);
  for (const std::string& item : played) EXPECT_EQ(stats.GetItemExposeCnt(item), 1) << item << ": once, missed or not";
  EXPECT_EQ(stats.GetExposedItems().size(), 5u);
  for (const auto& [event, data] : ScreenEvents(g, type, "result")) {
    if (event == "result") {
      const nlohmann::json result = nlohmann::json::parse(data);
      EXPECT_EQ(result["starCnt"], 4);
      EXPECT_FLOAT_EQ(result["accuracy"].get<float>(), 0.8f);
      EXPECT_EQ(result["infoText"], GameControl::language().resultInfoTryUnlockTc);
    }
    if (event == "gameStats") {
      const nlohmann::json logged = nlohmann::json::parse(data);
      EXPECT_EQ(logged["starCnt"], 4);
      EXPECT_EQ(logged["playCnt"], 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothGames, SortingGameEndToEnd, ::testing::Values("NameTheFood", "FoodSorter"));

TEST(SortingGamesUnlock, NameTheFoodCompletedWithAStarUnlocksTheFoodSorter) {
  GameHarness g;
  TestManager::shortGames = true;
  // Every food of name the food shown once already but five: the next play shows those five,
  // and then every food has been shown.
  const engine::GameObject* tmpl = nullptr;
  for (ScreenBase* screen : ScreenPrefabManager::screens())
    if (screen->TypeName() == "NameTheFood") tmpl = screen->gameObject();
  ASSERT_NE(tmpl, nullptr);
  std::vector<FoodItem*> foods = tmpl->GetComponentsInChildren<FoodItem>(true);
  ASSERT_GT(foods.size(), 5u);
  MiniGameStats& naming = MiniGameStats::Get("NameTheFood");
  for (std::size_t i = 5; i < foods.size(); ++i) naming.SetItemExposeCnt(foods[i]->assetName(), 1);
  EXPECT_FALSE(MiniGameStats::Get("FoodSorter").unlocked());

  ASSERT_TRUE(g.h().Tap("ButtonStart"));
  g.h().Step();
  ASSERT_TRUE(g.h().Tap("NameTheFood"));
  g.h().Step(2);
  auto* game = dynamic_cast<NameTheFood*>(g.top());
  ASSERT_NE(game, nullptr);
  for (int n = 0; n < 5; ++n) {
    FoodItem* item = ShownItem(*game);
    ASSERT_NE(item, nullptr);
    STFDropZone* zone = game->GetCorrectDropZone(*item);
    ASSERT_NE(zone, nullptr);
    DropAt(g, *item, g.h().ScreenPointOf(zone->gameObject()));
    g.h().Step(45);
  }
  EXPECT_TRUE(GameState::nameTheFoodIsCompleted());
  EXPECT_EQ(naming.StarCnt(), 5);
  EXPECT_TRUE(MiniGameStats::Get("FoodSorter").unlocked());
  ASSERT_NO_FATAL_FAILURE(TapHomeOnResultPanel(g));
  ASSERT_EQ(g.topName(), "MenuMiniGame");
  // The menu's food sorter button now opens the game.
  ASSERT_TRUE(g.h().Tap("FoodSorter"));
  g.h().Step(2);
  EXPECT_EQ(g.topName(), "FoodSorter");
}

// Each game after a miss (the arrow at the right zone) and at its result panel, in both art
// sets and both languages, for a person to look at:
// build/test/<game>_<AltX>_<EN|SV>_{miss,result}.png.
TEST(SortingGamesScreenshots, AfterAMissAndTheResultPanel) {
  for (const char* type : {"NameTheFood", "FoodSorter"}) {
    for (GraphicAlternative alt : Utils::graphicAlternatives) {
      for (LanguageCode lang : {LanguageCode::EN, LanguageCode::SV}) {
        GameHarness g(SceneIn(lang, alt));
        TestManager::shortGames = true;
        auto* game = OpenForScreenshots<SortTheFood>(g, type);
        ASSERT_NE(game, nullptr);
        std::string file = type;
        std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::string stem = ScreenshotStem(file, alt, lang);
        FoodItem* item = ShownItem(*game);
        ASSERT_NE(item, nullptr);
        STFDropZone* right = game->GetCorrectDropZone(*item);
        STFDropZone* wrong = nullptr;
        for (STFDropZone* zone : game->FindDropZones())
          if (zone != right && !wrong) wrong = zone;
        ASSERT_NE(wrong, nullptr);
        DropAt(g, *item, g.h().ScreenPointOf(wrong->gameObject()));
        g.h().Step(20);  // the arrow at its widest, the item fading
        ASSERT_TRUE(g.h().Screenshot(stem + "_miss.png"));
        g.h().Step(60);
        for (int n = 0; n < 10 && g.h().scene().FindObjectsOfType<ResultPanel>().empty(); ++n) {
          FoodItem* next = ShownItem(*game);
          ASSERT_NE(next, nullptr);
          STFDropZone* zone = game->GetCorrectDropZone(*next);
          ASSERT_NE(zone, nullptr);
          DropAt(g, *next, g.h().ScreenPointOf(zone->gameObject()));
          g.h().Step(45);
        }
        ASSERT_FALSE(g.h().scene().FindObjectsOfType<ResultPanel>().empty());
        g.h().Step(60);  // the panel laid out, the bubble open
        ASSERT_TRUE(g.h().Screenshot(stem + "_result.png"));
      }
    }
  }
}

}  // namespace
}  // namespace plateful::testing
