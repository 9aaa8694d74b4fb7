// The master chef in the game's real scene, driven through real pointer events with a fixed seed
// and clock: five meals composed from the shelf (a food dropped on a small plate and one dragged
// off the selected plate on the way), Done usable only while every plate holds food, the result,
// the log record by record, the composition record and the game state; the replay of the
// recorded play; and screenshots in both art sets and both languages.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/io/SerializableRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "game/core/Colors.h"
#include "game/core/Utils.h"
#include "game/localization/Language.h"
#include "game/log/PlaybackMode.h"
#include "game/minigames/ResultPanel.h"
#include "game/minigames/masterchef/MCPlate.h"
#include "game/minigames/masterchef/MCResultText.h"
#include "game/minigames/masterchef/MCShelf.h"
#include "game/minigames/masterchef/MasterChef.h"
#include "game/state/MiniGameStats.h"
#include "game/widgets/Heart.h"
#include "game/widgets/SpeechBubble.h"
#include "tests/game/SortGameTestSupport.h"

namespace plateful::testing {
namespace {

using G = FoodGroup;

// Right of the plates, between the shelf and the Done button: on no plate.
constexpr engine::Vector2 kNowhere{1720, 560};

// Opened over the menu (its button lies below the menu's fold; the autoplay test scrolls to it).
MasterChef* OpenMasterChef(GameHarness& g) {
  TestManager::overrideGameLock = true;
  if (!g.h().Tap("ButtonStart")) return nullptr;
  g.h().Step();
  ScreenPrefabManager::CreateInstance("MasterChef");
  g.h().Step(3);  // started, and the shelf filled on the first frame
  return dynamic_cast<MasterChef*>(g.top());
}

FoodItem* ShelfFood(MasterChef& game, G group) {
  for (FoodItem* item : game.shelf()->GetComponentsInChildren<FoodItem>())
    if (item->foodGroup() == group) return item;
  return nullptr;
}

engine::Vector2 PlatePixel(GameHarness& g, MCPlate& plate) {
  return g.h().ScreenPointOf(plate.highlightTarget()->gameObject());
}

// Pressed on the item, moved in ten frames to `to`, held a frame, let go.
void Drag(GameHarness& g, engine::GameObject* item, engine::Vector2 to) {
  const engine::Vector2 from = g.h().ScreenPointOf(item);
  g.h().PointerDown(from);
  for (int i = 1; i <= 10; ++i) {
    const float t = static_cast<float>(i) / 10;
    g.h().PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    g.h().Step();
  }
  g.h().Step();
  g.h().PointerUp(to);
  g.h().Step(2);
}

void Select(GameHarness& g, MCPlate& plate) {
  g.h().TapAt(PlatePixel(g, plate));
  g.h().Step(30);  // grown to full size
}

std::vector<std::string> Names(const std::vector<FoodItem*>& items) {
  std::vector<std::string> names;
  for (const FoodItem* item : items) names.push_back(item->gameObject()->name());
  return names;
}

bool DoneUsable(const MasterChef& game) {
  const engine::Button* done = game.btnDone.get();
  return done && done->gameObject()->activeInHierarchy() && done->interactable();
}

// The meals of the play: three that keep every rule, two sometimes-foods, and a single vegetable.
const std::vector<std::vector<G>> kMeals{{G::Carbs, G::Protein, G::VitaminsFibres, G::VitaminsFibres},
                                         {G::Carbs, G::Protein, G::VitaminsFibres, G::VitaminsFibres},
                                         {G::LowNutritionFoods, G::LowNutritionFoods},
                                         {G::Carbs, G::Protein, G::VitaminsFibres, G::VitaminsFibres},
                                         {G::VitaminsFibres}};

// What the test played, for the checks afterwards.
struct Played {
  std::map<std::string, std::vector<std::string>> plates;  // plate → its foods at Done
  std::vector<std::string> screenEvents;                   // "setCurPlate Plate2", ...
};

// Composes kMeals plate by plate; on the last plate a protein goes on and is dragged off again,
// and a food is dropped on a small plate. Checks the Done button on the way.
void PlayTheDay(GameHarness& g, MasterChef& game, Played& played) {
  const std::vector<MCPlate*> plates = game.plates();
  ASSERT_EQ(plates.size(), 5u);
  for (std::size_t p = 0; p < plates.size(); ++p) {
    MCPlate& plate = *plates[p];
    if (p > 0) Select(g, plate);
    ASSERT_EQ(game.curPlate.get(), &plate);
    ASSERT_EQ(plate.transform().localScale().x, 1.0f);
    if (p == 4) {
      // A protein on, Done usable; then off again onto no plate: Done unusable, the food fades.
      FoodItem* protein = ShelfFood(game, G::Protein);
      ASSERT_NE(protein, nullptr);
      Drag(g, protein->gameObject(), PlatePixel(g, plate));
      ASSERT_EQ(plate.foodItems().size(), 1u);
      EXPECT_TRUE(DoneUsable(game)) << "every plate holds food";
      Drag(g, plate.foodItems().front()->gameObject(), kNowhere);
      EXPECT_TRUE(plate.foodItems().empty());
      EXPECT_FALSE(DoneUsable(game)) << "the last plate is empty again";
      g.h().Step(70);  // faded and gone
      // Onto a small plate: it is not taken there.
      FoodItem* carbs = ShelfFood(game, G::Carbs);
      ASSERT_NE(carbs, nullptr);
      const std::size_t onFirst = plates[0]->foodItems().size();
      Drag(g, carbs->gameObject(), PlatePixel(g, *plates[0]));
      EXPECT_EQ(plates[0]->foodItems().size(), onFirst);
      g.h().Step(70);
    }
    for (G group : kMeals[p]) {
      EXPECT_FALSE(DoneUsable(game) && p < 4) << "plate " << p << " still to fill";
      FoodItem* food = ShelfFood(game, group);
      ASSERT_NE(food, nullptr) << FoodGroupMemberName(group);
      const std::size_t before = plate.foodItems().size();
      Drag(g, food->gameObject(), PlatePixel(g, plate));
      ASSERT_EQ(plate.foodItems().size(), before + 1) << "plate " << p;
    }
    played.plates[plate.gameObject()->name()] = Names(plate.foodItems());
  }
  EXPECT_TRUE(DoneUsable(game));
}

TEST(MasterChefTest, ADayComposedJudgedLoggedAndSaved) {
  GameHarness g;
  MasterChef* game = OpenMasterChef(g);
  ASSERT_NE(game, nullptr) << g.topName();

  // The shelf: 22 different foods of the four groups, in the shelf's area; Done unusable.
  const std::vector<FoodItem*> shelf = game->shelf()->GetComponentsInChildren<FoodItem>();
  ASSERT_EQ(shelf.size(), 22u);
  std::set<std::string> keys;
  for (FoodItem* item : shelf) {
    keys.insert(item->assetName());
    EXPECT_NE(std::find(MasterChef::foodGroups().begin(), MasterChef::foodGroups().end(), item->foodGroup()),
              MasterChef::foodGroups().end());
    EXPECT_EQ(item->transform().sizeDelta(), game->shelf()->cellSize);
  }
  EXPECT_EQ(keys.size(), 22u);
  EXPECT_FALSE(DoneUsable(*game));
  const std::vector<MCPlate*> plates = game->plates();
  ASSERT_EQ(plates.size(), 5u);
  for (std::size_t i = 0; i < plates.size(); ++i) {
    EXPECT_EQ(plates[i]->gameObject()->name(), "Plate" + std::to_string(i + 1));
    EXPECT_EQ(plates[i]->caption()->text(), GameControl::language().masterChefPlateCaptions[i]);
    EXPECT_EQ(plates[i]->transform().localScale().x, i == 0 ? 1.0f : MCPlate::kUnselectedScale);
  }

  Played played;
  ASSERT_NO_FATAL_FAILURE(PlayTheDay(g, *game, played));
  // A food keeps the plate's size; the selected plate's table shows plain percentages.
  for (FoodItem* item : plates[4]->foodItems()) EXPECT_EQ(item->transform().sizeDelta(), MCPlate::kItemSize);
  MCResultText* table = plates[4]->resultText();
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->gameObject()->activeInHierarchy());
  const Language& lang = GameControl::language();
  EXPECT_EQ(table->paramText->text(), lang.GetFoodGroupName("Carbs") + ":\n" + lang.GetFoodGroupName("VitaminsFibres") +
                                          ":\n" + lang.GetFoodGroupName("Protein") + ":\n" +
                                          lang.GetFoodGroupName("LowNutritionFoods") + ":\n");
  EXPECT_EQ(table->valText->text(), "0%\n100%\n0%\n0%\n");
  EXPECT_FALSE(plates[0]->resultText()->gameObject()->activeSelf()) << "a small plate shows no table";

