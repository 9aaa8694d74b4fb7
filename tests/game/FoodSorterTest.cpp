// The food sorter in the game's real scene: its template (shelves, bin, items in turn-taking
// order), which foods it takes, the deal of the groups at each start, a miss with the arrow at
// the right zone, a play from the menu to its end, and screenshots for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameScene.h"
#include "game/core/Utils.h"
#include "game/food/FoodDatabase.h"
#include "game/food/FoodGroupCue.h"
#include "game/food/FoodItemData.h"
#include "game/localization/Language.h"
#include "game/minigames/ResultPanel.h"
#include "game/minigames/foodsorter/FoodSorter.h"
#include "game/minigames/sortthefood/STFRack.h"
#include "game/screens/MenuMiniGame.h"
#include "game/state/MiniGameStats.h"
#include "game/templates/FoodItemTemplate.h"
#include "game/templates/SortingZoneParts.h"
#include "game/widgets/Arrow.h"
#include "game/widgets/ArrowTarget.h"
#include "tests/engine/MediaTestSupport.h"
#include "tests/game/SortGameTestSupport.h"

namespace plateful::testing {
namespace {

// Finds the sorter among the registered screen prefabs by its dynamic type, so no name is
// involved. It gives the template, not a game opened in the scene, and null if there is none,
// which callers must assert before using it.
FoodSorter* Template() {
  for (ScreenBase* screen : ScreenPrefabManager::screens())
    if (auto* sorter = dynamic_cast<FoodSorter*>(screen)) return sorter;
  return nullptr;
}

// Takes the zones under the rack only, which leaves out the bin, itself a STFDropZone. Without a
// rack the list is empty and a loop over it checks nothing, so the tests also compare the shelf
// names with the groups.
std::vector<STFDropZone*> Shelves(const FoodSorter& game) {
  auto* rack = game.GetComponentInChildren<STFRack>(true);
  return rack ? rack->GetComponentsInChildren<STFDropZone>(true) : std::vector<STFDropZone*>{};
}

// Keeps the order in which the rack lists its shelves. The test of the deals compares these lists
// unsorted, while tests that only care which groups are there sort them first.
std::vector<std::string> ShelfNames(const FoodSorter& game) {
  std::vector<std::string> names;
  for (STFDropZone* shelf : Shelves(game)) names.push_back(shelf->gameObject()->name());
  return names;
}

std::string LabelOf(const STFDropZone& zone) {
  auto* text = zone.GetComponentInChildren<engine::Text>(true);
  return text ? text->text() : "<no label>";
}

// Spells the groups the way shelf objects are named, so the two lists can be compared directly.
std::vector<std::string> ProperGroupNames() {
  std::vector<std::string> names;
  for (FoodGroup group : FoodDatabase::GetProperFoodGroups()) names.emplace_back(FoodGroupMemberName(group));
  return names;
}

TEST(FoodSorterTemplateTest, SixShelvesOfDifferentGroupsTheBinAndOnlyFoodsWithAGroup) {
  GameHarness g;
  FoodSorter* t = Template();
  ASSERT_NE(t, nullptr);

  std::vector<std::string> shelves = ShelfNames(*t);
  std::sort(shelves.begin(), shelves.end());
  std::vector<std::string> groups = ProperGroupNames();
  std::sort(groups.begin(), groups.end());
  // Comparing sorted lists rather than sets also catches a group that has two shelves while
  // another has none.
  EXPECT_EQ(shelves, groups) << "each shelf a different proper group";
  for (STFDropZone* shelf : Shelves(*t)) {
    EXPECT_EQ(LabelOf(*shelf), GameControl::language().GetFoodGroupName(shelf->gameObject()->name()));
    EXPECT_NE(shelf->GetComponentInChildren<ArrowTarget>(true), nullptr) << shelf->gameObject()->name();
  }

  STFDropZone* trash = ZoneNamed(*t, FoodSorter::trashZoneName);
  ASSERT_NE(trash, nullptr);
  EXPECT_EQ(trash->GetComponentInParent<STFRack>(true), nullptr) << "the bin is outside the rack";
  auto* binText = Utils::GetChildComponentByName<engine::Text>(trash, FoodSorter::trashBinTextName, true);
  ASSERT_NE(binText, nullptr);
  EXPECT_EQ(binText->text(), GameControl::language().trashBinText);

  // The foods of the data that list the game and have a group, each once; none of group None.
  std::multiset<std::string> expected;
  // A multiset keeps repeats, so a food with two items in the container makes the comparison below
  // fail, as does one that is missing or extra.
  for (const auto& fid : FoodItemData::GetInstances())
    if (fid->IsInMiniGame("FoodSorter") && fid->foodGroup != FoodGroup::None) expected.insert(fid->name());
  std::multiset<std::string> items;
  for (FoodItem* fi : t->foodItemContainer->GetComponentsInChildren<FoodItem>(true)) {
    items.insert(fi->gameObject()->name());
    EXPECT_NE(fi->foodGroup(), FoodGroup::None) << fi->gameObject()->name();
    EXPECT_TRUE(fi->singleInstance);
  }
  // Two empty multisets would be equal, so this makes sure the data gave the comparison something
  // to check.
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(items, expected);
}

// Rebuilds the expected order from nothing but the number of items per group, then compares it
// with the order of the container's children.
TEST(FoodSorterTemplateTest, TheItemsTakeTurnsByGroup) {
  GameHarness g;
  FoodSorter* t = Template();
  ASSERT_NE(t, nullptr);
  engine::GameObject* container = t->foodItemContainer->gameObject();
  std::vector<FoodGroup> order;
  std::map<FoodGroup, int> counts;
  for (int i = 0; i < container->childCount(); ++i) {
    const FoodGroup group = container->GetChild(i)->GetComponent<FoodItem>()->foodGroup();
    order.push_back(group);
    ++counts[group];
  }
  // Pass after pass, one item of every group that still has one, in the groups' order.
  std::vector<FoodGroup> expected;
  // With three items of a first group, one of a second and two of a third, pass 0 adds first,
  // second, third, pass 1 adds first, third, and pass 2 adds first. A group without items has
  // count 0 and adds nothing. The loop ends once as many entries are expected as there are items.
  for (int pass = 0; expected.size() < order.size(); ++pass)
    for (FoodGroup group : FoodDatabase::GetAllFoodGroups())
      if (counts[group] > pass) expected.push_back(group);
  EXPECT_EQ(order, expected);
  // Fatal on purpose: the next line reads the first two entries, which must exist.
  ASSERT_GE(order.size(), 8u);
  EXPECT_NE(order[0], order[1]) << "the first two items are of different groups";
}

// Both conditions are needed: being listed is not enough without a group, and a group is not
// enough without being listed. Trash counts as a group here, since such items belong in the bin;
// None does not.
TEST(FoodSorterTest, TakesTheFoodsThatListItAndHaveAGroup) {
  struct Case {
    const char* name;
    std::vector<std::string> games;
    FoodGroup group;
    bool handled;
  } cases[] = {
      {"listed, with a group", {"NameTheFood", "FoodSorter"}, FoodGroup::Carbs, true},
      {"listed, not food", {"FoodSorter"}, FoodGroup::Trash, true},
      {"listed, no group", {"FoodSorter"}, FoodGroup::None, false},
      {"not listed", {"NameTheFood", "SugarRush"}, FoodGroup::Protein, false},
  };
  // A bare sorter without a scene is enough, as the answer depends on the food's data alone.
  FoodSorter sorter;
  for (const Case& c : cases) {
    FoodItemData fid;
    fid.SetName("Test");
    fid.inMiniGames = c.games;
    fid.foodGroup = c.group;
    EXPECT_EQ(sorter.HandlesFoodItemData(fid), c.handled) << c.name;
  }
}

// Opens and closes the game four times in one scene. Each deal must hold every proper group
// exactly once, with labels that moved along with the names, and the four orders must not all be
// the same.
TEST(FoodSorterTest, EveryStartDealsTheGroupsAnew) {
  GameHarness g;
  std::set<std::vector<std::string>> orders;
  for (int start = 0; start < 4; ++start) {
    FoodSorter* game = OpenSortGame<FoodSorter>(g, "FoodSorter");
    ASSERT_NE(game, nullptr);
    std::vector<std::string> names = ShelfNames(*game);
    // Stored unsorted, since the order is the deal itself. Equal deals collapse into one entry of
    // the set, so its size is the number of different deals seen.
    orders.insert(names);
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> groups = ProperGroupNames();
    std::sort(groups.begin(), groups.end());
    EXPECT_EQ(sorted, groups) << "start " << start;
    for (STFDropZone* shelf : Shelves(*game))
      EXPECT_EQ(LabelOf(*shelf), GameControl::language().GetFoodGroupName(shelf->gameObject()->name()));
    game->Close();
    g.h().Step(2);
  }
  // Six shelves can be ordered in 6! = 720 ways. If all are equally likely, four equal deals come
  // up by chance once in 720 x 720 x 720, about 373 million runs, so a failure here points to the
  // deal and not to bad luck.
  EXPECT_GE(orders.size(), 2u) << "four deals of 720 possible orders are not all alike";
}

// Every shelf shows its own group's cues, after each deal and in either art set: the board in a
// shade of the group's colour, which no other group shares, and the picture of the group's food.
TEST(FoodSorterTest, EachShelfShowsItsGroupsColourAndPicture) {
  for (GraphicAlternative alt : Utils::graphicAlternatives) {
    // The art set is an option of the scene, so each one gets a harness of its own.
    GameHarnessOptions o;
    o.scene.graphicAlternative = alt;
    GameHarness g(o);
    FoodSorter* game = OpenSortGame<FoodSorter>(g, "FoodSorter");
    ASSERT_NE(game, nullptr);
    std::set<std::string> colours;
    for (STFDropZone* shelf : Shelves(*game)) {
      const FoodGroup group = FoodGroupFromName(shelf->gameObject()->name()).value_or(FoodGroup::None);
      const std::optional<engine::Sprite> expected = FoodGroupCue::Picture(group, alt);
      // Fatal, because the texture of the expected picture is read further down and an empty
      // optional has none.
      ASSERT_TRUE(expected.has_value()) << shelf->gameObject()->name() << " has no picture in " << ToName(alt);
      engine::GameObject* picture = shelf->gameObject()->Find(FoodSorter::groupPictureName);
      ASSERT_NE(picture, nullptr);
      EXPECT_TRUE(picture->activeSelf());
      EXPECT_EQ(picture->GetComponent<engine::Image>()->sprite.texture, expected->texture)
          << shelf->gameObject()->name();
      const engine::Color board = Utils::GetChildComponentByName<engine::Image>(shelf, "Shelf", true)->color();
      // Colours are collected as hex text in a set, so two boards of the same colour leave fewer
      // entries than there are shelves.
      colours.insert(FoodGroupCue::Hex(board));
    }
    EXPECT_EQ(colours.size(), Shelves(*game).size()) << "no two shelves alike";
  }
}

TEST(FoodSorterTest, AWrongShelfIsAMissAndTheArrowPointsAtTheMatchingZone) {
  GameHarness g;
  ASSERT_TRUE(g.h().Tap("ButtonStart"));
  g.h().Step();
  FoodSorter* game = OpenSortGame<FoodSorter>(g, "FoodSorter");
  ASSERT_NE(game, nullptr);
  FoodItem* item = ShownItem(*game);
  ASSERT_NE(item, nullptr);
  const std::string group(FoodGroupMemberName(item->foodGroup()));
  STFDropZone* right = ZoneNamed(*game, group);
  ASSERT_NE(right, nullptr) << group;
  STFDropZone* wrong = nullptr;
  // There is no break, so the last zone that is not the right one is used. Any such zone would do
  // for a miss.
  for (STFDropZone* zone : game->FindDropZones())
    if (zone != right) wrong = zone;
  ASSERT_NE(wrong, nullptr);

  DragOnto(g, *item, *wrong);
  g.h().Step();
  Arrow* arrow = Arrow::instance();
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->gameObject()->activeInHierarchy());
  // The arrow is compared with the ArrowTarget inside the matching zone, not with the zone's own
  // position, and may be off by less than half a unit on each axis.
  const engine::Vector3 at = right->GetComponentInChildren<ArrowTarget>(true)->transform().position();
  EXPECT_NEAR(arrow->transform().position().x, at.x, 0.5f);
  EXPECT_NEAR(arrow->transform().position().y, at.y, 0.5f);

