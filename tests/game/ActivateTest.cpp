// The activity planner: its cards from the type table, the shelf's fixed mix, the days'
// percentages of the daily need, the card's move home or into a slot, drops on every kind of
// place (with the mends for a slot a card is still flying to and for a done day), a play from the
// start to the menu with its log checked record by record and the game state afterwards, and the
// replay of a recorded play that leaves every card where the recording left it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Colors.h"
#include "game/localization/Language.h"
#include "game/log/LogManager.h"
#include "game/minigames/ResultPanel.h"
#include "game/screens/TestManager.h"
#include "game/state/MiniGameStats.h"
#include "game/widgets/FxMoveToTransform.h"
#include "tests/game/ActivateTestSupport.h"
#include "tests/game/ReplayTestSupport.h"
#include "tests/game/SortGameTestSupport.h"

namespace plateful::testing {
namespace {

// A card of the named type, made from its template.
Activity* MakeCard(std::string_view type, int minutes) {
  for (const Activity::Type& t : Activity::types())
    if (t.name == type) return Activity::CreateInstance(t, minutes);
  return nullptr;
}

ActivityDay* DayNamed(const Activate& game, std::string_view name) {
  for (ActivityDay* day : game.days())
    if (day->gameObject()->name() == name) return day;
  return nullptr;
}

// The first card of `score` on the shelf that a finger can reach now.
Activity* ReachableCard(GameHarness& g, const Activate& game, int score, const std::set<Activity*>& besides = {}) {
  for (Activity* card : ShelfCards(game, score))
    if (!besides.count(card) && Reachable(g, card->gameObject())) return card;
  return nullptr;
}

std::string ResultText(const ActivityDay& day) {
  auto* text = Utils::GetChildComponentByName<engine::Text>(&day, "ResultText", true);
  return text ? text->text() : "<no ResultText>";
}

TEST(ActivityCards, AreMadeFromTheTypeTableWithTheirDurationScoreAndClock) {
  GameHarness g;
  const Language& lang = GameControl::language();
  struct Case {
    const char* type;
    int minutes;
    const char* name;
    int score;
  };
  for (const Case& c :
       {Case{"Nap", 60, "Nap60", 0}, Case{"Hockey", 15, "Hockey15", 30}, Case{"Running", 30, "Running30", 60},
        Case{"Walking", 60, "Walking60", 60}, Case{"Chess", 30, "Chess30", 0}}) {
    Activity* card = MakeCard(c.type, c.minutes);
    ASSERT_NE(card, nullptr) << c.type;
    EXPECT_EQ(card->gameObject()->name(), c.name);
    EXPECT_EQ(card->score, c.score) << c.name;
    EXPECT_TRUE(card->singleInstance) << "a drag moves the card itself";
    EXPECT_EQ(card->caption.get()->text(), Language::Format(lang.activityDurationFmt, c.minutes));
    EXPECT_TRUE(card->clock.get()->sprite.valid()) << c.name << ": clock_" << c.minutes;
    ASSERT_EQ(card->sprites.size(), 2u);
    ASSERT_EQ(card->bgSprites.size(), 2u);
    for (const engine::Sprite& s : card->sprites) EXPECT_TRUE(s.valid()) << c.name;
    for (const engine::Sprite& s : card->bgSprites) EXPECT_TRUE(s.valid()) << c.name;
    EXPECT_NE(card->bgSprites[0].texture, card->bgSprites[1].texture) << "each art set its own card";
    card->SetGraphicAlternative(GraphicAlternative::AltB);
    EXPECT_EQ(card->GetComponent<engine::Image>()->sprite.texture, card->bgSprites[1].texture);
    EXPECT_EQ(card->image.get()->sprite.texture, card->sprites[1].texture);
    engine::Object::DestroyImmediate(card->gameObject());
  }

  // A duration without a clock picture leaves the clock empty; a type without a template gives
  // no card.
  Activity* odd = MakeCard("Cycling", 45);
  ASSERT_NE(odd, nullptr);
  EXPECT_FALSE(odd->clock.get()->sprite.valid());
  engine::Object::DestroyImmediate(odd->gameObject());
  EXPECT_EQ(Activity::CreateInstance(Activity::Type("Skiing", 2), 30), nullptr);
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Error, "Activity Skiingsaknas"));
  // A picture missing from an art set falls back to that set's default one.
  const engine::Sprite fallback = Activity::GetImageSprite("Skiing", GraphicAlternative::AltB);
  EXPECT_EQ(fallback.texture, Activity::GetImageSprite("default", GraphicAlternative::AltB).texture);
  EXPECT_TRUE(fallback.valid());