  // Done: 17 of 24 rules kept. The day: carbs and protein 3 of 15 (20 %), vitamins 7 of 15 (46 %,
  // low), two sometimes-foods; three full meals 4 each; two sometimes-foods 0 (three groups low,
  // the count high); a single vegetable 2 (carbs and protein low).
  ASSERT_TRUE(g.h().Tap("ButtonDone"));
  g.h().Step(60);
  EXPECT_FALSE(game->btnDone->gameObject()->activeSelf());
  const std::vector<ResultPanel*> panels = g.h().scene().FindObjectsOfType<ResultPanel>();
  ASSERT_EQ(panels.size(), 1u);
  // The panel shows the judged plates (green and red lines) and the day, not the accuracy line.
  std::vector<MCPlate*> shown = panels[0]->GetComponentsInChildren<MCPlate>(true);
  ASSERT_EQ(shown.size(), 5u);
  const std::string green = "<color=" + std::string(Colors::greenTextHtml) + ">";
  const std::string red = "<color=" + std::string(Colors::redTextHtml) + ">";
  // Each plate under its meal's name, with a verdict word a child reads in every line.
  const std::string tooLittle = lang.GetMCPlateVerdict("Low"), justRight = lang.GetMCPlateVerdict("Ok");
  EXPECT_EQ(shown[4]->resultText()->valText->text(), red + tooLittle + "</color>\n" + green + justRight + "</color>\n" +
                                                         red + tooLittle + "</color>\n" + green + justRight +
                                                         "</color>\n");
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_TRUE(shown[i]->caption()->isActiveAndEnabled()) << i;
    EXPECT_EQ(shown[i]->caption()->text(), lang.masterChefPlateCaptions[i]);
  }
  EXPECT_TRUE(panels[0]->GetComponentsInChildren<FoodItem>(true).empty()) << "pictures, not live items";
  EXPECT_EQ(panels[0]->GetComponentsInChildren<engine::Image>().size() >= 5u, true);
  ASSERT_NO_FATAL_FAILURE(TapHomeOnResultPanel(g));
  EXPECT_EQ(g.topName(), "MenuMiniGame");

