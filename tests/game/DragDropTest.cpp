// Drag and drop through real pointer events: the records a drag leaves in the screen's log, the
// drop handed to the game, spawner copies, the collider and hit blocking during a drag, the
// zone an item is over when zones touch, and the replay of a recorded drag on fresh items.
#include <gtest/gtest.h>

#include "game/log/PlaybackMode.h"
#include "game/screens/SettingsPanel.h"
#include "tests/game/DragTestSupport.h"

namespace plateful::testing {
namespace {

using engine::Vector2;
using engine::Vector3;
using Event = Draggable::LogEvent;

TEST_F(DragSceneTest, ADragOntoAZoneLogsEveryStepAndHandsTheDropToTheGame) {
  DropZone* zone = MakeZone("ZoneA", {1200, 540});
  MakeItem("Apple", {300, 540});
  harness.Step();  // the item starts
  // 12 moves of 75 units: 0.039 of the screen's width each, so every third one is logged. The
  // item (120 wide) first overlaps the zone (x 1050..1350) at the tenth move, x = 1050.
  harness.DragBetween(Pixel({300, 540}), Pixel({1200, 540}), 12);

  // Stops on a wrong count before drops[0] is read.
  ASSERT_EQ(game->drops.size(), 1u);
  EXPECT_EQ(game->drops[0].item, "Apple");
  EXPECT_EQ(game->drops[0].zone, "ZoneA");
  EXPECT_EQ(zone->GetComponent<engine::Image>()->color(), engine::Color::White()) << "highlight removed";

  const auto records = CloseAndReadLog();
  // Three moves make 225 units, 0.117 of the width and so over the tenth that a drag record needs:
  // moves 3, 6, 9 and 12 are logged. The zone is entered between the third and fourth of these,
  // and it is left last, because the release and not a move ends the overlap.
  const std::vector<std::string> expected = {"start",         "beginDrag", "drag",    "drag",        "drag",
                                             "dropZoneEnter", "drag",      "endDrag", "dropZoneExit"};
  ASSERT_EQ(Names(records), expected);
  // One position per record above: 525, 750, 975 and 1200 are the logged moves, and 1050 is the
  // entry. At 975 the item's right edge is at 1035, still short of the zone's edge at 1050.
  const std::vector<float> xs = {300, 300, 525, 750, 975, 1050, 1200, 1200, 1200};
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(records[i].eventName);
    EXPECT_EQ(records[i].src, "Apple");
    EXPECT_EQ(records[i].pos, Vector3(xs[i], 540, 0));
    // Only zone records carry data, namely the zone's name.
    const bool zoneRecord = records[i].eventName.starts_with("dropZone");
    EXPECT_EQ(records[i].data, zoneRecord ? "ZoneA" : "");
    if (i > 0) {
      // Several records may share a frame, so the numbers may repeat but not go back.
      EXPECT_LE(records[i - 1].frameIdx, records[i].frameIdx);
    }
  }
}

// The item moves along y = 300 and stops at x = 700, far from the zone at (1500, 800). The game
// still gets the drop, with an empty zone name.
TEST_F(DragSceneTest, ADropOutsideEveryZoneGivesTheGameNoZone) {
  MakeZone("ZoneA", {1500, 800});
  MakeItem("Apple", {300, 300});
  harness.Step();
  harness.DragBetween(Pixel({300, 300}), Pixel({700, 300}), 8);

  ASSERT_EQ(game->drops.size(), 1u);
  EXPECT_EQ(game->drops[0].zone, "");
  const auto names = Names(CloseAndReadLog());
  EXPECT_EQ(std::count(names.begin(), names.end(), "dropZoneEnter"), 0);
  EXPECT_EQ(names.back(), "endDrag");
}

// The limit is 192 units. Four moves of 50 pass it only with the last, at 200, which gives one
// drag record; four of 45 end at 180 and give none.
TEST_F(DragSceneTest, OnlyAMoveOfMoreThanATenthOfTheScreenLogsADragRecord) {
  // x distances from the start, as fractions of the 1920 units of the screen's width.
  const struct {
    float distance;
    std::vector<std::string> expected;
  } cases[] = {
      {180, {"start", "beginDrag", "endDrag"}},          // 0.094
      {200, {"start", "beginDrag", "drag", "endDrag"}},  // 0.104
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    // Reading the log closed the screen of the first round. Its log is deleted before the new
    // screen is built, so the next reading finds only the log of its own round.
    if (!screen) {
      engine::Files::Delete(engine::Files::ListFiles(LogManager::GetLogDir(kScreenName), "*.log").front());
      screen = BuildScreen(canvas);
    }
    MakeItem("Apple", {300, 300});
    harness.Step();
    harness.DragBetween(Pixel({300, 300}), Pixel({300 + c.distance, 300}), 4);
    EXPECT_EQ(Names(CloseAndReadLog()), c.expected);
  }
}

// Follows the two switches through press, drag and release. They do not return together: the
// collider goes off on release, while the item keeps letting rays through until the game enables
// it again.
TEST_F(DragSceneTest, TheColliderIsOnAndRaysPassThroughOnlyWhileDragging) {
  Draggable* item = MakeItem("Apple", {300, 300});
  auto* collider = item->GetComponent<engine::BoxCollider2D>();
  auto* group = item->GetComponent<engine::CanvasGroup>();
  EXPECT_FALSE(collider->enabled()) << "switched off as soon as the item exists";
  harness.Step();
  EXPECT_FALSE(collider->enabled());
  EXPECT_TRUE(group->blocksRaycasts);

  harness.PointerDown(Pixel({300, 300}));
  EXPECT_FALSE(collider->enabled()) << "a press is not a drag yet";
  harness.PointerMove(Pixel({340, 300}));
  harness.Step();
  EXPECT_TRUE(collider->enabled());
  EXPECT_FALSE(group->blocksRaycasts);
  harness.PointerUp(Pixel({340, 300}));
  EXPECT_FALSE(collider->enabled());
  // Picking up again is the game's decision: until it says so, a press goes through the item.
  EXPECT_FALSE(group->blocksRaycasts);
  // The same gesture twice: here the press passes through the item and the count of drops stays at
  // 1; after EnableDragStart it picks the item up and the count becomes 2.
  harness.DragBetween(Pixel({340, 300}), Pixel({600, 300}), 4);
  EXPECT_EQ(game->drops.size(), 1u);
  item->EnableDragStart(true);
  harness.DragBetween(Pixel({340, 300}), Pixel({600, 300}), 4);
  EXPECT_EQ(game->drops.size(), 2u);
  EXPECT_EQ(item->transform().position(), Vector3(600, 300, 0));
}

// The panel is checked after the press and again after the first move, since only the start of a
// drag may hide it.
TEST_F(DragSceneTest, BeginningADragHidesTheSettingsPanel) {
  engine::GameObject* panel = engine::UiFactory::CreateObject("SettingsPanel", canvas);
  panel->AddComponent<SettingsPanel>();
  MakeItem("Apple", {300, 300});
  harness.Step();
  ASSERT_TRUE(SettingsPanel::isShown());

  harness.PointerDown(Pixel({300, 300}));
  harness.Step();
  EXPECT_TRUE(SettingsPanel::isShown()) << "a press is not a drag yet";
  harness.PointerMove(Pixel({340, 300}));
  harness.Step();
  EXPECT_FALSE(SettingsPanel::isShown());
  harness.PointerUp(Pixel({340, 300}));
  ASSERT_EQ(game->drops.size(), 1u);
}

TEST_F(DragSceneTest, ASpawnerLeavesANumberedCopyBehindOnEveryDrag) {
  MakeItem("Apple", {300, 300}, /*spawner=*/true);
  harness.Step();
  harness.DragBetween(Pixel({300, 300}), Pixel({800, 300}), 5);
  // Starts from the same point as the first drag, which works only because the spawner itself has
  // stayed there.
  harness.DragBetween(Pixel({300, 300}), Pixel({800, 700}), 5);

  Draggable* spawner = engine::GetChildComponentByName<Draggable>(screen, "Apple", true);
  Draggable* first = engine::GetChildComponentByName<Draggable>(screen, "Apple|0", true);
  Draggable* second = engine::GetChildComponentByName<Draggable>(screen, "Apple|1", true);
  ASSERT_TRUE(spawner && first && second);
  EXPECT_EQ(spawner->transform().position(), Vector3(300, 300, 0));
  EXPECT_FALSE(spawner->singleInstance);
  // The number for the next copy: two drags have used 0 and 1, for "Apple|0" and "Apple|1".
  EXPECT_EQ(spawner->cloneItr, 2);
  EXPECT_TRUE(spawner->GetComponent<engine::CanvasGroup>()->blocksRaycasts) << "the spawner can be picked up";
  EXPECT_FALSE(spawner->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(first->transform().position(), Vector3(800, 300, 0));
  EXPECT_EQ(second->transform().position(), Vector3(800, 700, 0));
  for (Draggable* copy : {first, second}) {
    // Copies are single items: dragging one moves it and leaves no further copy behind.
    EXPECT_TRUE(copy->singleInstance);
    EXPECT_EQ(copy->cloneItr, 0);
  }
  std::vector<std::string> names;
  for (int i = 0; i < screen->childCount(); ++i) names.push_back(screen->GetChild(i)->name());
  // Sorted because the test is about which items exist, not about their order among the siblings.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Apple", "Apple|0", "Apple|1"}));
  EXPECT_EQ(game->drops[0].item, "Apple|0");
  EXPECT_EQ(game->drops[1].item, "Apple|1");

  const auto records = CloseAndReadLog();
  std::vector<std::string> cloneAndBegin;
  for (const auto& r : records) {
    if (r.eventName == Event::evtClone || r.eventName == Event::evtBeginDrag) {
      cloneAndBegin.push_back(r.eventName + " " + r.src);
    }
  }
  // The clone is logged under the spawner's name and the drag under the copy's. A replay needs
  // this order, as the copy must exist before a record can be handed to it.
  EXPECT_EQ(cloneAndBegin,
            (std::vector<std::string>{"clone Apple", "beginDrag Apple|0", "clone Apple", "beginDrag Apple|1"}));
}

TEST_F(DragSceneTest, LeavingAZoneKeepsTheZoneTheItemHasSinceEntered) {
  // Side by side: an item crossing from A to B is over both for a while, then leaves A.
  DropZone* a = MakeZone("ZoneA", {1050, 540});
  DropZone* b = MakeZone("ZoneB", {1350, 540});
  Draggable* item = MakeItem("Apple", {300, 540});
  harness.Step();
  harness.PointerDown(Pixel({300, 540}));
  // At x = 1200 the item spans 1140 to 1260 and touches both zones, which meet at 1200. At 1300 it
  // spans 1240 to 1360 and has left A, so B is entered one move before A is left.
  for (float x = 400; x <= 1400; x += 100) {
    harness.PointerMove(Pixel({x, 540}));
    harness.Step();
  }
  // Leaving A must clear only A. If the exit simply reset the item's zone, the item would lie over
  // B with no zone and the drop would miss it.
  EXPECT_EQ(item->dropZone.get(), b);
  EXPECT_EQ(a->GetComponent<engine::Image>()->color(), engine::Color::White());
  EXPECT_EQ(b->GetComponent<engine::Image>()->color(), b->highLightColor);
  harness.PointerUp(Pixel({1400, 540}));
  ASSERT_EQ(game->drops.size(), 1u);
  EXPECT_EQ(game->drops[0].zone, "ZoneB");
  EXPECT_EQ(item->dropZone.get(), nullptr);

  std::vector<std::string> zoneRecords;
  for (const auto& r : CloseAndReadLog()) {
    if (r.eventName.starts_with("dropZone")) zoneRecords.push_back(r.eventName + " " + r.data);
  }
  EXPECT_EQ(zoneRecords, (std::vector<std::string>{"dropZoneEnter ZoneA", "dropZoneEnter ZoneB", "dropZoneExit ZoneA",
                                                   "dropZoneExit ZoneB"}));
}

TEST_F(DragSceneTest, AGameThatTakesTheItemLogsTheDropBeforeTheEndOfTheDrag) {
  DropZone* zone = MakeZone("ZoneA", {1200, 540});
  Draggable* item = MakeItem("Apple", {300, 540});
  game->onDrop = [](Draggable& dropped, DropZone* z) {
    // The zone is null for a drop outside every zone, so it is tested first.
    if (z) z->DropItem(dropped);
  };
  harness.Step();
  harness.DragBetween(Pixel({300, 540}), Pixel({1200, 540}), 6);
  EXPECT_EQ(item->dropZone.get(), nullptr);
  EXPECT_EQ(zone->GetComponent<engine::Image>()->color(), engine::Color::White());
  const auto names = Names(CloseAndReadLog());
  // The last three names are taken by iterator below, which needs at least three.
  ASSERT_GE(names.size(), 3u);
  // The game's handler runs during the release, so its dropZoneDrop comes before endDrag; the exit
  // from the zone follows as the last record.
  EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
            (std::vector<std::string>{"dropZoneDrop", "endDrag", "dropZoneExit"}));
}

TEST_F(DragSceneTest, PickingUpPlaysTheItemsSoundOrAPopAndEnteringAZoneTicks) {
  AddAudioControl();
  MakeZone("ZoneA", {1200, 540});
  Draggable* withSound = MakeItem("Apple", {300, 540});
  withSound->sfxPickup = engine::Resources::LoadAudioClip("Audio/Sfx/PickupCrunch");
  ASSERT_TRUE(withSound->sfxPickup);
  MakeItem("Pear", {300, 200});
  harness.Step();
  harness.DragBetween(Pixel({300, 540}), Pixel({1200, 540}), 6);
  // This item has no sound of its own and stays at y = 200, up to x = 500, away from the zone, so
  // it adds a pop but no tick.
  harness.DragBetween(Pixel({300, 200}), Pixel({500, 200}), 3);
  const std::vector<std::string> effects = harness.audio().PlayedClips("PlayerSfx");
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0], "PickupCrunch");
  // Compares only the start of the clip's name, so whatever follows "Pop" is left open.
  EXPECT_EQ(effects[1].rfind("Pop", 0), 0u) << effects[1] << ": an item without a sound pops";
  // Ticks go to a different player than the pickup sounds, and a single one is expected, for the
  // first item's entry into the zone.
  EXPECT_EQ(harness.audio().PlayedClips("PlayerExtra"), std::vector<std::string>{"Tick"});
}

