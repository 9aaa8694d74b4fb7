// The sorting game engine played through real drags in the game's scene, on a small screen made
// here: a spawn point, sorting zones named after foods (a food matches the zone of its name) and
// a container of real food items. A drop outside every zone, on a wrong zone and on the right
// one; the end of the play; the records of a drop in order; and a replayed start.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/Language.h"
#include "game/log/PlaybackMode.h"
#include "game/minigames/ResultPanel.h"
#include "game/minigames/sortthefood/STFDropZone.h"
#include "game/minigames/sortthefood/SortTheFood.h"
#include "game/screens/ScreenSizeManager.h"
#include "game/state/MiniGameStats.h"
#include "game/widgets/Arrow.h"
#include "game/widgets/ArrowTarget.h"
#include "game/widgets/Heart.h"
#include "tests/game/FoodGameTestSupport.h"

namespace plateful::testing {

// Shows the foods in `foods`; a food belongs on the zone of its own name.
class SortTestGame : public SortTheFood {
  // The tests open this screen, look up its statistics and read its log by the string
  // "SortTestGame", so renaming the class means changing those strings too.
  PLATEFUL_COMPONENT(SortTestGame, SortTheFood)
  std::vector<std::string> foods;
  // Decides which items from the container take part. With an empty list no food is accepted,
  // which is how the test of a game without items gets its empty play.
  bool HandlesFoodItemData(const FoodItemData& fid) const override {
    return std::find(foods.begin(), foods.end(), fid.name()) != foods.end();
  }
  // Compares object names, so a zone named after a food that is not in play, such as "Apple"
  // beside Banana and Milk, is a certain miss for every item.
  bool IsMatch(FoodItem& fi, STFDropZone& dropZone) override {
    return fi.gameObject()->name() == dropZone.gameObject()->name();
  }
};

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr Vector2 kSpawn{960, 800};
constexpr Vector2 kZoneSize{300, 300};
// Left edges for at most three zones; a template with more would read past the array. The zones
// are 300 wide with gaps of 350 between them, so an item 440 wide can touch two neighbours at
// once.
constexpr float kZoneLeft[] = {160, 810, 1460};
// Far from every zone, even for an item at twice its size.
constexpr Vector2 kOutside{1700, 900};

// Layout positions count y upwards from the bottom, pointer positions downwards from the top.
// Every point handed to the pointer functions has to pass through here, while positions read from
// a transform are compared without it.
Vector2 Pixel(Vector2 layout) { return {layout.x, ScreenSizeManager::referenceResolution.y - layout.y}; }

class SortTheFoodTest : public ::testing::Test {
 protected:
  // The template: the items wait off screen, the zones (pivot at their lower-left corner, as
  // their trigger fitting expects) stand in a row along the bottom with an arrow target above.
  void BuildTemplate(std::vector<std::string> foods, const std::vector<std::string>& zones) {
    SortTestGame* t = AddFoodGameTemplate<SortTestGame>();
    t->foods = std::move(foods);
    engine::GameObject* screen = t->gameObject();
    // The waiting items are parked far off screen so that they cannot touch a zone's trigger or
    // lie under the pointer.
    engine::UiFactory::Place(screen->Find("Items"), {0, 0}, {0, 0}, {-3000, -3000}, {0, 0});
    engine::GameObject* spawn = engine::UiFactory::CreateObject("SpawnPoint", screen);
    engine::UiFactory::Place(spawn, {0, 0}, {0, 0}, kSpawn, {10, 10});
    t->spawnPoint = spawn;
    for (std::size_t i = 0; i < zones.size(); ++i) {
      engine::Image* image = engine::UiFactory::CreateImage(zones[i], screen, engine::Color::FromBytes(200, 230, 255));
      // With the pivot at the lower-left corner, the middle of the zone lies at half its size,
      // which is why the trigger's offset is expected to be (150, 150).
      engine::UiFactory::Place(image->gameObject(), {0, 0}, {0, 0}, {kZoneLeft[i], 150}, kZoneSize, {0, 0});
      // The zone notices an item through its trigger, so its picture does not need to receive the
      // pointer.
      image->raycastTarget = false;
      image->gameObject()->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
      image->gameObject()->AddComponent<STFDropZone>();
      engine::UiFactory::CreateText("Label", image->gameObject(), "", 40);
      engine::GameObject* target = engine::UiFactory::CreateObject("ArrowTarget", image->gameObject());
      // Anchored to the middle of the zone's upper edge and 40 units above it, with the arrow
      // pointing down at the zone.
      engine::UiFactory::Place(target, {0.5f, 1}, {0.5f, 1}, {0, 40}, {10, 10});
      target->AddComponent<ArrowTarget>()->direction = Arrow::Direction::Down;
    }
    // Runs last, once the foods, the spawn point and the zones are in place, since the build fits
    // the triggers to the zones that exist by then.
    t->Rebuild();
  }
  SortTestGame* Open() {
    game = OpenFoodGame<SortTestGame>(g);
    return game;
  }