  const std::vector<Activity::Type>& types = Activity::types();
  EXPECT_EQ(&types, &Activity::types()) << "one table for the program's life";
  ASSERT_EQ(types.size(), 17u);
  EXPECT_EQ(types.front().name, "Chess");
  EXPECT_EQ(types[8].name, "Lawnmower");
  EXPECT_EQ(types.back().name, "Bandy");
  std::map<int, int> perIntensity;
  for (const Activity::Type& t : types) ++perIntensity[t.intensity];
  EXPECT_EQ(perIntensity, (std::map<int, int>{{0, 5}, {1, 6}, {2, 6}}));
}

TEST(ActivateTemplate, HoldsTwentyCardsOfTheFixedMixAndFiveNamedDays) {
  GameHarness g;
  Activate* game = OpenActivate(g);
  ASSERT_NE(game, nullptr);
  std::map<std::pair<int, int>, int> mix;  // (intensity, minutes) → cards
  std::set<std::string> names;
  std::map<int, std::set<std::string>> typesPerGroup;
  for (Activity* card : game->activities()) {
    const std::string name = card->gameObject()->name();
    const int minutes = std::stoi(name.substr(card->type.name.size()));
    ++mix[{card->type.intensity, minutes}];
    EXPECT_TRUE(names.insert(name).second) << name << " twice";
    EXPECT_TRUE(typesPerGroup[card->type.intensity * 100 + minutes].insert(card->type.name).second)
        << card->type.name << " twice at " << minutes << " minutes";
    ASSERT_NE(card->homeTransform.get(), nullptr);
    EXPECT_EQ(card->homeTransform.get()->name(), name + "PlaceHolder");
    EXPECT_TRUE(OnShelf(*card));
    EXPECT_EQ(card->score, card->type.intensity * minutes);
  }
  EXPECT_EQ(mix, (std::map<std::pair<int, int>, int>{
                     {{2, 30}, 4}, {{2, 15}, 4}, {{1, 60}, 3}, {{1, 30}, 3}, {{0, 60}, 3}, {{0, 30}, 3}}));

  const Language& lang = GameControl::language();
  const std::vector<ActivityDay*> days = game->days();
  ASSERT_EQ(days.size(), 5u);
  for (int d = 0; d < 5; ++d) {
    const ActivityDay& day = *days[static_cast<std::size_t>(d)];
    EXPECT_EQ(day.gameObject()->name(), "Day" + std::to_string(d + 1));
    EXPECT_EQ(day.caption.get()->text(), lang.activityDayCaptions.at(static_cast<std::size_t>(d)));
    EXPECT_EQ(day.selected, d == 0);
    EXPECT_EQ(ResultText(day), "") << "cleared at the start";
    for (int s = 1; s <= 3; ++s) {
      const std::string slot = day.gameObject()->name() + "Slot" + std::to_string(s);
      ActivitySlot* found = SlotNamed(*game, slot);
      ASSERT_NE(found, nullptr) << slot;
      EXPECT_EQ(found->container()->name(), slot + "Container");
      EXPECT_EQ(found->caption.get()->text(), lang.activitySlotCaptions.at(static_cast<std::size_t>(s - 1)));
    }
  }
  EXPECT_FALSE(game->btnDone.get()->gameObject()->activeSelf());
  // The template itself shows the example percentages, the first day selected.
  for (ScreenBase* screen : ScreenPrefabManager::screens()) {
    auto* tmpl = dynamic_cast<Activate*>(screen);
    if (!tmpl) continue;
    const std::vector<ActivityDay*> shown = tmpl->days();
    ASSERT_EQ(shown.size(), 5u);
    for (int d = 0; d < 5; ++d)
      EXPECT_EQ(ResultText(*shown[static_cast<std::size_t>(d)]),
                Language::Format(lang.activatePercentOfDailyNeedFmt, 25 * (d + 1)));
  }
}

