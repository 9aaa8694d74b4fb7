// The food game bases in the game's scene: the template building step filling the container
// from the food item templates, the art set reaching every item, the overview grid, the replay
// restoring the first arrangement at every "start" and handing drag records to their items, and
// the first drag starting the play.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/food/FoodItemData.h"
#include "game/log/PlaybackMode.h"
#include "game/minigames/FoodDragDropGame.h"
#include "game/widgets/Heart.h"
#include "game/widgets/SpeechBubble.h"
#include "tests/game/FoodGameTestSupport.h"

namespace plateful::testing {

// No food lists this class.
class NoFoodGame : public FoodGame {
  PLATEFUL_COMPONENT(NoFoodGame, FoodGame)
};

// Shows the foods named in `foods`, or every food.
class PickedFoodsGame : public FoodDragDropGame {
  PLATEFUL_COMPONENT(PickedFoodsGame, FoodDragDropGame)
  std::vector<std::string> foods;
  // When true, the name list is ignored. With it false and `foods` empty no record is handled, so
  // a test has to set one of the two before Rebuild.
  bool allFoods = false;
  // The filter works on the record's name, compared exactly; a listed name without a record just
  // matches nothing and is not reported here.
  bool HandlesFoodItemData(const FoodItemData& fid) const override {
    return allFoods || std::find(foods.begin(), foods.end(), fid.name()) != foods.end();
  }
};

namespace {

using engine::Vector3;

// Direct children in sibling order, inactive ones included. Comparing two of these lists therefore
// checks the order as well as the names.
std::vector<std::string> ChildNames(const engine::GameObject* object) {
  std::vector<std::string> names;
  for (int i = 0; i < object->childCount(); ++i) names.push_back(object->GetChild(i)->name());
  return names;
}

// Dereferences the container reference, so it must already be set; the first test asserts that
// after Rebuild before it calls this.
engine::GameObject* Items(const FoodGame* game) { return game->foodItemContainer->gameObject(); }

// A rebuilt template of PickedFoodsGame showing `foods`, laid out for the overview.
PickedFoodsGame* PickedFoodsTemplate(std::vector<std::string> foods) {
  // The order matters: the names must be in place before Rebuild, which fills the container by
  // them, and the items must exist before they can be laid out.
  PickedFoodsGame* game = AddFoodGameTemplate<PickedFoodsGame>();
  game->foods = std::move(foods);
  game->Rebuild();
  game->ArrangeItemsForEditorOverview();
  return game;
}

TEST(FoodGameTest, RebuildFillsTheContainerWithTheHandledFoodsInTheDataOrder) {
  // Comes before the templates because AddFoodGameTemplate hangs them below the
  // ScreenPrefabManager instance.
  GameHarness g;
  // A game that no food lists: whatever the container held goes, nothing comes.
  NoFoodGame* none = AddFoodGameTemplate<NoFoodGame>();
  // A plain object without a FoodItem: Rebuild has to empty the container of such children too,
  // not just of food items.
  engine::UiFactory::CreateObject("Leftover", none->gameObject()->Find("Items"));
  none->Rebuild();
  ASSERT_NE(none->foodItemContainer.get(), nullptr);
  EXPECT_EQ(Items(none)->childCount(), 0);

  // Milk's template is missing: it is reported and left out.
  engine::GameObject* templates = FoodItem::wipPrefabContainer();
  ASSERT_NE(templates, nullptr);
  // Destroyed at once rather than at the end of the frame, because Rebuild looks for the template
  // later in this same frame.
  engine::Object::DestroyImmediate(templates->Find("Milk"));
  PickedFoodsGame* game = AddFoodGameTemplate<PickedFoodsGame>();
  game->foods = {"Banana", "Milk", "Spirits", "Ghee"};
  game->Rebuild();
  std::vector<std::string> expected;
  for (const auto& fid : FoodItemData::GetInstances()) {
    // The expected names follow the order of the data records, so the order in which `foods` lists
    // them has no influence on the result.
    if (fid->name() != "Milk" && game->HandlesFoodItemData(*fid)) expected.push_back(fid->name());
  }
  // Four names less Milk make three. Without this check a food gone from the data would shorten
  // both lists and the comparison below would still hold.
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(ChildNames(Items(game)), expected);
  // The key and the next word stand together without a space in the logged text, and the search
  // matches it literally.
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Error, "FoodItem Milksaknas"));
  for (FoodItem* item : Items(game)->GetComponentsInChildren<FoodItem>(true)) {
    SCOPED_TRACE(item->gameObject()->name());
    EXPECT_EQ(item->assetName(), item->gameObject()->name());
    // Rebuild leaves the items stacked at the container's origin at normal size; spreading them
    // out is the separate overview step, which has not run here.
    EXPECT_EQ(item->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(item->transform().localScale(), Vector3::One());
  }
  EXPECT_EQ(game->GetFoodItem("Banana"), Items(game)->Find("Banana")->GetComponent<FoodItem>());
  EXPECT_EQ(game->GetFoodItem("Milk"), nullptr);
  EXPECT_EQ(game->GetFoodItem("Banana/Caption"), nullptr) << "a path to an object without a food item";
}

TEST(FoodGameTest, TheArtSetReachesEveryFoodItemOfTheScreenInactiveOnesToo) {
  GameHarness g;
  PickedFoodsGame* game = PickedFoodsTemplate({"Banana", "Ghee", "Spirits"});
  // Makes one item inactive, so the art set is seen to reach it only if the game's search includes
  // inactive objects.
  Items(game)->GetChild(1)->SetActive(false);
  // An item outside the container belongs to the screen as well.
  FoodItem* loose = FoodItem::CreateInstance("Milk");
  ASSERT_NE(loose, nullptr);
  loose->gameObject()->SetParent(game->gameObject(), false);

  game->SetGraphicAlternative(GraphicAlternative::AltB);
  EXPECT_EQ(game->graphicAlternative, GraphicAlternative::AltB);
  const std::vector<FoodItem*> items = game->GetComponentsInChildren<FoodItem>(true);
  // Three items in the container, one of them inactive, plus the loose Milk.
  ASSERT_EQ(items.size(), 4u);
  for (FoodItem* item : items) {
    SCOPED_TRACE(item->gameObject()->name());
    EXPECT_EQ(item->graphicAlternative, GraphicAlternative::AltB);
    // Entry 1 of spriteInfos belongs to AltB, entry 0 to AltA. The current spriteInfo must have
    // been switched along with the enum value.
    EXPECT_EQ(item->spriteInfo.sprite, item->spriteInfos.at(1).sprite);
  }
}

TEST(FoodGameTest, TheOverviewLaysTheActiveItemsOutInRowsOfTen) {
  GameHarness g;
  PickedFoodsGame* game = AddFoodGameTemplate<PickedFoodsGame>();
  game->allFoods = true;
  game->Rebuild();
  // The table below reaches child 23, in the third row, so the data must supply enough foods for
  // that.
  ASSERT_GE(Items(game)->childCount(), 30);
  Items(game)->GetChild(3)->SetActive(false);  // skipped: the 23rd active item is child 23
  game->ArrangeItemsForEditorOverview();
  // Active item n, counted from 0, stands at x = 100 * (n % 10) and y = -100 * (n / 10). With
  // child 3 skipped, child 4 is n = 3 at x 300, child 10 is n = 9 at the row's end, child 11 is n
  // = 10 and opens the second row, and child 23 is n = 22 at (200, -200). Child 3 stays at the
  // origin where Rebuild left it.
  const struct {
    int child;
    Vector3 position;
  } cases[] = {{0, {0, 0, 0}},     {2, {200, 0, 0}},     {4, {300, 0, 0}}, {10, {900, 0, 0}},
               {11, {0, -100, 0}}, {23, {200, -200, 0}}, {3, {0, 0, 0}}};
  for (const auto& c : cases) {
    EXPECT_EQ(Items(game)->GetChild(c.child)->transform().localPosition(), c.position) << "child " << c.child;
  }
}

class FoodGameReplayTest : public ::testing::Test {
 protected:
  // The template has to be built before an instance can be opened from it, and playback begins
  // only once the game is open. A constructor cannot use ASSERT, so each test checks `game` for
  // null itself.
  FoodGameReplayTest() {
    PickedFoodsTemplate({"Banana", "Ghee", "Spirits"});
    game = OpenFoodGame<PickedFoodsGame>(g);
    playback.Begin();
    playback.LogLoading();
  }