  // Uses the same lower edge of 150 as BuildTemplate, so the two must change together. Zone 0
  // gives (160 + 150, 150 + 150) = (310, 300).
  static Vector2 ZoneCentre(std::size_t i) { return {kZoneLeft[i] + kZoneSize.x / 2, 150 + kZoneSize.y / 2}; }
  // Null before a game is open and also when the game has no queue, as in a replay, so callers
  // check it before use.
  FoodItem* Current() const { return game && game->provider ? game->provider->curItem() : nullptr; }
  std::string CurrentName() const { return Current() ? Current()->gameObject()->name() : "<none>"; }
  // The press lands at the spawn point, so the current item must have settled there first; after a
  // hit or a miss the tests run frames before they call this again.
  void DragCurrentTo(Vector2 layout) { g.h().DragBetween(Pixel(kSpawn), Pixel(layout), 10); }

  // The screen's whole log, once the screen is closed.
  std::vector<std::string> Log() { return CloseAndReadLog(g, game); }
  // Each record as "<type tag> <event name>".
  static std::vector<std::string> Records(const std::vector<std::string>& lines) {
    std::vector<std::string> records;
    for (const std::string& line : lines) {
      // A line that does not parse to an object is skipped, so the result holds records only and
      // its indexes need not match those of the log.
      const nlohmann::json j = LineJson(line);
      if (j.is_object()) records.push_back(line.substr(0, line.find('{')) + " " + j.value("eventName", std::string()));
    }
    return records;
  }