  const std::vector<nlohmann::json> drops = DropEvents(g, "FoodSorter");
  // One drag must log one drop. The event names the zone the item was dropped on, not the one it
  // belonged to.
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]["eventName"], "Miss");
  EXPECT_EQ(drops[0]["foodItem"], item->gameObject()->name());
  EXPECT_EQ(drops[0]["dropZone"], wrong->gameObject()->name());
}

// A dragged item touches one zone at a time, so the zone it is dropped on is the one reported.
TEST(FoodSorterTemplateTest, NoDraggedItemTouchesTwoZonesAtOnce) {
  GameHarness g;
  FoodSorter* t = Template();
  ASSERT_NE(t, nullptr);
  // The width of an item while it is dragged: its template size, scaled by the container and again
  // by the enlargement during a drag. A change to any of the three changes the space the zones
  // need.
  const float dragged = FoodItemTemplate::size.x * SortingZoneParts::kContainerScale * SortTheFood::kDragScale;
  const std::vector<STFDropZone*> zones = t->GetComponentsInChildren<STFDropZone>(true);
  // Six shelves and the bin. The inner loop starts after the outer index, so each of the 21 pairs
  // is measured once.
  ASSERT_EQ(zones.size(), 7u);
  for (std::size_t i = 0; i < zones.size(); ++i) {
    for (std::size_t j = i + 1; j < zones.size(); ++j) {
      const auto a = zones[i]->GetComponent<engine::BoxCollider2D>()->WorldCorners();
      const auto b = zones[j]->GetComponent<engine::BoxCollider2D>()->WorldCorners();
      // Corner 0 holds the lowest coordinates and corner 2 the highest. If a spans 0 to 2 and b
      // spans 5 to 7, the differences are 3 and -7, and the larger is the gap. Where the two
      // overlap on this axis both are negative.
      const float gapX = std::max(b[0].x - a[2].x, a[0].x - b[2].x);
      const float gapY = std::max(b[0].y - a[2].y, a[0].y - b[2].y);
      // Distance on one axis is enough to keep two zones apart, so the larger gap counts. Shelves
      // side by side may share the same height.
      EXPECT_GT(std::max(gapX, gapY), dragged)
          << zones[i]->gameObject()->name() << " and " << zones[j]->gameObject()->name();
    }
  }
}