TEST_F(DragSceneTest, WithoutALogManagerOrAudioControlTheDragStillWorks) {
  engine::GameObject* bare = engine::UiFactory::CreateObject("Bare", canvas);
  engine::UiFactory::Stretch(bare);
  // The game component sits on this plain object and the item is placed below it, so the drop has
  // to arrive here without the fixture's usual screen.
  bare->AddComponent<DropTestGame>();
  Draggable* item = MakeItem(bare, "Apple", {300, 300});
  harness.Step();
  harness.DragBetween(Pixel({300, 300}), Pixel({900, 300}), 6);
  EXPECT_EQ(item->transform().position(), Vector3(900, 300, 0));
  EXPECT_EQ(bare->GetComponent<DropTestGame>()->drops.size(), 1u);
}

// A record of another kind, which items must not take.
struct OtherRecord final : LogEventBase {
  // It bears the event name "start", which items do log themselves, so a refusal can only come
  // from the record's type and not from its name.
  PLATEFUL_LOG_RECORD(DragReplayTest, OtherRecord)
  OtherRecord() : LogEventBase("start") {}
};

// Replays the recorded log on a fresh screen: each record goes to the item its src names.
class DragReplayTest : public DragSceneTest {
 protected:
  // Keeps what HandlePlaybackEvent returned next to the event's name, so the test can judge each
  // kind of record.
  struct Replayed {
    std::string name;
    bool consumed;
  };
  std::vector<Replayed> Replay(const std::vector<Event>& records, engine::GameObject* target) {
    std::vector<Replayed> results;
    for (const Event& e : records) {
      // Looked up anew for each record, because a clone record creates the item that later records
      // name: "Apple|0" is not there when the replay starts. A missing item is reported and the
      // replay goes on.
      auto* item = engine::GetChildComponentByName<Draggable>(target, e.src, true);
      EXPECT_NE(item, nullptr) << "no item " << e.src;
      if (item) results.push_back({e.eventName, item->HandlePlaybackEvent(e)});
      harness.Step();
    }
    return results;
  }
};