  GameHarness g;
  SortTestGame* game = nullptr;
};

TEST_F(SortTheFoodTest, TheTemplateBuildFitsTheZonesAndShowsEachItemAtTheSpawnPoint) {
  BuildTemplate({"Banana", "Milk"}, {"Banana", "Milk"});
  ASSERT_NE(Open(), nullptr);
  for (STFDropZone* zone : game->FindDropZones()) {
    const auto* trigger = zone->GetComponent<engine::BoxCollider2D>();
    EXPECT_EQ(trigger->size, kZoneSize);
    EXPECT_EQ(trigger->offset, Vector2(150, 150));
  }
  ASSERT_TRUE(game->provider);
  EXPECT_EQ(game->provider->itemCnt(), 2);
  FoodItem* shown = Current();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->transform().position(), Vector3(kSpawn.x, kSpawn.y, 0));
  EXPECT_EQ(shown->transform().localScale(), Vector3(4, 4, 4)) << "the spawn point's scale";
  EXPECT_TRUE(shown->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
  ASSERT_TRUE(game->curTask());
  // Copied now because Log() closes the screen, after which the item must not be read. The other
  // tests keep their names in the same way.
  const std::string name = shown->gameObject()->name();
  EXPECT_EQ(game->curTask()->name, name);
  const auto events = ScreenEvents(Log());
  const auto setCurItem =
      std::find_if(events.begin(), events.end(), [](const auto& e) { return e.first == "setCurItem"; });
  ASSERT_NE(setCurItem, events.end());
  EXPECT_EQ(setCurItem->second, name);
}

TEST_F(SortTheFoodTest, ADropOutsideEveryZoneFliesBackAndCanBeDraggedAgain) {
  BuildTemplate({"Banana", "Milk"}, {"Banana", "Milk"});
  ASSERT_NE(Open(), nullptr);
  FoodItem* item = Current();
  ASSERT_NE(item, nullptr);
  // Starts from a known state, so that finding Neutral after the drop shows that the drop itself
  // caused no reaction.
  Heart::SetState(Heart::State::Neutral, -1);
  // From (960, 800) to (1700, 900) is 740 across and 100 up, about 747 units, which sets how long
  // the flight back takes.
  DragCurrentTo(kOutside);
  EXPECT_EQ(Heart::instance()->state, Heart::State::Neutral) << "no reaction";
  EXPECT_EQ(game->hitStreak(), 0);
  ASSERT_TRUE(game->curTask()) << "the task stays open";

  g.h().Step(60);  // 750 units at 1000 per second
  EXPECT_EQ(item->transform().position(), Vector3(kSpawn.x, kSpawn.y, 0));
  EXPECT_EQ(item->transform().localScale(), Vector3(4, 4, 4));
  EXPECT_TRUE(item->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
  EXPECT_EQ(Current(), item);

  // Picked up again and put where it belongs.
  const std::string name = item->gameObject()->name();
  // The test does not assume which food comes first; it reads the name and picks the zone from it,
  // Banana at 0 and Milk at 1.
  DragCurrentTo(ZoneCentre(name == "Banana" ? 0 : 1));
  const std::vector<std::string> lines = Log();
  const std::vector<nlohmann::json> drops = RecordsOfType(lines, SortTheFood::DropEvent::kTypeTag);
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0]["eventName"], "Out");
  EXPECT_EQ(drops[0]["foodItem"], name);
  EXPECT_EQ(drops[0]["dropZone"], "");
  EXPECT_EQ(drops[1]["eventName"], "Hit");
  EXPECT_EQ(drops[1]["dropZone"], name);
  const std::vector<std::string> names = EventNames(ScreenEvents(lines));
  EXPECT_EQ(std::count(names.begin(), names.end(), "taskDone"), 1) << "only the hit closes the task";
  EXPECT_EQ(std::count(names.begin(), names.end(), "onMiss"), 0);
  // The flight back logs where it ends, then the spawn sets the place and scale again.
  const std::vector<nlohmann::json> moves = RecordsOfType(lines, Draggable::LogEvent::kTypeTag);
  const auto ended =
      std::find_if(moves.begin(), moves.end(), [](const nlohmann::json& j) { return j["eventName"] == "endDrag"; });
  // Covers two cases: no endDrag at all, where the distance is 0, and too few records after it for
  // the loop below, which reads the four that follow.
  ASSERT_GE(moves.end() - ended, 5);
  std::vector<std::string> afterOut;
  for (auto it = ended + 1; it != ended + 5; ++it) afterOut.push_back((*it)["eventName"].get<std::string>());
  EXPECT_EQ(afterOut, (std::vector<std::string>{"setPos", "setLocalScale", "setPos", "setLocalScale"}));
}