TEST(FoodSorterPlayTest, AShortGameFromTheMenuToItsEnd) {
  GameHarness g;
  // Both switches are set before the menu is refreshed and the game is tapped, so that they
  // already hold when the game starts.
  TestManager::shortGames = true;
  TestManager::overrideGameLock = true;
  ASSERT_TRUE(g.h().Tap("ButtonStart"));
  g.h().Step();
  MenuMiniGame::TryRefresh();
  ASSERT_TRUE(g.h().Tap("FoodSorter"));
  g.h().Step(2);
  // The game was opened through its menu button, so it is taken from the top of the screens. The
  // cast gives null if the tap led to another screen.
  auto* game = dynamic_cast<FoodSorter*>(g.top());
  ASSERT_NE(game, nullptr);
  std::set<std::string> shown;
  for (int n = 0; n < 5; ++n) {  // five items in a short game
    FoodItem* item = ShownItem(*game);
    ASSERT_NE(item, nullptr);
    shown.insert(item->gameObject()->name());
    STFDropZone* zone = game->GetCorrectDropZone(*item);
    ASSERT_NE(zone, nullptr) << item->gameObject()->name();
    DragOnto(g, *item, *zone);
    g.h().Step(45);  // the pulse of a hit, then the next item
  }
  // The names are in a set, so five entries mean that no food was shown twice.
  EXPECT_EQ(shown.size(), 5u);
  const auto events = ScreenEvents(g, "FoodSorter", "result");
  std::vector<std::string> names;
  for (const auto& [event, data] : events) names.push_back(event);
  // Exactly five also means that no sixth item was set up after the last hit.
  EXPECT_EQ(std::count(names.begin(), names.end(), "setCurItem"), 5);
  EXPECT_EQ(std::count(names.begin(), names.end(), "onHit"), 5);
  // Only the presence of the closing events is checked, not their order.
  for (const char* end : {"done", "duration", "gameStats", "result"})
    EXPECT_NE(std::find(names.begin(), names.end(), end), names.end()) << end;
  // The result panel over the game; its home button leads back to the menu.
  ASSERT_NO_FATAL_FAILURE(TapHomeOnResultPanel(g));
  EXPECT_EQ(g.topName(), "MenuMiniGame");
  std::size_t hits = 0;
  for (const nlohmann::json& drop : DropEvents(g, "FoodSorter")) hits += drop["eventName"] == "Hit";
  EXPECT_EQ(hits, 5u);
  EXPECT_EQ(MiniGameStats::Get("FoodSorter").StarCnt(), 5);
}