TEST_F(DragReplayTest, ReplayingTheRecordsMovesFreshItemsTheSameWay) {
  MakeZone("ZoneA", {1200, 540});
  MakeItem("Apple", {300, 540}, /*spawner=*/true);
  // The game moves and resizes what it takes, through the logging setters.
  game->onDrop = [](Draggable& dropped, DropZone* zone) {
    // The second drag ends at (700, 900), outside the zone, and returns here. The replay thus has
    // one copy that the game changed and one that was only dropped.
    if (!zone) return;
    zone->DropItem(dropped);
    dropped.SetLocalScale({1.5f, 1.5f, 1});
    // A size has only x and y; the 7 is there to show that the third number in the record does no
    // harm when it is read back.
    dropped.SetSizeDelta({150, 90, 7});
    dropped.SetLocalPosition({dropped.transform().localPosition().x, 500, 0});
  };
  harness.Step();
  harness.DragBetween(Pixel({300, 540}), Pixel({1200, 540}), 9);
  harness.DragBetween(Pixel({300, 540}), Pixel({700, 900}), 6);
  struct Final {
    std::string name;
    Vector3 position, scale;
    Vector2 size;
  };
  // Holds copies of the values, not pointers, because reading the log closes the screen these
  // items belong to.
  std::vector<Final> live;
  for (int i = 0; i < screen->childCount(); ++i) {
    engine::GameObject* o = screen->GetChild(i);
    // The zone is a child of the screen too but is no item, so it is passed over.
    if (!o->GetComponent<Draggable>()) continue;
    live.push_back({o->name(), o->transform().position(), o->transform().localScale(), o->transform().sizeDelta()});
  }
  // The spawner and its two copies.
  ASSERT_EQ(live.size(), 3u);
  const auto records = CloseAndReadLog();

  PlaybackMode playback;  // as while the log player replays a log
  playback.Begin();
  playback.LogLoading();
  screen = BuildScreen(canvas);
  MakeItem("Apple", {100, 100}, /*spawner=*/true);  // somewhere else: the records put it back
  // Only records that change an item are taken. The drag and zone records describe what happened
  // and return false, as the positions and sizes come from the others.
  for (const Replayed& r : Replay(records, screen)) {
    SCOPED_TRACE(r.name);
    const bool applied =
        r.name == "start" || r.name == "clone" || r.name.starts_with("setLocal") || r.name == "setSizeDelta";
    EXPECT_EQ(r.consumed, applied);
  }
  for (const Final& f : live) {
    SCOPED_TRACE(f.name);
    engine::GameObject* o = screen->Find(f.name);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->transform().position(), f.position);
    EXPECT_EQ(o->transform().localScale(), f.scale);
    EXPECT_EQ(o->transform().sizeDelta(), f.size) << "x and y of the logged (150, 90, 7)";
  }
  // The fresh screen was built without a zone, so three children are the spawner and two copies:
  // the replay made each copy once.
  EXPECT_EQ(screen->childCount(), 3);
  // The one file is the log of the live round.
  EXPECT_TRUE(engine::Files::ListFiles(LogManager::GetLogDir(kScreenName), "*.log").size() == 1u)
      << "the replay writes no log";
}