TEST_F(SortTheFoodTest, AMissPointsAtTheRightZoneAndTheItemComesBackLast) {
  BuildTemplate({"Banana", "Milk"}, {"Banana", "Milk", "Apple"});
  ASSERT_NE(Open(), nullptr);
  FoodItem* missed = Current();
  ASSERT_NE(missed, nullptr);
  const std::string name = missed->gameObject()->name();
  // The index follows the order in which BuildTemplate was given the zones; the third one, Apple,
  // belongs to neither food.
  const std::size_t right = name == "Banana" ? 0 : 1;
  const std::string other = name == "Banana" ? "Milk" : "Banana";

  DragCurrentTo(ZoneCentre(2));  // "Apple"
  EXPECT_EQ(Heart::instance()->state, Heart::State::Sad);
  EXPECT_EQ(game->hitStreak(), 0);
  Arrow* arrow = Arrow::instance();
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->gameObject()->activeSelf());
  const auto* target = game->FindDropZones()[right]->GetComponentInChildren<ArrowTarget>();
  // Compares with the target inside the matching zone, not the one the item was dropped on, so an
  // arrow at the Apple zone would fail.
  EXPECT_EQ(arrow->transform().position(), target->transform().position()) << "at the zone of " << name;
  EXPECT_TRUE(arrow->hideWhenDone);
  EXPECT_FALSE(game->curTask()) << "closed with the zone's name";

  // The item stays current while it fades. After 30 frames it is still shown, and after 70 in all
  // it has been parked at (-500, -500) and the other food has taken its place.
  g.h().Step(30);
  EXPECT_EQ(Current(), missed) << "fading out";
  g.h().Step(40);
  EXPECT_EQ(missed->transform().position(), Vector3(-500, -500, 0));
  EXPECT_EQ(CurrentName(), other);
  ASSERT_EQ(game->provider->remaining().size(), 1u);
  // A missed item goes to the back of the queue instead of leaving it, so the play cannot end
  // before it has been sorted correctly.
  EXPECT_EQ(game->provider->remaining().back().get(), missed);
  EXPECT_FALSE(arrow->gameObject()->activeSelf()) << "hidden after its pulse";

  // The other item right, the missed one wrong once more, then right: one of two items was
  // ever missed.
  DragCurrentTo(ZoneCentre(right == 0 ? 1 : 0));
  g.h().Step(40);
  ASSERT_EQ(Current(), missed);
  DragCurrentTo(ZoneCentre(2));
  // A miss gets 70 frames and a hit 40, because the fade after a miss takes longer than the pulse
  // after a hit.
  g.h().Step(70);
  ASSERT_EQ(Current(), missed);
  // By now the item has been shown three times and missed twice, yet it counts as exposed once.
  EXPECT_EQ(MiniGameStats::Get("SortTestGame").GetItemExposeCntOfId(name), 1);
  DragCurrentTo(ZoneCentre(right));
  g.h().Step(40);

  const std::vector<std::string> lines = Log();
  const std::vector<nlohmann::json> drops = RecordsOfType(lines, SortTheFood::DropEvent::kTypeTag);
  std::vector<std::string> outcomes;
  for (const auto& d : drops)
    outcomes.push_back(d["eventName"].get<std::string>() + " " + d["dropZone"].get<std::string>());
  EXPECT_EQ(outcomes, (std::vector<std::string>{"Miss Apple", "Hit " + other, "Miss Apple", "Hit " + name}));
  const auto events = ScreenEvents(lines);
  std::vector<nlohmann::json> tasks;
  for (const auto& e : events) {
    if (e.first == "taskDone") tasks.push_back(nlohmann::json::parse(e.second));
  }
  // Each of the four drops closes a task of its own, so an item that comes back gets a new task
  // and its earlier failure stays on record.
  ASSERT_EQ(tasks.size(), 4u);
  EXPECT_EQ(tasks[0]["name"], name);
  EXPECT_EQ(tasks[0]["successful"], false);
  EXPECT_EQ(tasks[0]["resultData"], "Apple");
  EXPECT_EQ(tasks[1]["successful"], true);
  const auto result = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.first == "result"; });
  ASSERT_NE(result, events.end());
  EXPECT_FLOAT_EQ(nlohmann::json::parse(result->second)["accuracy"].get<float>(), 0.5f);
}

TEST_F(SortTheFoodTest, AMissShowsNoArrowWhenNoZoneMatches) {
  BuildTemplate({"Milk"}, {"Banana", "Apple"});
  ASSERT_NE(Open(), nullptr);
  // With a single food in play the first item is certain, and no zone bears its name, so a drop on
  // either zone is a miss without a place to point at.
  ASSERT_EQ(CurrentName(), "Milk");
  DragCurrentTo(ZoneCentre(0));
  EXPECT_EQ(Heart::instance()->state, Heart::State::Sad);
  EXPECT_FALSE(Arrow::instance()->gameObject()->activeSelf());
}