TEST(ActivityDayTest, ThePercentOfTheDailyNeedAndItsColour) {
  GameHarness g;
  Activate* game = OpenActivate(g);
  ASSERT_NE(game, nullptr);
  ActivityDay* day = game->days().at(1);
  const std::vector<ActivitySlot*> slots = day->GetComponentsInChildren<ActivitySlot>();
  ASSERT_EQ(slots.size(), 3u);
  struct Case {
    std::vector<std::pair<const char*, int>> cards;
    int percent;
  };
  for (const Case& c :
       {Case{{}, 0}, Case{{{"Nap", 60}, {"TV", 30}, {"Walking", 30}}, 25}, Case{{{"Running", 30}, {"Hockey", 15}}, 75},
        Case{{{"Cycling", 60}, {"Hockey", 15}, {"Cooking", 15}}, 87}, Case{{{"Running", 30}, {"Football", 30}}, 100},
        Case{{{"Running", 30}, {"Hockey", 30}, {"Dancing", 15}}, 125}}) {
    std::vector<Activity*> made;
    for (std::size_t i = 0; i < c.cards.size(); ++i) {
      Activity* card = MakeCard(c.cards[i].first, c.cards[i].second);
      ASSERT_NE(card, nullptr);
      card->gameObject()->SetParent(slots[i]->container(), false);
      made.push_back(card);
    }
    EXPECT_EQ(day->GetPercent(), c.percent);
    EXPECT_EQ(day->IsHit(), c.percent >= 100);
    day->ShowResultText(day->GetPercent());
    auto* text = Utils::GetChildComponentByName<engine::Text>(day, "ResultText", true);
    EXPECT_EQ(text->text(), Language::Format(GameControl::language().activatePercentOfDailyNeedFmt, c.percent));
    EXPECT_EQ(text->color(), c.percent < 100 ? Colors::redText() : Colors::greenText()) << c.percent;
    for (Activity* card : made) engine::Object::DestroyImmediate(card->gameObject());
  }
  EXPECT_EQ(ActivityDay::PercentOfScore(119), 99) << "truncated, not rounded";
}

TEST(ActivityCards, GoToTransformRunsItsCallbackAtOnceOrWhenTheCardHasArrived) {
  GameHarness g;
  Activate* game = OpenActivate(g);
  ASSERT_NE(game, nullptr);
  Activity* card = ShelfCards(*game, 60).at(0);
  engine::GameObject* slot = SlotNamed(*game, "Day1Slot1")->container();
  int calls = 0;
  card->GoToTransform(slot, false, [&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(card->gameObject()->parent(), slot);
  EXPECT_EQ(card->transform().localPosition(), engine::Vector3(0, 0, 0));

  card->GoToTransform(card->homeTransform.get(), true, [&calls] { ++calls; });
  EXPECT_EQ(calls, 1) << "not before the flight";
  EXPECT_NE(card->GetComponent<FxMoveToTransform>(), nullptr);
  g.h().Step(70);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(OnShelf(*card));
  EXPECT_EQ(card->transform().localScale(), engine::Vector3(1, 1, 1));
}

class ActivateDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = OpenActivate(g);
    ASSERT_NE(game, nullptr);
  }
  // The "activityDropped" records so far.
  std::vector<std::string> Dropped() {
    std::vector<std::string> data;
    for (const auto& [event, d] : ScreenEvents(g, "Activate", "setCurDay"))
      if (event == "activityDropped") data.push_back(d);
    return data;
  }
  GameHarness g;
  Activate* game = nullptr;
};

TEST_F(ActivateDropTest, ADropOnAFullSlotAnUnselectedDaysSlotOrNoSlotSendsTheCardHome) {
  Activity* first = ReachableCard(g, *game, 60);
  ASSERT_NE(first, nullptr);
  PlaceCard(g, *first, *SlotNamed(*game, "Day1Slot1"));
  EXPECT_EQ(first->gameObject()->parent(), SlotNamed(*game, "Day1Slot1")->container());

  Activity* second = ReachableCard(g, *game, 30);
  ASSERT_NE(second, nullptr);
  const engine::Vector2 outside{300, 300};  // by the mascot: no slot there
  for (engine::Vector2 to : {g.h().ScreenPointOf(SlotNamed(*game, "Day1Slot1")->gameObject()),
                             g.h().ScreenPointOf(SlotNamed(*game, "Day3Slot2")->gameObject()), outside}) {
    DragCardTo(g, *second, to);
    g.h().Step(90);
    EXPECT_TRUE(OnShelf(*second));
    EXPECT_EQ(second->transform().localPosition(), engine::Vector3(0, 0, 0));
  }
  EXPECT_EQ(SlotNamed(*game, "Day1Slot1")->card(), first) << "the full slot kept its card";
  const std::string f = first->gameObject()->name(), s = second->gameObject()->name();
  // The records are written as the frames go by: the last one settles the wait.
  g.h().Step(70);
  EXPECT_EQ(Dropped(), (std::vector<std::string>{f + ",Day1Slot1", s + ",", s + ",", s + ","}));
}