  MiniGameStats& stats = MiniGameStats::Get("MasterChef");
  EXPECT_EQ(stats.StarCnt(), 3) << "17 / 24 is 0.71";
  EXPECT_EQ(stats.PlayCnt(), 1);
  EXPECT_EQ(stats.GetExposedItems().size(), 22u);
  for (const std::string& key : keys) EXPECT_EQ(stats.GetItemExposeCnt(key), 1) << key;

  // The screen's records in order (the items' own are checked for the first drop only).
  std::vector<std::pair<std::string, std::string>> events = ScreenEvents(g, "MasterChef", "close");
  std::vector<std::string> names;
  std::string composition, result;
  for (const auto& [event, data] : events) {
    names.push_back(event == "setCurPlate" ? event + " " + data : event);
    if (event == "composition") composition = data;
    if (event == "result") result = data;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"buildVersion", "graphicAlternative", "start", "setCurPlate Plate1",
                                             "startPlaying", "setCurPlate Plate2", "setCurPlate Plate3",
                                             "setCurPlate Plate4", "setCurPlate Plate5", "done", "duration",
                                             "gameStats", "result", "composition", "close", "close"}));
  const nlohmann::json r = nlohmann::json::parse(result);
  EXPECT_EQ(r["starCnt"], 3);
  EXPECT_FLOAT_EQ(r["accuracy"].get<float>(), 17.0f / 24.0f);

  const nlohmann::json c = nlohmann::json::parse(composition);
  ASSERT_EQ(c["plates"].size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const nlohmann::json& plate = c["plates"][i];
    EXPECT_EQ(plate["name"], "Plate" + std::to_string(i + 1));
    EXPECT_EQ(plate["contents"].get<std::vector<std::string>>(), played.plates[plate["name"]]);
    ASSERT_EQ(plate["result"]["resultItems"].size(), 8u);
  }
  const nlohmann::json& sometimes = c["plates"][2]["result"]["resultItems"][6];
  EXPECT_EQ(sometimes,
            nlohmann::json::parse(R"({"cnt":2,"percent":100,"foodGroupStr":"LowNutritionFoods","verdictStr":"High"})"));
  const nlohmann::json& dayVitamins = c["totalResult"]["resultItems"][2];
  EXPECT_EQ(dayVitamins,
            nlohmann::json::parse(R"({"cnt":7,"percent":46,"foodGroupStr":"VitaminsFibres","verdictStr":"Low"})"));

  // The first drop, record by record: the shelf keeps a copy, the dragged one goes on the plate.
  const std::vector<std::string> lines = LogLinesWith(g, "MasterChef", "composition");
  std::vector<std::string> firstDrop;
  const std::string first = played.plates["Plate1"].front();
  const std::string spawner = first.substr(0, first.find('|'));
  for (const std::string& line : lines) {
    if (line.rfind("Draggable+LogEvent", 0) != 0) continue;
    const nlohmann::json j = RecordOf(line);
    const std::string src = j.value("src", std::string());
    const std::string event = j.value("eventName", std::string());
    if ((src == first || (src == spawner && event == "clone")) && event != "drag") {
      firstDrop.push_back(event + " " + j.value("data", std::string()));
    }
    if (event == "endDrag" && src == first) break;
  }
  EXPECT_EQ(firstDrop, (std::vector<std::string>{"clone ", "beginDrag ", "dropZoneEnter Plate1", "dropZoneDrop Plate1",
                                                 "setParent Plate1",
                                                 "setSizeDelta " + Draggable::Vector3Json({200, 200, 0}), "endDrag "}));
}