// The label keeps its own colour: highlight-coloured text on the highlight-tinted zone cannot be read.
TEST_F(SortTheFoodTest, AZoneUnderADraggedItemTintsEveryGraphicOfItsOwnButItsLabel) {
  BuildTemplate({"Banana"}, {"Banana", "Milk"});
  ASSERT_NE(Open(), nullptr);
  STFDropZone* zone = game->FindDropZones()[1];
  zone->SetText("Mjölk");
  auto* image = zone->GetComponent<engine::Image>();
  auto* label = zone->GetComponentInChildren<engine::Text>();
  EXPECT_EQ(label->text(), "Mjölk");
  const engine::Color imageColor = image->color(), labelColor = label->color();
  // If the zone already had the highlight colour, the checks below would pass without any tinting.
  ASSERT_NE(imageColor, zone->highLightColor);

  g.h().PointerDown(Pixel(kSpawn));
  // Moves by hand instead of using DragCurrentTo, because the item has to stay held over the zone
  // while the colours are read.
  for (int i = 1; i <= 10; ++i) {
    g.h().PointerMove(Pixel(kSpawn + (ZoneCentre(1) - kSpawn) * (static_cast<float>(i) / 10)));
    g.h().Step();
  }
  EXPECT_EQ(image->color(), zone->highLightColor);
  EXPECT_EQ(label->color(), labelColor);
  EXPECT_EQ(game->FindDropZones()[0]->GetComponent<engine::Image>()->color(), imageColor) << "the other zone stays";
  g.h().PointerUp(Pixel(ZoneCentre(1)));
  // Read straight after the release with no frame in between, so the tint has to be taken back by
  // the drop itself.
  EXPECT_EQ(image->color(), imageColor);
  EXPECT_EQ(label->color(), labelColor);
}