TEST_F(ActivateDropTest, TheThirdCardMovesToTheNextDayOnlyWhenThatDayIsEmpty) {
  // Day 3 gets a card first; then day 2 is filled: the selection stays on day 2.
  TapDay(g, *DayNamed(*game, "Day3"));
  ASSERT_EQ(game->curDay.get(), DayNamed(*game, "Day3"));
  PlaceCard(g, *ReachableCard(g, *game, 0), *SlotNamed(*game, "Day3Slot1"));
  TapDay(g, *DayNamed(*game, "Day2"));
  for (const char* slot : {"Day2Slot1", "Day2Slot2", "Day2Slot3"}) {
    Activity* card = ReachableCard(g, *game, 60);
    ASSERT_NE(card, nullptr) << slot;
    PlaceCard(g, *card, *SlotNamed(*game, slot));
  }
  EXPECT_EQ(game->curDay.get(), DayNamed(*game, "Day2"));
  EXPECT_EQ(DayNamed(*game, "Day2")->GetPercent(), 150);
  // Day 1 filled next: day 2 holds cards, so day 1 stays selected as well.
  TapDay(g, *DayNamed(*game, "Day1"));
  for (const char* slot : {"Day1Slot1", "Day1Slot2", "Day1Slot3"}) {
    Activity* card = ReachableCard(g, *game, 30);
    if (!card) card = ReachableCard(g, *game, 0);
    ASSERT_NE(card, nullptr) << slot;
    PlaceCard(g, *card, *SlotNamed(*game, slot));
  }
  EXPECT_EQ(game->curDay.get(), DayNamed(*game, "Day1"));
  // Cards of an unselected day cannot be picked up; a tap on one selects its day.
  Activity* onDay2 = SlotNamed(*game, "Day2Slot1")->card();
  ASSERT_NE(onDay2, nullptr);
  EXPECT_FALSE(onDay2->enabled());
  DragCardTo(g, *onDay2, {300, 300});
  g.h().Step(30);
  EXPECT_EQ(SlotNamed(*game, "Day2Slot1")->card(), onDay2);
}

TEST_F(ActivateDropTest, DoneShowsWithEverySlotFilledAndHidesWhenACardGoesBackToTheShelf) {
  ASSERT_FALSE(TestManager::shortGames);
  std::set<Activity*> used;
  for (ActivitySlot* slot : game->slots()) {
    if (!slot->day.get()->selected) TapDay(g, *slot->day.get());
    Activity* card = nullptr;
    for (int tries = 0; tries < 4 && !card; ++tries) {
      for (int score : {60, 30, 0})
        if (!card) card = ReachableCard(g, *game, score, used);
      if (!card) {
        g.h().Tap(game->shelfScroll.get()->curPos() > 0 ? "Shelf/ButtonUp" : "Shelf/ButtonDown");
        g.h().Step(60);
      }
    }
    ASSERT_NE(card, nullptr) << slot->gameObject()->name();
    EXPECT_FALSE(game->btnDone.get()->gameObject()->activeSelf()) << "before " << slot->gameObject()->name();
    PlaceCard(g, *card, *slot);
    used.insert(card);
  }
  EXPECT_TRUE(game->btnDone.get()->gameObject()->activeSelf());

  // The last day's first card back onto the shelf: Done goes.
  Activity* back = SlotNamed(*game, "Day5Slot1")->card();
  ASSERT_NE(back, nullptr);
  DragCardTo(g, *back, g.h().ScreenPointOf(game->shelf.get()));
  g.h().Step(90);
  EXPECT_TRUE(OnShelf(*back));
  EXPECT_FALSE(game->btnDone.get()->gameObject()->activeSelf());
}

// Mend: the slot a dropped card is still flying to counts as full, so a second card dropped
// there meanwhile (by another finger) goes home instead of sharing the slot.
TEST_F(ActivateDropTest, ASlotACardIsFlyingToTakesNoSecondCard) {
  ActivitySlot* slot = SlotNamed(*game, "Day1Slot1");
  Activity* first = ReachableCard(g, *game, 60);
  Activity* second = ReachableCard(g, *game, 30);
  ASSERT_TRUE(first && second);
  // Released off the slot's middle: the card still has a way to fly.
  const engine::Vector2 centre = g.h().ScreenPointOf(slot->gameObject());
  DragCardTo(g, *first, {centre.x + 80, centre.y});
  ASSERT_NE(first->GetComponent<FxMoveToTransform>(), nullptr) << "still on its way";
  EXPECT_EQ(slot->card(), nullptr);
  EXPECT_TRUE(slot->IsFull());
  EXPECT_FALSE(game->OnItemDropped(*second, slot));
  g.h().Step(90);
  EXPECT_EQ(first->gameObject()->parent(), slot->container());
  EXPECT_FALSE(slot->incoming.get()) << "it has landed";
  EXPECT_TRUE(OnShelf(*second));
  EXPECT_EQ(slot->container()->GetComponentsInChildren<Activity>().size(), 1u);
}