// Every record of the screen's newest log, made from its type tag as the log player makes them
// (read from the file itself: the harness's lines have their times masked).
std::vector<std::unique_ptr<LogEventBase>> ReadRecords(GameHarness& g) {
  LogLinesWith(g, "MasterChef", "composition");  // written out
  std::vector<std::string> files = engine::Files::ListFiles(LogManager::GetLogDir("MasterChef"), "*.log");
  std::sort(files.begin(), files.end());
  std::vector<std::unique_ptr<LogEventBase>> records;
  if (files.empty()) return records;
  const auto lines = engine::Files::ReadLines(files.back());
  if (!lines) return records;
  for (const std::string& line : lines.value()) {
    const std::size_t brace = line.find('{');
    if (brace == std::string::npos) continue;
    std::unique_ptr<engine::Serializable> made = engine::SerializableRegistry::Create(line.substr(0, brace));
    auto* record = dynamic_cast<LogEventBase*>(made.get());
    if (!record) {
      ADD_FAILURE() << "no record type for " << line;
      continue;
    }
    EXPECT_TRUE(engine::Json::Read(std::string_view(line).substr(brace), *record)) << line;
    made.release();
    records.emplace_back(record);
  }
  return records;
}

TEST(MasterChefTest, AReplayLeavesEveryPlatesFoodsWhereTheRecordingLeftThem) {
  GameHarness g;
  MasterChef* game = OpenMasterChef(g);
  ASSERT_NE(game, nullptr);
  Played played;
  ASSERT_NO_FATAL_FAILURE(PlayTheDay(g, *game, played));
  ASSERT_TRUE(g.h().Tap("ButtonDone"));
  g.h().Step(5);
  ASSERT_NO_FATAL_FAILURE(TapHomeOnResultPanel(g));
  std::vector<std::unique_ptr<LogEventBase>> records = ReadRecords(g);
  ASSERT_GT(records.size(), 50u);

  PlaybackMode playback;  // as the log player holds it
  playback.Begin();
  playback.LogLoading();
  ScreenPrefabManager::CreateInstance("MasterChef");
  g.h().Step(2);
  auto* replay = dynamic_cast<MasterChef*>(g.top());
  ASSERT_NE(replay, nullptr);
  EXPECT_TRUE(replay->shelf()->GetComponentsInChildren<FoodItem>().empty()) << "a replay fills no shelf";
  // Offered as the player offers each record: the heart, the bubble, then the screen; up to the
  // close, after which the recording's screen was gone.
  int frame = -1;
  for (const auto& record : records) {
    const auto* screenEvent = dynamic_cast<const ScreenBase::LogEvent*>(record.get());
    if (screenEvent && screenEvent->eventName == ScreenBase::evtClose) break;
    if (record->frameIdx != frame) {
      g.h().Step();  // the records of one frame together, as recorded
      frame = record->frameIdx;
    }
    if (Heart* heart = Heart::instance(); heart && heart->HandlePlaybackEvent(*record)) continue;
    if (SpeechBubble* bubble = SpeechBubble::instance(); bubble && bubble->HandlePlaybackEvent(*record)) continue;
    replay->HandlePlaybackEvent(*record);
  }
  g.h().Step(2);
  std::map<std::string, std::vector<std::string>> replayed;
  for (MCPlate* plate : replay->plates()) replayed[plate->gameObject()->name()] = Names(plate->foodItems());
  EXPECT_EQ(replayed, played.plates);
  EXPECT_FALSE(g.h().LogContains(engine::LogLevel::Error, "Hittar inte FoodItem"));
  EXPECT_EQ(replay->curPlate->gameObject()->name(), "Plate5");
}

