// The judgements and pictures of the slider games: sugar rush's estimate at the edges of its
// rule, the fillers and per-cent text for a share, the scale games' sides, the pair a served
// food brings to the scale, the beam's tilt, the pair tables against the authored
// assets/scale_pairs.json, and the plays a broken container cannot give.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/minigames/fatbuster/FatBuster.h"
#include "game/minigames/saltseeker/SaltSeeker.h"
#include "game/minigames/scalegame/Scale.h"
#include "game/minigames/scalegame/ScaleBalance.h"
#include "game/minigames/scalegame/ScaleTray.h"
#include "game/minigames/sugarrush/SugarRush.h"
#include "game/state/MiniGameStats.h"
#include "game/widgets/Draggable.h"
#include "tests/game/SliderGameTestSupport.h"

namespace plateful::testing {
namespace {

// The rows show where the rules override plain distance. A share of 0.02 with an answer of 0.1 is
// only 0.08 off and still wrong, because almost no sugar needs an answer below a tenth. 0.12 with
// 0.04 is also 0.08 off and wrong, because an answer near zero counts only for a share below a
// tenth.
TEST(SliderJudgement, SugarEstimatesAtTheEdgesOfTheRule) {
  const struct {
    float share, answer;
    bool right;
  } cases[] = {
      // Almost no sugar: any answer below a tenth.
      {0.02f, 0.0f, true},
      {0.02f, 0.099f, true},
      {0.02f, 0.1f, false},
      // A little sugar: an answer near zero counts while the share is below a tenth.
      {0.08f, 0.03f, true},
      {0.08f, 0.17f, true},
      {0.08f, 0.19f, false},
      {0.05f, 0.049f, true},
      {0.12f, 0.04f, false},
      // Strictly within a tenth, on both sides alike.
      {0.3f, 0.21f, true},
      {0.3f, 0.39f, true},
      {0.3f, 0.2f, false},
      {0.3f, 0.4f, false},
      {0.3f, 0.04f, false},
      {0.82f, 1.0f, false},
      {0.82f, 0.9f, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ContentFractionGame::IsRightEstimate(c.share, c.answer), c.right)
        << "share " << c.share << ", answer " << c.answer;
  }
}

// The sign names the heavier side: -1 for the left tray, 1 for the right, 0 for level. The switch
// lies between 0.33 and 0.34 in either direction; the exact point in between is left open here.
TEST(SliderJudgement, TheScaleSidesAtTheirBoundaries) {
  const struct {
    float value;
    int side;
  } cases[] = {{0, 0}, {0.33f, 0}, {-0.33f, 0}, {0.34f, 1}, {-0.34f, -1}, {1, 1}, {-1, -1}};
  for (const auto& c : cases) EXPECT_EQ(ScaleGame::SideOf(c.value), c.side) << c.value;
}

// The lock flag is shared state outside the fixture, so the constructor sets it for each test. The
// harness is a member and therefore already built when the constructor's body runs.
class SliderGameSceneTest : public ::testing::Test {
 protected:
  SliderGameSceneTest() { TestManager::overrideGameLock = true; }
  GameHarness g;
};

// Two fillers share the amount, each covering one half of it. The first is full at 0.5, and the
// second starts to rise only from there.
TEST_F(SliderGameSceneTest, TheFillersStandAtTheLookupEntriesOfTheShareAndTheTextTruncates) {
  auto* game = OpenSliderGame<SugarRush>(g, "SugarRush");
  ASSERT_NE(game, nullptr);
  FoodItem* banana = game->GetFoodItem("Banana");
  ASSERT_NE(banana, nullptr);
  game->SetCurItem(banana);
  // The helper y() below indexes the fillers unchecked, so a wrong count has to stop the test
  // here.
  ASSERT_EQ(game->fillers.size(), 2u);
  const std::vector<float>& lookup = banana->spriteInfo.verticalFillPercentageLookup;
  // One entry for each whole per cent from 0 to 100, so index 100 is the last valid one.
  ASSERT_EQ(lookup.size(), 101u);
  ASSERT_GT(lookup[100], lookup[50]) << "a real picture's lookup";
  EXPECT_FLOAT_EQ(game->correctAnswer, banana->data->sugar.fractionOfWeight);
  auto y = [&](int filler) {
    return game->fillers[static_cast<std::size_t>(filler)]->gameObject()->transform().localPosition().y;
  };
  const struct {
    float amount;
    int low, high;  // lookup entries of the two fillers
    std::string text;
  } cases[] = {
      {0, 0, 0, "0%"}, {0.25f, 50, 0, "25%"}, {0.75f, 100, 50, "75%"}, {1, 100, 100, "100%"}, {0.999f, 100, 99, "99%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    // At 0.75 the first filler is full (entry 100) and the second is half way, (0.75 - 0.5) * 2 =
    // 0.5, entry 50. At 0.999 the second reaches 99.8 and is cut to entry 99, just as the text is
    // cut from 99.9 to 99%.
    game->SetAmount(c.amount);
    // A lookup value of 0 puts the filler at -100 and a value of 1 at 0, so the lookup turns a
    // share of the food into a height within the picture.
    EXPECT_FLOAT_EQ(y(0), -100 + 100 * lookup[static_cast<std::size_t>(c.low)]);
    EXPECT_FLOAT_EQ(y(1), -100 + 100 * lookup[static_cast<std::size_t>(c.high)]);
    EXPECT_EQ(game->textPercent->text(), c.text);
  }
  // The overlay masks the fillers with this food's silhouette.
  EXPECT_EQ(game->overlay->sprite.texture, engine::Resources::LoadSprite(banana->spriteInfo.maskSprite)->texture);
  // Here the item itself moves into the display, unlike the scale games, which show a copy and
  // leave the item in its container.
  EXPECT_EQ(banana->gameObject()->parent(), game->foodDisplay.get());
  EXPECT_EQ(banana->gameObject()->GetSiblingIndex(), 0) << "beneath the overlay";

  // A food without a mask shows no fillers (they would cover the whole display), and says so.
  FoodItem* apple = game->GetFoodItem("Apple");
  ASSERT_NE(apple, nullptr);
  apple->spriteInfo.maskSprite.clear();
  game->SetCurItem(apple);
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Error, "SugarRush: no mask for Apple"));
  for (const auto& f : game->fillers) EXPECT_FALSE(f->gameObject()->activeSelf());
  // Going back to a food with a mask must switch the fillers on again; otherwise one food without
  // a mask would hide them for the rest of the play.
  game->SetCurItem(banana);
  for (const auto& f : game->fillers) EXPECT_TRUE(f->gameObject()->activeSelf());
}

// Each pair is served from both ends. Nuts against Apple gives -1 and Apple against Nuts gives 1,
// because the served food takes the left tray and the stored balance must change its sign with it.
// An even pair stays 0 either way.
TEST_F(SliderGameSceneTest, TheServedFoodSitsOnTheLeftAndItsPartnerOnTheRight) {
  auto* game = OpenSliderGame<FatBuster>(g, "FatBuster");
  ASSERT_NE(game, nullptr);
  Scale* scale = game->scale.get();
  ASSERT_NE(scale, nullptr);
  // A missing tray, a missing container and an empty one all read as "<empty>", so a failure
  // prints a name instead of crashing the test.
  auto shown = [](ScaleTray* tray) {
    engine::GameObject* c = tray ? tray->container.get() : nullptr;
    return c && c->childCount() > 0 ? c->GetChild(0)->name() : std::string("<empty>");
  };
  const struct {
    const char* served;
    const char* partner;
    float answer;
  } cases[] = {{"Nuts", "Apple", -1},           {"Apple", "Nuts", 1},
               {"Fish", "Mango", -1},           {"Mango", "Fish", 1},
               {"Boiled_Egg", "Roast_Lamb", 0}, {"Roast_Lamb", "Boiled_Egg", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.served);
    game->SetCurItem(game->GetFoodItem(c.served));
    EXPECT_EQ(shown(scale->leftTray.get()), c.served);
    EXPECT_EQ(shown(scale->rightTray.get()), c.partner);
    EXPECT_EQ(game->correctAnswer, c.answer);
    for (ScaleTray* tray : {scale->leftTray.get(), scale->rightTray.get()}) {
      // No frame runs between two servings in this loop, so the previous food's copy has to be
      // gone as soon as the next one is served.
      ASSERT_EQ(tray->container->childCount(), 1);
      engine::GameObject* copy = tray->container->GetChild(0);
      EXPECT_TRUE(copy->activeInHierarchy());
      EXPECT_TRUE(game->GetFoodItem(copy->name())->gameObject()->IsChildOf(game->foodItemContainer->gameObject()))
          << "the scale shows a copy; the item stays in the container";
      // The argument true makes the search include switched-off objects, so a draggable that was
      // merely disabled would be found too.
      EXPECT_EQ(copy->GetComponentInChildren<Draggable>(true), nullptr)
          << "a picture: no draggable that would log under the food's name";
    }
  }
}

TEST_F(SliderGameSceneTest, TheBeamTiltsByTheClampedBalanceAndTheTraysStayLevel) {
  auto* game = OpenSliderGame<SaltSeeker>(g, "SaltSeeker");
  ASSERT_NE(game, nullptr);
  Scale* scale = game->scale.get();
  ASSERT_NE(scale, nullptr);
  ASSERT_NE(scale->board.get(), nullptr);
  // A fixed limit makes the expected angles computable as -15 times the clamped balance: 0.5 gives
  // -7.5, and 3 is first cut to 1 and gives -15.
  scale->maxRot = 15;
  const struct {
    float balance, stored, degrees;
  } cases[] = {{0.5f, 0.5f, -7.5f}, {-1, -1, 15}, {3, 1, -15}, {-2, -1, 15}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balance);
    scale->SetBalance(c.balance);
    EXPECT_FLOAT_EQ(scale->balance, c.stored);
    EXPECT_FLOAT_EQ(scale->board->gameObject()->transform().localRotation(), c.degrees);
    for (ScaleTray* tray : {scale->leftTray.get(), scale->rightTray.get()}) {
      // This reads the world rotation, not the local one, so it holds only if the trays make up
      // for the turn of the beam. The tolerance allows for float rounding.
      EXPECT_NEAR(tray->gameObject()->transform().rotation(), 0, 1e-4);
    }
  }
  // A positive balance lowers the right tray.
  scale->SetBalance(1);
  EXPECT_LT(scale->rightTray->gameObject()->transform().position().y,
            scale->leftTray->gameObject()->transform().position().y);
}