  // Feeds the game the screen record "start" under its own name, as a replayed log would; the
  // result tells whether the game handled it.
  bool ReplayStart() {
    return game->HandlePlaybackEvent(ScreenBase::LogEvent(LogEventBase::evtStart, game->name(), ""));
  }
  // World positions keyed by item name, so a copy can be compared with the original it replaces.
  // Only the container is searched, which keeps the parked originals, with the same names, out of
  // the map.
  std::map<std::string, Vector3> Positions() const {
    std::map<std::string, Vector3> positions;
    for (FoodItem* item : Items(game)->GetComponentsInChildren<FoodItem>(true)) {
      positions[item->gameObject()->name()] = item->transform().position();
    }
    return positions;
  }

  GameHarness g;
  PickedFoodsGame* game = nullptr;
  PlaybackMode playback;  // as while the log player replays a log
};

TEST_F(FoodGameReplayTest, EveryReplayedStartBeginsWithFreshCopiesOfTheFirstArrangement) {
  ASSERT_NE(game, nullptr);
  // Taken before the first replayed start, so it describes the original items; both later
  // arrangements are measured against it.
  const std::map<std::string, Vector3> first = Positions();
  ASSERT_EQ(first.size(), 3u);
  const std::vector<std::string> order = ChildNames(Items(game));

  ASSERT_TRUE(ReplayStart());
  // The first replayed start moves the originals below this inactive object and puts copies of
  // them into the container.
  engine::GameObject* parked = game->gameObject()->Find("playbackOriginalFoodItems");
  ASSERT_NE(parked, nullptr);
  EXPECT_FALSE(parked->activeSelf());
  EXPECT_EQ(ChildNames(parked), order);
  EXPECT_EQ(ChildNames(Items(game)), order) << "copies under the original names";
  EXPECT_EQ(Positions(), first);
  // Covers the copies and the parked originals alike: during replay the items move by records, so
  // none of their colliders is on.
  for (engine::BoxCollider2D* c : game->GetComponentsInChildren<engine::BoxCollider2D>(true))
    EXPECT_FALSE(c->enabled());

  // A replayed drag moves the copy; the next "start" brings a fresh copy at the first place.
  FoodItem* moved = game->GetFoodItem("Banana");
  ASSERT_NE(moved, nullptr);
  // The parked original has the same name, so the lookup must be shown to give the copy in the
  // container.
  EXPECT_EQ(moved->gameObject()->parent(), Items(game));
  // The beginDrag record returns false and the setLocalScale record true. The position checked
  // below is the second record's, 710 and not 700.
  EXPECT_FALSE(game->HandlePlaybackEvent(Draggable::LogEvent("beginDrag", "Banana", "", {700, 300, 0})));
  EXPECT_TRUE(game->HandlePlaybackEvent(
      Draggable::LogEvent("setLocalScale", "Banana", Draggable::Vector3Json({2, 2, 2}), {710, 300, 0})));
  EXPECT_EQ(moved->transform().position(), Vector3(710, 300, 0));
  EXPECT_EQ(moved->transform().localScale(), Vector3(2, 2, 2));

  ASSERT_TRUE(ReplayStart());
  g.h().Step();  // the replaced copies are destroyed at the end of the frame
  FoodItem* fresh = game->GetFoodItem("Banana");
  ASSERT_NE(fresh, nullptr);
  // The old copy lived until the end of the frame in which the new one was made, so the two
  // addresses cannot coincide. The old object is gone by now: only its pointer value may be
  // compared.
  EXPECT_NE(fresh, moved);
  EXPECT_EQ(Positions(), first);
  EXPECT_EQ(fresh->transform().localScale(), Vector3::One());
  EXPECT_EQ(ChildNames(Items(game)), order);
  EXPECT_EQ(ChildNames(parked), order) << "the originals are parked once";
  // Three parked originals and three fresh copies. Replaced copies that were not destroyed, or
  // originals parked a second time, would raise the number.
  EXPECT_EQ(game->gameObject()->GetComponentsInChildren<FoodItem>(true).size(), 6u);
}

TEST_F(FoodGameReplayTest, ADragRecordOfAnUnknownItemIsReported) {
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(ReplayStart());
  const Draggable::LogEvent record("drag", "Pineapple", "", {1, 2, 0});
  EXPECT_FALSE(game->HandlePlaybackEvent(record));
  // The error carries the whole record as JSON, so the expected text is built by writing the same
  // record.
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Error, "Hittar inte FoodItem för " + engine::Json::Write(record)));
  EXPECT_FALSE(game->HandlePlaybackEvent(Heart::LogEvent(Heart::State::Happy))) << "not a screen or drag record";
}