// Mend: a day's third card selects the next day while it is still flying; once it lands in the
// day no longer selected it cannot be picked up, like the day's other cards.
TEST_F(ActivateDropTest, TheThirdCardLandsAsFixedAsItsDaysOtherCards) {
  std::vector<Activity*> placed;
  for (const char* slot : {"Day1Slot1", "Day1Slot2", "Day1Slot3"}) {
    Activity* card = ReachableCard(g, *game, 30);
    ASSERT_NE(card, nullptr);
    PlaceCard(g, *card, *SlotNamed(*game, slot));
    placed.push_back(card);
  }
  EXPECT_EQ(game->curDay.get(), DayNamed(*game, "Day2"));
  for (Activity* card : placed) EXPECT_FALSE(card->enabled()) << card->name();
  TapDay(g, *DayNamed(*game, "Day1"));
  for (Activity* card : placed) EXPECT_TRUE(card->enabled()) << card->name();
}

// Mend: with fewer cards than slots (a shelf short of card templates) the plan is complete once
// no card is left on the shelf, so the play can still end.
TEST_F(ActivateDropTest, WithFewerCardsThanSlotsDoneShowsOnceTheShelfIsEmpty) {
  Activity* first = ReachableCard(g, *game, 60);
  Activity* second = ReachableCard(g, *game, 30);
  ASSERT_TRUE(first && second);
  for (Activity* card : game->activities())
    if (card != first && card != second) engine::Object::DestroyImmediate(card->gameObject());
  PlaceCard(g, *first, *SlotNamed(*game, "Day1Slot1"));
  EXPECT_FALSE(game->btnDone.get()->gameObject()->activeSelf()) << "a card is still on the shelf";
  PlaceCard(g, *second, *SlotNamed(*game, "Day1Slot2"));
  EXPECT_TRUE(game->btnDone.get()->gameObject()->activeSelf());
}

// The days of the result panel are done: a tap on one selects nothing. They are pictures, with
// no cards or slots that could log or answer records under the real ones' names; the real days
// and the shelf are hidden but stay active, with their cards where the log last put them.
TEST_F(ActivateDropTest, TheResultPanelsDaysArePicturesThatIgnoreTaps) {
  TestManager::shortGames = true;  // Done after the first card
  PlaceCard(g, *ReachableCard(g, *game, 60), *SlotNamed(*game, "Day1Slot1"));
  ASSERT_TRUE(g.h().Tap("ButtonDone"));
  g.h().Step(90);
  std::vector<ResultPanel*> panels = g.h().scene().FindObjectsOfType<ResultPanel>();
  ASSERT_EQ(panels.size(), 1u);
  std::vector<ActivityDay*> shown = panels[0]->GetComponentsInChildren<ActivityDay>();
  ASSERT_EQ(shown.size(), 5u);
  for (ActivityDay* day : shown) {
    EXPECT_TRUE(day->done);
    EXPECT_FLOAT_EQ(day->transform().localScale().x, 1);
  }
  EXPECT_EQ(ResultText(*shown[0]), Language::Format(GameControl::language().activatePercentOfDailyNeedFmt, 50));
  EXPECT_TRUE(panels[0]->GetComponentsInChildren<Draggable>(true).empty());
  EXPECT_TRUE(panels[0]->GetComponentsInChildren<ActivitySlot>(true).empty());
  EXPECT_NE(Utils::GetChildComponentByName<engine::Image>(shown[0], "Image", true), nullptr) << "the card's picture";
  ActivityDay* before = game->curDay.get();
  TapDay(g, *shown[3]);
  EXPECT_EQ(game->curDay.get(), before);
  for (engine::GameObject* part : {game->daysContainer.get(), game->shelfScroll.get()->gameObject()}) {
    EXPECT_TRUE(part->activeInHierarchy()) << part->name();
    const engine::CanvasGroup::Combined seen = engine::CanvasGroup::Resolve(part);
    EXPECT_EQ(seen.alpha, 0) << part->name();
    EXPECT_FALSE(seen.blocksRaycasts) << part->name();
  }
}

// One record as "<tag> <event> <names and data>", leaving out times and positions; empty for
// the records this test leaves out: the mascot's and the bubble's, the cards' "drag" moves,
// their "start"/"destroy", and "shelfed" (counted apart).
std::string Signature(const std::string& line) {
  const std::string tag = line.substr(0, line.find('{'));
  const nlohmann::json j = RecordOf(line);
  const std::string event = j.value("eventName", std::string());
  if (tag == "Draggable+LogEvent") {
    if (event == "drag" || event == "start" || event == "destroy" || event == "shelfed") return {};
    const std::string data = j.value("data", std::string());
    return "D " + event + " " + j.value("src", std::string()) + (data.empty() ? "" : " " + data);
  }
  if (tag == "GridScroll+LogEvent") {
    return "G " + event + " " + j.value("src", std::string()) + " " +
           std::to_string(j.value("targetScrollPos", -1.0f)) + " " + std::to_string(j.value("scrollPos", -1.0f));
  }
  if (tag == "ScreenBase+LogEvent") {
    const bool withData =
        event == "setCurDay" || event == "activityDropped" || event == "graphicAlternative" || event == "composition";
    return "S " + event + (withData ? " " + j.value("data", std::string()) : std::string());
  }
  return {};
}