TEST_F(DragReplayTest, ReplayedDestroyRemovesTheItemAndForeignRecordsAreRefused) {
  Draggable* item = MakeItem("Apple", {300, 300});
  harness.Step();
  EXPECT_FALSE(item->HandlePlaybackEvent(OtherRecord()));
  EXPECT_TRUE(item->HandlePlaybackEvent(Event(LogEventBase::evtDestroy, "Apple", "", {5, 6, 0})));
  EXPECT_TRUE(harness.LogContains(engine::LogLevel::Message, "Destroy:Apple evt:Draggable+LogEvent{"));
  // The object is removed with the next frame, so the harness steps before the test looks for it.
  harness.Step();
  EXPECT_EQ(screen->Find("Apple"), nullptr);
}

TEST_F(DragReplayTest, UnreadableVectorDataIsReportedAndChangesNothing) {
  Draggable* item = MakeItem("Apple", {300, 300});
  harness.Step();
  // The text is valid JSON, but x is not a number. The record still counts as taken, since it is
  // of the item's own kind; the failure shows only in the error log, and the scale stays at one.
  EXPECT_TRUE(item->HandlePlaybackEvent(Event(Event::evtSetLocalScale, "Apple", "{\"x\":\"big\"}", {300, 300, 0})));
  EXPECT_EQ(item->transform().localScale(), Vector3::One());
  EXPECT_TRUE(harness.LogContains(engine::LogLevel::Error, "unreadable setLocalScale"));
}

}  // namespace
}  // namespace plateful::testing