TEST(SliderJudgement, ThePairTablesAreTheAuthoredOnes) {
  std::ifstream in(std::string(PLATEFUL_SOURCE_DIR) + "/assets/scale_pairs.json");
  // With exceptions switched off, a missing or malformed file gives a discarded value, which the
  // is_object() check below turns into a plain failure.
  const nlohmann::json authored = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(authored.is_object());
  auto check = [&](const ScaleGame& game, const char* key) {
    SCOPED_TRACE(key);
    const std::vector<ScaleGame::Pair> pairs = game.CreatePairs();
    // Equal sizes keep the row index below in range. The loop then compares row by row, so the
    // order of the pairs counts as well as their content.
    ASSERT_EQ(pairs.size(), authored[key].size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const nlohmann::json& row = authored[key][i];
      EXPECT_EQ(pairs[i].names[0], row["a"].get<std::string>()) << i;
      EXPECT_EQ(pairs[i].names[1], row["b"].get<std::string>()) << i;
      // The authored file stores the balance as 0, 1 or 2, and the game uses -1, 0 or 1; an
      // authored 2 must therefore arrive as 1, the second food being the heavier.
      EXPECT_EQ(pairs[i].balance, row["balance012"].get<int>() - 1) << i;
    }
  };
  check(FatBuster(), "FatBuster");
  check(SaltSeeker(), "SaltSeeker");
}