TEST(MasterChefTest, AReplayedParentThatDoesNotExistIsOnlyNoted) {
  GameHarness g;
  PlaybackMode playback;
  playback.Begin();
  playback.LogLoading();
  TestManager::overrideGameLock = true;
  ScreenPrefabManager::CreateInstance("MasterChef");
  g.h().Step(2);
  auto* game = dynamic_cast<MasterChef*>(g.top());
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->HandlePlaybackEvent(ScreenBase::LogEvent(LogEventBase::evtStart, game->name(), "")));
  FoodItem* banana = game->GetFoodItem("Banana");
  ASSERT_NE(banana, nullptr);
  engine::GameObject* before = banana->gameObject()->parent();
  EXPECT_TRUE(game->HandlePlaybackEvent(Draggable::LogEvent("setParent", "Banana", "Plate9", {1, 2, 0})));
  EXPECT_EQ(banana->gameObject()->parent(), before);
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Message, "noparent:"));
  EXPECT_TRUE(game->HandlePlaybackEvent(Draggable::LogEvent("setParent", "Banana", "Plate3", {1, 2, 0})));
  EXPECT_EQ(banana->gameObject()->parent()->name(), "Plate3");
  EXPECT_TRUE(game->HandlePlaybackEvent(ScreenBase::LogEvent("setCurPlate", game->name(), "Plate3")));
  EXPECT_EQ(game->curPlate->gameObject()->name(), "Plate3");
  EXPECT_EQ(game->plates()[2]->transform().localScale().x, 1.0f) << "at once, without animation";
}

// With the test menu's short games the Done button is usable from the first drop on; the shelf
// keeps its 22 foods all the same.
TEST(MasterChefTest, ShortGamesMakeDoneUsableFromTheFirstDrop) {
  GameHarness g;
  TestManager::shortGames = true;
  MasterChef* game = OpenMasterChef(g);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->shelf()->GetComponentsInChildren<FoodItem>().size(), 22u);
  EXPECT_FALSE(DoneUsable(*game));
  FoodItem* food = ShelfFood(*game, G::Carbs);
  ASSERT_NE(food, nullptr);
  Drag(g, food->gameObject(), PlatePixel(g, *game->plates()[0]));
  EXPECT_TRUE(DoneUsable(*game));
}