// The play the next two tests share: the shelf a row down, a strong card on Monday, another
// dropped on Tuesday (not selected) and on Monday's full slot before it lands on Monday, a calm
// card as Monday's third (Tuesday is selected), then Thursday tapped. Returns the cards.
std::vector<Activity*> PlayAShortWeek(GameHarness& g, Activate& game, float& scrollStep) {
  EXPECT_TRUE(g.h().Tap("Shelf/ButtonDown"));
  g.h().Step(60);
  scrollStep = game.shelfScroll.get()->curPos();
  Activity* a = ReachableCard(g, game, 60);
  Activity* b = ReachableCard(g, game, 60, {a});
  Activity* c = ReachableCard(g, game, 0);
  if (!a || !b || !c) {
    ADD_FAILURE() << "no cards in reach";
    return {};
  }
  PlaceCard(g, *a, *SlotNamed(game, "Day1Slot1"));
  PlaceCard(g, *b, *SlotNamed(game, "Day2Slot1"));
  PlaceCard(g, *b, *SlotNamed(game, "Day1Slot1"));
  PlaceCard(g, *b, *SlotNamed(game, "Day1Slot2"));
  PlaceCard(g, *c, *SlotNamed(game, "Day1Slot3"));
  TapDay(g, *DayNamed(game, "Day4"));
  return {a, b, c};
}