TEST(FoodGameTest, TheFirstDragStartsThePlayHidesTheBubbleAndCalmsTheHeart) {
  GameHarness g;
  PickedFoodsTemplate({"Banana"});
  PickedFoodsGame* game = OpenFoodGame<PickedFoodsGame>(g);
  ASSERT_NE(game, nullptr);
  // Opening the screen does not start the play; the first drag does.
  EXPECT_FALSE(game->isPlaying());
  FoodItem* banana = game->GetFoodItem("Banana");
  ASSERT_NE(banana, nullptr);

  // Heart and bubble are put into states that differ from the expected ones, otherwise the checks
  // after the drag would pass without the game doing anything.
  Heart::SetState(Heart::State::Happy, -1);
  SpeechBubble::SetText("Drag me", -1);
  EXPECT_EQ(g.RestingBubbleText(), "Drag me");
  ASSERT_TRUE(g.h().DragTo("Banana", {500, 300}, 6));
  EXPECT_TRUE(game->isPlaying());
  const float start = game->startTimeSec();
  EXPECT_EQ(Heart::instance()->state, Heart::State::Neutral);
  EXPECT_EQ(g.RestingBubbleText(), "");

  Heart::SetState(Heart::State::Sad, -1);
  // Makes sure the banana can be picked up a second time, whatever the first drop left its drag
  // start at.
  banana->EnableDragStart(true);
  ASSERT_TRUE(g.h().DragTo("Banana", {900, 300}, 6));
  EXPECT_EQ(game->startTimeSec(), start) << "the play started with the first drag";
  // The heart is calmed by the second drag too, although the start time stays that of the first.
  EXPECT_EQ(Heart::instance()->state, Heart::State::Neutral);

  // Reading the log closes the screen, so this has to come last. "startPlaying" appears once in
  // spite of the two drags.
  EXPECT_EQ(
      EventNames(ScreenEvents(CloseAndReadLog(g, game))),
      (std::vector<std::string>{"buildVersion", "graphicAlternative", "start", "startPlaying", "close", "close"}));
}

}  // namespace
}  // namespace plateful::testing