// The start and an item held over a shelf, in both art sets and both languages, for a person to
// look at: build/test/foodsorter_<AltX>_<EN|SV>_{start,drag}.png.
TEST(FoodSorterScreenshots, StartAndMidDragOverAShelf) {
  for (GraphicAlternative alt : Utils::graphicAlternatives) {
    for (LanguageCode lang : {LanguageCode::EN, LanguageCode::SV}) {
      // A new scene for every pair of art set and language, since both are fixed when the harness
      // is built.
      GameHarness g(SceneIn(lang, alt));
      FoodSorter* game = OpenForScreenshots<FoodSorter>(g, "FoodSorter");
      ASSERT_NE(game, nullptr);
      const std::string stem = ScreenshotStem("foodsorter", alt, lang);
      ASSERT_TRUE(g.h().Screenshot(stem + "_start.png"));
      auto* binText = Utils::GetChildComponentByName<engine::Text>(game, FoodSorter::trashBinTextName, true);
      ASSERT_NE(binText, nullptr);
      EXPECT_EQ(binText->text(), GameControl::language().trashBinText) << "the bin speaks the screen's language";
      FoodItem* item = ShownItem(*game);
      ASSERT_NE(item, nullptr);
      STFDropZone* zone = game->GetCorrectDropZone(*item);
      ASSERT_NE(zone, nullptr);
      // The last argument keeps the pointer down, so the item stays in the air over the zone for
      // the picture. The release follows after the screenshot.
      DragOnto(g, *item, *zone, false);
      // The item learns which zone it touches during a frame, so one has to pass before dropZone
      // is read.
      g.h().Step();
      EXPECT_EQ(item->dropZone.get(), zone) << "held over its zone";
      ASSERT_TRUE(g.h().Screenshot(stem + "_drag.png"));
      g.h().PointerUp(g.h().ScreenPointOf(zone->gameObject()));
    }
  }
}

}  // namespace
}  // namespace plateful::testing