// A second finger selects another plate while a food is dragged off the first: the drag still
// ends, on the plate now selected.
TEST(MasterChefTest, APlateDeselectedMidDragLetsTheDragEnd) {
  GameHarness g;
  MasterChef* game = OpenMasterChef(g);
  ASSERT_NE(game, nullptr);
  const std::vector<MCPlate*> plates = game->plates();
  FoodItem* apple = ShelfFood(*game, G::VitaminsFibres);
  ASSERT_NE(apple, nullptr);
  Drag(g, apple->gameObject(), PlatePixel(g, *plates[0]));
  ASSERT_EQ(plates[0]->foodItems().size(), 1u);
  FoodItem* food = plates[0]->foodItems().front();
  const engine::Vector2 from = g.h().ScreenPointOf(food->gameObject());
  g.h().PointerDown(from);
  g.h().PointerMove({from.x + 40, from.y - 40});
  g.h().Step(2);
  game->SetCurPlate(plates[1], true);  // as the other finger's tap does
  g.h().Step(30);
  const engine::Vector2 to = PlatePixel(g, *plates[1]);
  g.h().PointerMove(to);
  g.h().Step(2);
  g.h().PointerUp(to);
  g.h().Step(2);
  EXPECT_TRUE(plates[0]->foodItems().empty());
  ASSERT_EQ(plates[1]->foodItems().size(), 1u);
  EXPECT_EQ(plates[1]->foodItems().front(), food);
  EXPECT_TRUE(food->isActiveAndEnabled());
}

// A child taps the word as readily as the small plate under it.
TEST(MasterChefTest, ASmallPlateIsSelectedByATapOnItsMealName) {
  GameHarness g(SceneIn(LanguageCode::EN, GraphicAlternative::AltA));
  MasterChef* game = OpenMasterChef(g);
  ASSERT_NE(game, nullptr);
  g.h().Step(30);
  MCPlate& third = *game->plates()[2];
  ASSERT_NE(third.mealLabel.get(), nullptr);
  ASSERT_TRUE(third.mealLabel->isActiveAndEnabled());
  g.h().TapAt(g.h().ScreenPointOf(third.mealLabel->gameObject()));
  g.h().Step(30);
  EXPECT_EQ(game->curPlate.get(), &third);
  EXPECT_FALSE(third.mealLabel->gameObject()->activeSelf()) << "the selected plate shows its caption instead";
  EXPECT_TRUE(game->plates()[0]->mealLabel->isActiveAndEnabled()) << "the first plate, small now, names its meal";
}

// Letters of `text` in layout pixels of the screen `root` fills.
float LetterSize(const engine::Text& text, const engine::GameObject& root) {
  return text.fontSize * text.transform().lossyScale().y / root.transform().lossyScale().y;
}

bool Inside(const engine::GameObject& inner, const engine::GameObject& outer) {
  const auto in = engine::UiGeometry::WorldCorners(inner.transform());
  const auto out = engine::UiGeometry::WorldCorners(outer.transform());
  constexpr float kSlack = 0.5f;
  return in[0].x >= out[0].x - kSlack && in[0].y >= out[0].y - kSlack && in[2].x <= out[2].x + kSlack &&
         in[2].y <= out[2].y + kSlack;
}

// Every small plate reads as its meal in letters of at least 24 px and is at least 100 px wide.
void ExpectSmallPlatesReadable(MasterChef& game) {
  const engine::GameObject& screen = *game.gameObject();
  const std::vector<std::string>& meals = GameControl::language().masterChefPlateCaptions;
  const std::vector<MCPlate*> plates = game.plates();
  for (std::size_t i = 0; i < plates.size(); ++i) {
    const MCPlate& plate = *plates[i];
    if (plate.selected) continue;
    const engine::Text* label = plate.mealLabel.get();
    ASSERT_NE(label, nullptr) << i;
    EXPECT_TRUE(label->isActiveAndEnabled()) << i;
    EXPECT_EQ(label->text(), meals[i]);
    EXPECT_GE(LetterSize(*label, screen), 24) << i;
    const auto corners = engine::UiGeometry::WorldCorners(plate.transform());
    EXPECT_GE((corners[2].x - corners[0].x) / screen.transform().lossyScale().x, 100) << i;
  }
}

