// The food item provider: which items a play takes by their exposure counts, the order they are
// served in, a missed item coming back last, one exposure count per item, the accuracy, and a
// game without items.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/food/FoodItemProvider.h"
#include "game/minigames/FoodGame.h"
#include "game/minigames/MiniGame.h"
#include "game/screens/TestManager.h"
#include "game/state/MiniGameStats.h"
#include "tests/game/GameTestSupport.h"

namespace plateful::testing {

// Stats() and the expected error text spell this class name out as a string, so they have to
// change with it.
class ProviderTestGame : public FoodGame {
  PLATEFUL_COMPONENT(ProviderTestGame, FoodGame)
};

namespace {

class FoodItemProviderTest : public GameCoreTest {
 protected:
  // The screen is put together by hand, without a template or Rebuild, so the container reference
  // must be set here; AddItems and the provider both work through it.
  FoodItemProviderTest() {
    screen = engine::GameObject::Create("ProviderTestGame");
    game = screen->AddComponent<ProviderTestGame>();
    engine::GameObject* items = engine::GameObject::Create("Items", screen);
    game->foodItemContainer = items->AddComponent<FoodItemContainer>();
  }

  static MiniGameStats& Stats() { return MiniGameStats::Get("ProviderTestGame"); }

  // Items <prefix>0, <prefix>1, ... in the container; item i was shown counts[i] times in
  // earlier plays.
  void AddItems(const std::vector<int>& counts, const std::string& prefix = "F") {
    // Calling this again adds to the container. Items already there stay, so a caller wanting a
    // fresh set has to empty it first.
    for (std::size_t i = 0; i < counts.size(); ++i) {
      const std::string key = prefix + std::to_string(i);
      auto data = std::make_shared<FoodItemData>();
      // The record's name, the object's name and the key of the exposure count are the same
      // string, which lets the tests go from one to another.
      data->SetName(key);
      engine::GameObject* object = engine::GameObject::Create(key, game->foodItemContainer->gameObject());
      object->AddComponent<FoodItem>()->data = data;
      // A count of 0 is not stored: an item never shown has no entry, and reading its count still
      // has to give 0.
      if (counts[i] > 0) Stats().SetItemExposeCntOfId(key, counts[i]);
    }
  }

  static std::vector<std::string> Names(const std::vector<engine::Ref<FoodItem>>& items) {
    std::vector<std::string> names;
    // A reference whose item was destroyed shows up as "<gone>" in a failed comparison instead of
    // being dereferenced.
    for (const auto& item : items) names.push_back(item.get() ? item->gameObject()->name() : "<gone>");
    return names;
  }
  // Every item the provider serves until it is done, each answered right.
  static std::vector<std::string> ServeAll(FoodItemProvider& provider) {
    // Asking for the next item without a call to OnMiss in between counts the current one as
    // answered right. Null ends the loop.
    std::vector<std::string> served;
    while (FoodItem* item = provider.GetNext()) served.push_back(item->gameObject()->name());
    return served;
  }