TEST(ActivateEndToEnd, APlayFromItsStartToTheMenuIsLoggedRecordByRecord) {
  engine::Random::Seed(16);
  GameHarness g;
  TestManager::shortGames = true;  // Done from the first card on
  Activate* game = OpenActivate(g);
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(game->btnDone.get()->gameObject()->activeSelf());
  std::vector<std::string> shelfOrder;  // the cards by their placeholders, as shuffled
  for (int i = 0; i < game->shelf.get()->childCount(); ++i) {
    const std::string placeholder = game->shelf.get()->GetChild(i)->name();
    shelfOrder.push_back(placeholder.substr(0, placeholder.size() - std::string_view("PlaceHolder").size()));
  }
  float step = 0;
  const std::vector<Activity*> cards = PlayAShortWeek(g, *game, step);
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_FLOAT_EQ(step, game->shelfScroll.get()->scrollStep);
  const std::string a = cards[0]->gameObject()->name(), b = cards[1]->gameObject()->name(),
                    c = cards[2]->gameObject()->name();
  EXPECT_EQ(game->curDay.get(), DayNamed(*game, "Day4"));
  ASSERT_TRUE(game->btnDone.get()->gameObject()->activeSelf());
  ASSERT_TRUE(g.h().Tap("ButtonDone"));
  g.h().Step(90);
  ASSERT_NO_FATAL_FAILURE(TapHomeOnResultPanel(g));
  EXPECT_EQ(g.topName(), "MenuMiniGame");

  const std::vector<std::string> lines = LogLinesWith(g, "Activate", "\"eventName\":\"close\"");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "logver:2");
  std::vector<std::string> records;
  int shelfed = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].find("\"eventName\":\"shelfed\"") != std::string::npos) ++shelfed;
    if (std::string s = Signature(lines[i]); !s.empty()) records.push_back(s);
  }
  EXPECT_EQ(shelfed, 20) << "every card once, at the first drag";

  // One name, one object: every card starts once, and a card's "destroy" is where its last record
  // left it. The result panel's pictures of the days write nothing of their own.
  WaitForLogWriter();
  std::map<std::string, int> starts;
  std::map<std::string, nlohmann::json> lastPos;
  for (const std::string& line : g.LogLines("Activate", 1)) {
    if (!line.starts_with("Draggable+LogEvent")) continue;
    const nlohmann::json j = RecordOf(line);
    const std::string src = j.value("src", std::string()), event = j.value("eventName", std::string());
    if (event == "start") ++starts[src];
    if (event == "destroy") EXPECT_EQ(j["pos"], lastPos[src]) << src << " destroyed away from where it was";
    lastPos[src] = j["pos"];
  }
  EXPECT_EQ(starts.size(), 20u);
  for (const auto& [card, count] : starts) EXPECT_EQ(count, 1) << card;

  const std::string zero = Draggable::Vector3Json({0, 0, 0}), one = Draggable::Vector3Json({1, 1, 1});
  std::vector<std::string> expected{"S buildVersion", "S graphicAlternative AltA", "S start", "S setCurDay Day1",
                                    "G setTargetPos Shelf " + std::to_string(step) + " " + std::to_string(0.0f)};
  // The shelf at rest a row down: every card where it now stands.
  for (const std::string& card : shelfOrder) expected.push_back("D setPos " + card);
  // A drag that ends in `slot` (empty: back home); `third` names the day the drop selects.
  auto drop = [&](const std::string& card, const std::string& slot, bool first, const std::string& selects = {}) {
    expected.push_back("D beginDrag " + card);
    if (first) expected.push_back("S startPlaying");
    expected.push_back("D setParent " + card + " Activate");
    if (!slot.empty()) {
      expected.push_back("D dropZoneEnter " + card + " " + slot);
      expected.push_back("D dropZoneDrop " + card + " " + slot);
    }
    if (!selects.empty()) expected.push_back("S setCurDay " + selects);
    expected.push_back("S activityDropped " + card + "," + slot);
    expected.push_back("D endDrag " + card);
    // The flight's last step, then the arrival.
    expected.push_back("D setPos " + card);
    expected.push_back("D setLocalScale " + card + " " + one);
    expected.push_back("D setParent " + card + " " + (slot.empty() ? card + "PlaceHolder" : slot + "Container"));
    expected.push_back("D setLocalPos " + card + " " + zero);
    expected.push_back("D setLocalScale " + card + " " + one);
  };
  drop(a, "Day1Slot1", true);
  drop(b, "", false);
  drop(b, "", false);
  drop(b, "Day1Slot2", false);
  drop(c, "Day1Slot3", false, "Day2");
  // Each change of day moves Monday's cards with their shrinking day: logged once it has ended.
  for (const std::string& card : {a, b, c}) expected.push_back("D setPos " + card);
  expected.push_back("S setCurDay Day4");
  for (const std::string& card : {a, b, c}) expected.push_back("D setPos " + card);
  for (const char* end : {"S done", "S duration", "S gameStats", "S result"}) expected.push_back(end);
  std::string composition = "{\"hitCnt\":1,\"days\":[{\"name\":\"Day1\",\"percent\":100,\"activities\":[\"" + a +
                            "\",\"" + b + "\",\"" + c + "\"]}";
  for (int d = 2; d <= 5; ++d)
    composition += ",{\"name\":\"Day" + std::to_string(d) + "\",\"percent\":0,\"activities\":[]}";
  composition += "]}";
  expected.push_back("S composition " + composition);
  expected.push_back("S close");
  expected.push_back("S close");
  EXPECT_EQ(records, expected);

  // One day of five reached its need: accuracy 0.2, one star, one play.
  MiniGameStats& stats = MiniGameStats::Get("Activate");
  EXPECT_EQ(stats.StarCnt(), 1);
  EXPECT_EQ(stats.PlayCnt(), 1);
  EXPECT_FALSE(stats.TimeChallengeUnlocked());
  for (const auto& [event, data] : ScreenEvents(g, "Activate", "result")) {
    if (event != "result") continue;
    const nlohmann::json result = nlohmann::json::parse(data);
    EXPECT_EQ(result["starCnt"], 1);
    EXPECT_FLOAT_EQ(result["accuracy"].get<float>(), 0.2f);
  }
}