TEST_F(SortTheFoodTest, AHitReactsAtOnceAndTheNextItemComesAfterThePulse) {
  BuildTemplate({"Banana", "Milk"}, {"Banana", "Milk"});
  ASSERT_NE(Open(), nullptr);
  FoodItem* hit = Current();
  ASSERT_NE(hit, nullptr);
  const std::string name = hit->gameObject()->name();
  const std::size_t zone = name == "Banana" ? 0 : 1;
  DragCurrentTo(ZoneCentre(zone));

  EXPECT_EQ(Heart::instance()->state, Heart::State::Happy);
  EXPECT_EQ(SpeechBubble::instance()->pendingText, GameControl::language().taskSuccess);
  EXPECT_EQ(game->hitStreak(), 1);
  EXPECT_FALSE(hit->GetComponent<engine::CanvasGroup>()->blocksRaycasts) << "a sorted item stays put";
  // The pulse ends between frame 25 and frame 35: at 25 the sorted item is still the current one,
  // at 35 the next has taken its place.
  g.h().Step(25);
  EXPECT_EQ(Current(), hit) << "still pulsing";
  g.h().Step(10);
  ASSERT_NE(Current(), hit);
  EXPECT_EQ(Current()->transform().position(), Vector3(kSpawn.x, kSpawn.y, 0));
  // A sorted item is left at 1.5, smaller than the 4 it has at the spawn point and the 2 it has
  // while dragged.
  EXPECT_EQ(hit->transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_EQ(hit->transform().position(), Vector3(ZoneCentre(zone).x, ZoneCentre(zone).y, 0)) << "left where dropped";

  // The records of the hit, from the pick-up to the next item, in order.
  const std::vector<std::string> lines = Log();
  const std::vector<std::string> records = Records(lines);
  const auto begin = std::find(records.begin(), records.end(), "Draggable+LogEvent beginDrag");
  // The search starts at the pick-up, because setCurItem was also logged when the first item was
  // shown. If the pick-up is missing, this search finds nothing either, so the one check below
  // covers both.
  const auto next = std::find(begin, records.end(), "ScreenBase+LogEvent setCurItem");
  ASSERT_NE(next, records.end());
  std::vector<std::string> hitRecords(begin, next + 1);
  // Moves, and the bubble's openings, closings and readings, which come as its animation runs.
  for (const char* left : {"Draggable+LogEvent drag", "SpeechBubble+LogEvent change", "AudioControl+LogEvent speak"}) {
    // The whole string is compared, so removing "drag" leaves "beginDrag" and "endDrag" in the
    // list.
    hitRecords.erase(std::remove(hitRecords.begin(), hitRecords.end(), left), hitRecords.end());
  }
  // The order is part of the test: the task is closed before the drop is recorded, the heart and
  // onHit follow, and the item leaves the zone only after the drag has ended.
  std::vector<std::string> expected{
      "Draggable+LogEvent beginDrag",     "ScreenBase+LogEvent startPlaying", "Heart+LogEvent setState",
      "Draggable+LogEvent setLocalScale", "Draggable+LogEvent dropZoneEnter", "ScreenBase+LogEvent taskDone",
      "SortTheFood+DropEvent Hit",        "Draggable+LogEvent dropZoneDrop",  "Heart+LogEvent setState",
      "ScreenBase+LogEvent onHit",        "Draggable+LogEvent endDrag",       "Draggable+LogEvent dropZoneExit",
      "ScreenBase+LogEvent setCurItem"};
  // The item reaches 220 to either side of its centre. Moving left it touches the left zone, whose
  // right edge is at 460, from x = 680, but clears the middle zone's edge at 810 only below x =
  // 590. The two extra records therefore go in right after the first dropZoneEnter. A drag to the
  // middle zone goes straight down and meets no neighbour.
  if (zone == 0) {
    // On its way from the spawn point to the left zone the item (440 wide while dragged) passes
    // over the middle one: it enters the left zone before it has left the middle one.
    expected.insert(expected.begin() + 5, {"Draggable+LogEvent dropZoneEnter", "Draggable+LogEvent dropZoneExit"});
  }
  EXPECT_EQ(hitRecords, expected);
  const std::vector<nlohmann::json> moves = RecordsOfType(lines, Draggable::LogEvent::kTypeTag);
  const auto picked =
      std::find_if(moves.begin(), moves.end(), [](const nlohmann::json& j) { return j["eventName"] == "beginDrag"; });
  const auto scale =
      std::find_if(picked, moves.end(), [](const nlohmann::json& j) { return j["eventName"] == "setLocalScale"; });
  ASSERT_NE(scale, moves.end());
  EXPECT_EQ((*scale)["src"], name);
  EXPECT_EQ((*scale)["data"], Draggable::Vector3Json({2, 2, 2})) << "twice its size while dragged";
  // The source is checked because the next item logs a scale of its own when it is placed, and the
  // search starts one past the pick-up's scale so as not to find that again.
  const auto settled = std::find_if(scale + 1, moves.end(), [&name](const nlohmann::json& j) {
    return j["eventName"] == "setLocalScale" && j["src"] == name;
  });
  ASSERT_NE(settled, moves.end()) << "the pulse logs the scale it leaves";
  EXPECT_EQ((*settled)["data"], Draggable::Vector3Json({1.5f, 1.5f, 1.5f}));
  const std::vector<nlohmann::json> drops = RecordsOfType(lines, SortTheFood::DropEvent::kTypeTag);
  ASSERT_EQ(drops.size(), 1u);
  // Comparing the whole record instead of single fields also catches a field that was added or
  // dropped.
  EXPECT_EQ(drops[0].dump(), nlohmann::json::parse(R"({"time":0,"frameIdx":0,"eventName":"Hit","foodItem":")" + name +
                                                   R"(","dropZone":")" + name + R"("})")
                                 .dump())
      << "the base fields, then the item and the zone";
}