// The result: the meal names, verdicts and group names in letters of at least 22 px, every part
// of the table inside the panel's card and the card on the screen.
void ExpectResultReadable(const ResultPanel& panel) {
  const engine::GameObject& root = *panel.gameObject();
  const engine::GameObject& card = *root.GetChild(0);
  EXPECT_TRUE(Inside(card, root)) << "the card on the screen";
  const engine::GameObject* content = root.FindDescendant("ContentContainer", true);
  ASSERT_NE(content, nullptr);
  std::size_t shown = 0;
  for (const engine::Text* text : content->GetComponentsInChildren<engine::Text>()) {
    if (text->text().empty()) continue;
    ++shown;
    EXPECT_GE(LetterSize(*text, root), 22) << text->gameObject()->name() << ": " << text->text();
    EXPECT_TRUE(Inside(*text->gameObject(), card)) << text->gameObject()->name() << ": " << text->text();
  }
  EXPECT_EQ(shown, 2u * 6 + 1) << "a name and verdicts for five meals and the day, and the group names";
  // The rows level across the table: every column's verdicts start where the group names do.
  const engine::GameObject* names = content->FindDescendant("Names", true);
  ASSERT_NE(names, nullptr);
  const float top = engine::UiGeometry::WorldCorners(names->transform())[1].y;
  for (const MCResultText* column : content->GetComponentsInChildren<MCResultText>()) {
    EXPECT_NEAR(engine::UiGeometry::WorldCorners(column->valText->transform())[1].y, top, 0.5f)
        << column->gameObject()->parent()->name();
  }
  for (const engine::Image* image : content->GetComponentsInChildren<engine::Image>()) {
    EXPECT_TRUE(Inside(*image->gameObject(), card)) << image->gameObject()->name();
  }
}

// The game at its start, mid-drag onto a plate, with all plates filled, its result panel and
// the cheat tables, in both art sets and both languages:
// build/test/masterchef_<AltX>_<EN|SV>_{start,drag,filled,result}.png (and _cheat in AltA EN).
// Checked there too: the small plates' meal labels and size, the result's letter sizes and that
// it stays inside its card.
TEST(MasterChefScreenshots, StartDragFilledResultAndCheatTables) {
  for (GraphicAlternative alt : Utils::graphicAlternatives) {
    for (LanguageCode lang : {LanguageCode::EN, LanguageCode::SV}) {
      GameHarness g(SceneIn(lang, alt));
      const bool cheat = alt == GraphicAlternative::AltA && lang == LanguageCode::EN;
      TestManager::masterChefCheatTables = cheat;
      MasterChef* game = OpenMasterChef(g);
      ASSERT_NE(game, nullptr);
      if (engine::GameObject* panel = g.h().Find("SettingsPanel")) panel->SetActive(false);
      g.h().Step(30);
      const std::string stem = ScreenshotStem("masterchef", alt, lang);
      ASSERT_TRUE(g.h().Screenshot(stem + "_start.png"));
      ExpectSmallPlatesReadable(*game);
      MCPlate& first = *game->plates()[0];
      FoodItem* food = ShelfFood(*game, G::VitaminsFibres);
      ASSERT_NE(food, nullptr);
      const engine::Vector2 from = g.h().ScreenPointOf(food->gameObject());
      const engine::Vector2 to = PlatePixel(g, first);
      g.h().PointerDown(from);
      for (int i = 1; i <= 10; ++i) {
        const float t = 0.9f * static_cast<float>(i) / 10;
        g.h().PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        g.h().Step();
      }
      g.h().Step();
      ASSERT_TRUE(g.h().Screenshot(stem + "_drag.png"));
      g.h().PointerUp(to);
      g.h().Step(2);
      Played played;
      ASSERT_NO_FATAL_FAILURE(PlayTheDay(g, *game, played));
      g.h().Step(30);
      ASSERT_TRUE(g.h().Screenshot(stem + (cheat ? "_filled_cheat.png" : "_filled.png")));
      ASSERT_TRUE(g.h().Tap("ButtonDone"));
      g.h().Step(60);
      ASSERT_TRUE(g.h().Screenshot(stem + "_result.png"));
      const std::vector<ResultPanel*> panels = g.h().scene().FindObjectsOfType<ResultPanel>();
      ASSERT_EQ(panels.size(), 1u);
      ExpectResultReadable(*panels[0]);
    }
  }
}

}  // namespace
}  // namespace plateful::testing