TEST_F(SliderGameSceneTest, AFoodWhosePartnerIsMissingIsLeftOutOfThePlay) {
  // The template loses Mango, Fish's partner.
  ScreenBase* tmpl = nullptr;
  for (ScreenBase* screen : ScreenPrefabManager::screens())
    if (screen->TypeName() == "FatBuster") tmpl = screen;
  ASSERT_NE(tmpl, nullptr);
  FoodItem* mango = static_cast<FoodGame*>(tmpl)->GetFoodItem("Mango");
  ASSERT_NE(mango, nullptr);
  // The removal has to happen before the game is opened, because the opened screen is an instance
  // of this template. Fish itself stays in the container and loses only its partner.
  engine::Object::DestroyImmediate(mango->gameObject());

  auto* game = OpenSliderGame<FatBuster>(g, "FatBuster");
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Error, "Mango saknas för FatBuster"));
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Error, "Fish has no partner on the scale"));
  ASSERT_TRUE(game->provider);
  for (const engine::Ref<FoodItem>& item : game->provider->remaining()) EXPECT_NE(item->gameObject()->name(), "Fish");
  EXPECT_EQ(game->provider->itemCnt(), 10) << "the other eighteen foods still fill a play";
}

TEST_F(SliderGameSceneTest, AGameWithoutItemsClosesAtTheStartButtonWithoutAResult) {
  ScreenBase* tmpl = nullptr;
  for (ScreenBase* screen : ScreenPrefabManager::screens())
    if (screen->TypeName() == "SugarRush") tmpl = screen;
  ASSERT_NE(tmpl, nullptr);
  Utils::RemoveAllChildren(static_cast<FoodGame*>(tmpl)->foodItemContainer.get());
  // Opening the menu first gives the game a screen to fall back to, which the check on the top
  // screen's name relies on.
  ASSERT_TRUE(g.h().Tap("ButtonStart"));
  g.h().Step();
  auto* game = OpenSliderGame<SugarRush>(g, "SugarRush");
  ASSERT_NE(game, nullptr);
  ASSERT_NO_FATAL_FAILURE(TapNext(g, *game));
  g.h().Step(2);
  EXPECT_EQ(g.topName(), "MenuMiniGame");
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Error, "no food item to play; the game closes without a result"));
  // Both counts stay at zero, so a play that never had an item leaves no trace in the statistics.
  EXPECT_EQ(MiniGameStats::Get("SugarRush").PlayCnt(), 0);
  EXPECT_EQ(MiniGameStats::Get("SugarRush").StarCnt(), 0);
}

}  // namespace
}  // namespace plateful::testing