  engine::GameObject* screen = nullptr;
  ProviderTestGame* game = nullptr;
};

TEST_F(FoodItemProviderTest, ChoosesTheLeastSeenItemsWithARandomChoiceAmongTiesAtTheCutOff) {
  const struct {
    const char* what;
    std::vector<int> counts;
    int itemCnt;
    int alwaysBelow;              // items shown fewer times than this are always chosen
    int neverFrom;                // items shown this often or more are never chosen
    // In the first case 4 unseen and 6 seen once fill the 10 places exactly, so both limits are 2
    // and nothing is left to chance. In the third, 3 unseen are certain and 7 of the 10 seen once
    // are drawn: always below 1, never from 2. The 100s of the last case lie above every count, so
    // all 7 items must come.
    bool everyTiedItemSometimes;  // over many plays every item at the cut-off gets its turn
  } cases[] = {
      {"4 unseen, 6 seen once, 2 seen twice", {0, 2, 1, 0, 1, 1, 2, 0, 1, 1, 0, 1}, 10, 2, 2, false},
      {"12 items all seen 3 times", std::vector<int>(12, 3), 10, 3, 4, true},
      {"3 unseen, 10 seen once", {1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1}, 10, 1, 2, true},
      {"7 items, fewer than a play takes", {5, 0, 2, 2, 9, 0, 1}, 7, 100, 100, false},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The items of the case before are destroyed at once; with destruction put off to the end of
    // the frame the child count would not fall and the loop would not end.
    engine::GameObject* items = game->foodItemContainer->gameObject();
    while (items->childCount() > 0) engine::Object::DestroyImmediate(items->GetChild(0));
    // Keys of their own per case: the counts of the cases before stay in the game state.
    const std::string prefix = "C" + std::to_string(++round) + "F";
    AddItems(c.counts, prefix);

    std::set<std::string> everChosen;
    bool orderEverDiffers = false;
    // The choice is random, so one play proves little. In the second case an item misses a play
    // with a chance of 2 in 12, and over 40 plays it is practically certain to turn up.
    for (int play = 0; play < 40; ++play) {
      FoodItemProvider provider(*game);
      EXPECT_EQ(provider.itemCnt(), c.itemCnt);
      const std::vector<std::string> queue = Names(provider.remaining());
      ASSERT_EQ(queue.size(), static_cast<std::size_t>(c.itemCnt));
      EXPECT_EQ(std::set<std::string>(queue.begin(), queue.end()).size(), queue.size()) << "each item once";
      for (std::size_t i = 0; i < c.counts.size(); ++i) {
        const std::string key = prefix + std::to_string(i);
        const bool chosen = std::find(queue.begin(), queue.end(), key) != queue.end();
        if (c.counts[i] < c.alwaysBelow) {
          EXPECT_TRUE(chosen) << key;
        }
        if (c.counts[i] >= c.neverFrom) {
          EXPECT_FALSE(chosen) << key;
        }
        if (chosen) everChosen.insert(key);
      }
      std::vector<std::string> sorted = queue;
      // Sorted by the number after the prefix, which is the container's order. As plain text, item
      // 10 would come before item 2.
      std::sort(sorted.begin(), sorted.end(), [&prefix](const std::string& a, const std::string& b) {
        return std::stoi(a.substr(prefix.size())) < std::stoi(b.substr(prefix.size()));
      });
      // A random order may happen to equal the container's once, so it is enough that one of the
      // plays differs.
      orderEverDiffers = orderEverDiffers || sorted != queue;
    }
    EXPECT_TRUE(orderEverDiffers) << "served in random order, not the container's";
    if (c.everyTiedItemSometimes) {
      for (std::size_t i = 0; i < c.counts.size(); ++i) {
        if (c.counts[i] < c.neverFrom) {
          EXPECT_TRUE(everChosen.count(prefix + std::to_string(i))) << i;
        }
      }
    }
    // Choosing shows nothing yet.
    for (std::size_t i = 0; i < c.counts.size(); ++i) {
      // Forty providers were made for this case without a call to GetNext, so the counts must
      // still be those AddItems set.
      EXPECT_EQ(Stats().GetItemExposeCntOfId(prefix + std::to_string(i)), c.counts[i]);
    }
  }
}

TEST_F(FoodItemProviderTest, AShortGameTakesFiveItems) {
  AddItems(std::vector<int>(8, 0));
  // Set before the provider is made, since it takes its items on construction. Eight are on offer,
  // so the 5 is the short game's limit and not a lack of items.
  TestManager::shortGames = true;
  FoodItemProvider provider(*game);
  EXPECT_EQ(provider.itemCnt(), 5);
}

TEST_F(FoodItemProviderTest, AMissedItemComesBackLastAndIsCountedAsShownOnce) {
  AddItems({0, 0, 0, 0});
  FoodItemProvider provider(*game);
  FoodItem* missed = provider.GetNext();
  ASSERT_NE(missed, nullptr);
  EXPECT_EQ(provider.curItem(), missed);
  const std::string key = missed->assetName();
  // Serving the item is what counts it as shown, before it is known whether the answer is right.
  EXPECT_EQ(Stats().GetItemExposeCntOfId(key), 1);
  provider.OnMiss();
  // Serving took one of the four items out and the miss put it back at the end, so there are four
  // again.
  ASSERT_EQ(provider.remaining().size(), 4u);
  EXPECT_EQ(provider.remaining().back().get(), missed);

  const std::vector<std::string> rest = ServeAll(provider);
  ASSERT_EQ(rest.size(), 4u);
  EXPECT_EQ(rest.back(), missed->gameObject()->name()) << "after every other remaining item";
  EXPECT_TRUE(provider.done());
  EXPECT_EQ(provider.curItem(), nullptr);
  // The missed item was served twice but its count rose only the first time; a second rise would
  // make it look more familiar to later plays than the others.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Stats().GetItemExposeCntOfId("F" + std::to_string(i)), 1) << i;
  EXPECT_EQ(provider.encountered().size(), 4u);
}

TEST_F(FoodItemProviderTest, EveryMissedItemLowersTheAccuracyOnce) {
  AddItems(std::vector<int>(10, 0));
  FoodItemProvider provider(*game);
  // Before anything is served no item has been missed, so the accuracy starts at its full value.
  EXPECT_EQ(provider.accurracy(), 1.0f);
  std::string twice, once;
  int missesOfTwice = 0, missesOfOnce = 0;
  // The first item served is missed twice, the second once; every item is finally right.
  while (FoodItem* item = provider.GetNext()) {
    const std::string name = item->gameObject()->name();
    if (twice.empty()) {
      twice = name;
    } else if (once.empty() && name != twice) {
      once = name;
    }
    // The first two items served are each missed at once and go to the end of the queue. After the
    // other eight the first is missed again, then the second and at last the first are answered
    // right: 13 servings for 10 items.
    if (name == twice && missesOfTwice < 2) {
      ++missesOfTwice;
      provider.OnMiss();
    } else if (name == once && missesOfOnce < 1) {
      ++missesOfOnce;
      provider.OnMiss();
    }
  }
  EXPECT_EQ(missesOfTwice + missesOfOnce, 3);
  // An item is listed once however often it is missed, in the order of the first misses.
  EXPECT_EQ(Names(provider.problematic()), (std::vector<std::string>{twice, once}));
  // Two of the ten items were missed, giving 1 - 2/10 = 0.8. Counting the three misses instead
  // would give 0.7.
  EXPECT_FLOAT_EQ(provider.accurracy(), 0.8f);
  EXPECT_EQ(MiniGame::Result(provider.accurracy()).starCnt, 4);
}

TEST_F(FoodItemProviderTest, AGameWithoutActiveItemsHasAnEmptyPlay) {
  AddItems({0});
  // The container is not empty here: its only item is inactive, and inactive items do not take
  // part in a play.
  game->foodItemContainer->gameObject()->GetChild(0)->SetActive(false);
  FoodItemProvider provider(*game);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "FoodItemProvider: ProviderTestGame"));
  EXPECT_TRUE(provider.done());
  EXPECT_EQ(provider.itemCnt(), 0);
  EXPECT_EQ(provider.GetNext(), nullptr);
  // With no items there is no share to compute, and the accuracy keeps its full value.
  EXPECT_EQ(provider.accurracy(), 1.0f);
  provider.OnMiss();  // no current item: nothing to put back
  EXPECT_TRUE(provider.done());
}

}  // namespace
}  // namespace plateful::testing