TEST_F(SortTheFoodTest, TheLastHitEndsThePlayAfterItsPulse) {
  BuildTemplate({"Banana", "Milk"}, {"Banana", "Milk"});
  ASSERT_NE(Open(), nullptr);
  for (int i = 0; i < 2; ++i) {
    const std::string name = CurrentName();
    DragCurrentTo(ZoneCentre(name == "Banana" ? 0 : 1));
    // 20 frames fall within the pulse and 40 lie beyond it, so the play count is read once before
    // and once after the end of the last pulse.
    g.h().Step(20);
    if (i == 1) {
      EXPECT_EQ(MiniGameStats::Get("SortTestGame").PlayCnt(), 0) << "not before the pulse ends";
    }
    g.h().Step(20);
  }
  EXPECT_TRUE(game->provider->done());
  const MiniGameStats& stats = MiniGameStats::Get("SortTestGame");
  EXPECT_EQ(stats.PlayCnt(), 1);
  // Two hits without a miss give an accuracy of 1 and the five stars that the result record
  // repeats.
  EXPECT_EQ(stats.StarCnt(), 5);
  std::vector<std::pair<std::string, std::string>> ends;
  for (const auto& e : ScreenEvents(Log())) {
    if (e.first == "done" || e.first == "result") ends.push_back(e);
  }
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].first, "done");
  EXPECT_EQ(nlohmann::json::parse(ends[1].second)["accuracy"], 1.0);
  EXPECT_EQ(nlohmann::json::parse(ends[1].second)["starCnt"], 5);
}

TEST_F(SortTheFoodTest, AGameWithoutItemsScoresNothingAndClosesBackToTheScreenBelow) {
  BuildTemplate({}, {"Banana", "Milk"});
  MiniGameStats& stats = MiniGameStats::Get("SortTestGame");
  // A count other than zero is set beforehand, so that a result written by the empty game would
  // show as a change.
  stats.SetStarCnt(2);
  const ScreenBase* below = g.top();
  ASSERT_NE(below, nullptr);
  // Held through a Ref because the screen closes itself within the next frames; the Ref then reads
  // as null, whereas a plain pointer would dangle.
  const engine::Ref<ScreenBase> opened(ScreenPrefabManager::CreateInstance("SortTestGame"));
  ASSERT_NE(opened.get(), nullptr);
  g.h().Step(3);

  EXPECT_EQ(opened.get(), nullptr) << "the empty game is gone";
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Error, "no food item to play"));
  EXPECT_EQ(stats.StarCnt(), 2);
  EXPECT_EQ(stats.PlayCnt(), 0);
  EXPECT_FALSE(stats.TimeChallengeUnlocked());
  EXPECT_EQ(stats.TimeChallengeRecord(), std::numeric_limits<float>::max());
  EXPECT_TRUE(g.h().scene().FindObjectsOfType<ResultPanel>().empty());
  EXPECT_EQ(g.top(), below) << "the child is back where the game was opened";

  // Read from the harness directly, since Log() needs an open game to close and this one is
  // already gone.
  const std::vector<std::string> names = EventNames(ScreenEvents(g.LogLines("SortTestGame", 1)));
  EXPECT_EQ(std::count(names.begin(), names.end(), "result"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "close"), 2) << "the mini-game's and the screen's";
}

TEST_F(SortTheFoodTest, AReplayedScreenMakesNoQueueAndShowsNoItem) {
  BuildTemplate({"Banana", "Milk"}, {"Banana", "Milk"});
  PlaybackMode playback;
  // Playback has to be running before the screen opens, because it is the start of the screen that
  // leaves out the queue and the first item.
  playback.Begin();
  ASSERT_NE(Open(), nullptr);
  EXPECT_FALSE(game->provider);
  EXPECT_FALSE(game->curTask());
  for (FoodItem* item : game->GetComponentsInChildren<FoodItem>(true)) {
    EXPECT_NE(item->transform().position(), Vector3(kSpawn.x, kSpawn.y, 0)) << item->gameObject()->name();
  }
  playback.End();
  const std::vector<std::string> names = EventNames(ScreenEvents(Log()));
  EXPECT_EQ(std::count(names.begin(), names.end(), "setCurItem"), 0);
  // The start is still logged once, so the screen did start and left out only the choice of an
  // item.
  EXPECT_EQ(std::count(names.begin(), names.end(), "start"), 1);
}

}  // namespace
}  // namespace plateful::testing