// A recorded play replayed as `--verify-replay` does: every card ends where its last record put
// it (the shelf is shuffled anew in the replay, and a card went back to it; the cards moved with
// the shelf's scroll and their shrinking days), in the same place, on the same day and shelf row.
TEST(ActivateReplay, ARecordedPlayLeavesEveryCardWhereTheRecordingLeftIt) {
  GameHarness g;
  Activate* game = OpenActivate(g);
  ASSERT_NE(game, nullptr);
  float step = 0;
  ASSERT_EQ(PlayAShortWeek(g, *game, step).size(), 3u);
  // And a card out of Monday again, back onto the shelf.
  Activity* out = SlotNamed(*game, "Day1Slot3")->card();
  ASSERT_NE(out, nullptr);
  TapDay(g, *DayNamed(*game, "Day1"));
  DragCardTo(g, *out, g.h().ScreenPointOf(game->shelf.get()));
  g.h().Step(90);
  ASSERT_TRUE(OnShelf(*out));
  std::map<std::string, std::string> recorded;  // card → the object it sits in
  for (Activity* card : game->activities()) recorded[card->gameObject()->name()] = card->gameObject()->parent()->name();
  const std::string recordedDay = game->curDay.get()->gameObject()->name();
  const float recordedScroll = game->shelfScroll.get()->curPos();
  game->Close();
  g.h().Step(5);
  WaitForLogWriter();

  HeadlessReplay replay([&g] { g.h().Step(); }, g.h().options().fixedStep);
  const HeadlessReplay::Verdict verdict = replay.Verify(NewestLog("Activate"));
  EXPECT_TRUE(verdict.ok()) << verdict.Line();
  EXPECT_GT(verdict.report.checks, 40) << "20 cards' places and scales";
  EXPECT_FALSE(g.h().LogContains(engine::LogLevel::Error, "Hittar inte Activity"));
  auto* replayed = dynamic_cast<Activate*>(replay.replay().screen());
  ASSERT_NE(replayed, nullptr);
  std::map<std::string, std::string> where;
  for (Activity* card : replayed->activities())
    where[card->gameObject()->name()] = card->gameObject()->parent()->name();
  EXPECT_EQ(where, recorded);
  EXPECT_EQ(replayed->curDay.get()->gameObject()->name(), recordedDay);
  EXPECT_FLOAT_EQ(replayed->shelfScroll.get()->curPos(), recordedScroll);
  for (Activity* card : replayed->activities()) {
    EXPECT_EQ(card->transform().localPosition(), engine::Vector3(0, 0, 0)) << card->gameObject()->name();
  }
}

// The shelf's cards are drawn when the program builds its templates, so a log of another run
// names cards this run's shelf lacks: each takes the place of a card of its shelf group, and the
// replay is as faithful as in the run that recorded it.
TEST(ActivateReplay, ALogOfAnotherRunsShelfReplaysWithItsOwnCards) {
  GameHarness g;
  Activate* game = OpenActivate(g);
  ASSERT_NE(game, nullptr);
  float step = 0;
  ASSERT_EQ(PlayAShortWeek(g, *game, step).size(), 3u);
  std::vector<std::string> names;
  for (Activity* card : game->activities()) names.push_back(card->gameObject()->name());
  // A card placed on a day, and a type of its group at its minutes that this shelf lacks.
  Activity* placed = SlotNamed(*game, "Day1Slot1") ? SlotNamed(*game, "Day1Slot1")->card() : nullptr;
  ASSERT_NE(placed, nullptr);
  const std::string recordedName = placed->gameObject()->name();
  const std::string minutes = recordedName.substr(placed->type.name.size());
  std::string otherName;
  for (const Activity::Type& type : Activity::types()) {
    const std::string candidate = type.name + minutes;
    if (type.intensity == placed->type.intensity && std::find(names.begin(), names.end(), candidate) == names.end()) {
      otherName = candidate;
    }
  }
  ASSERT_FALSE(otherName.empty()) << "every type of " << recordedName << "'s group is on the shelf";
  game->Close();
  g.h().Step(5);
  WaitForLogWriter();
  const std::string log = NewestLog("Activate");
  engine::Result<std::string> text = engine::Files::ReadAllText(log);
  ASSERT_TRUE(text);
  std::string other = text.value();
  for (std::size_t at = other.find(recordedName); at != std::string::npos; at = other.find(recordedName, at)) {
    other.replace(at, recordedName.size(), otherName);
    at += otherName.size();
  }
  const std::string otherLog = log.substr(0, log.size() - 4) + "1.log";
  ASSERT_TRUE(engine::Files::WriteAllText(otherLog, other));

  HeadlessReplay replay([&g] { g.h().Step(); }, g.h().options().fixedStep);
  const HeadlessReplay::Verdict verdict = replay.Verify(otherLog);
  EXPECT_TRUE(verdict.ok()) << verdict.Line();
  EXPECT_FALSE(g.h().LogContains(engine::LogLevel::Error, "Hittar inte Activity"));
  auto* replayed = dynamic_cast<Activate*>(replay.replay().screen());
  ASSERT_NE(replayed, nullptr);
  std::vector<std::string> replayedNames;
  for (Activity* card : replayed->activities()) replayedNames.push_back(card->gameObject()->name());
  EXPECT_EQ(replayedNames.size(), names.size());
  EXPECT_NE(std::find(replayedNames.begin(), replayedNames.end(), otherName), replayedNames.end());
  ActivitySlot* slot = SlotNamed(*replayed, "Day1Slot1");
  ASSERT_NE(slot, nullptr);
  ASSERT_NE(slot->card(), nullptr);
  EXPECT_EQ(slot->card()->gameObject()->name(), otherName);
}

}  // namespace
}  // namespace plateful::testing
