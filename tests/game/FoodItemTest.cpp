// Food items: the templates built from the food data and the build's picture catalog, cloning
// them by key, switching art sets (picture, caption, shadow), dragging one in a food game, and a
// screenshot of food items mid-drag over a highlighted zone.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/food/FoodSpriteBuilder.h"
#include "game/food/FoodSpriteCatalog.h"
#include "game/templates/FoodItemTemplate.h"
#include "tests/game/DragTestSupport.h"

namespace plateful::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

class FoodItemTest : public DragSceneTest {
 protected:
  // The templates are built anew for each test, so one that adds or clears templates does not
  // disturb the next.
  FoodItemTest() { container = FoodItemTemplate::BuildAll(); }

  // Gives null when no template has the key, so the caller has to assert before using it.
  FoodItem* Template(std::string_view key) const {
    engine::GameObject* o = container->Find(key);
    return o ? o->GetComponent<FoodItem>() : nullptr;
  }
  // A clone of the food's template placed on the test screen.
  FoodItem* Place(std::string_view key, Vector2 centre) {
    // A missing template is handed on as null for the caller to assert. The clone comes without a
    // parent and is hung below the screen before it is placed there.
    FoodItem* item = FoodItem::CreateInstance(key);
    if (!item) return nullptr;
    item->gameObject()->SetParent(screen, false);
    PlaceAt(item->gameObject(), centre, FoodItemTemplate::size);
    return item;
  }

  // The template of a food that one game shows but the build has no picture of (every food of
  // the data has one).
  FoodItem* Unpictured() {
    // The record is made here and is not among the data's instances, so BuildAll has made no
    // template for it; BuildPrefab adds one to the same container.
    auto food = std::make_shared<FoodItemData>();
    food->SetName(kUnpictured);
    food->prettyName = "Mystery stew";
    food->inMiniGames = {"NameTheFood"};
    FoodItem::BuildPrefab(food);
    return Template(kUnpictured);
  }

  // Serves as record name, template name and the key in the art set table, so the cases there
  // refer to the food Unpictured() builds.
  static constexpr const char* kUnpictured = "Mystery_Stew";
  engine::GameObject* container = nullptr;
};

TEST_F(FoodItemTest, EveryFoodGetsATemplateWithTheBuiltPicturesAndItsPickupSound) {
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->name(), "FoodItemPrefabish");
  EXPECT_FALSE(container->activeSelf()) << "templates never run";
  // One template per data record. The comparison holds only up to the call of Unpictured() below,
  // which adds a template without an instance in the data.
  EXPECT_EQ(container->childCount(), static_cast<int>(FoodItemData::GetInstances().size()));

  for (const char* key : {"Banana", "Ghee"}) {
    SCOPED_TRACE(key);
    FoodItem* item = Template(key);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->data);
    EXPECT_EQ(item->assetName(), key);
    EXPECT_EQ(item->foodGroup(), FoodItemData::Find(key)->foodGroup);
    EXPECT_TRUE(item->singleInstance);
    ASSERT_EQ(item->spriteInfos.size(), 2u);
    // The index of an entry in spriteInfos is the index of its art set in the catalog.
    for (std::size_t alt = 0; alt < 2; ++alt) {
      const auto built = FoodSpriteCatalog::Built().Find(key, FoodSpriteCatalog::artSets[alt]);
      ASSERT_TRUE(built);
      EXPECT_EQ(item->spriteInfos[alt].sprite, built->sprite);
      EXPECT_EQ(item->spriteInfos[alt].maskSprite, built->maskSprite);
      EXPECT_EQ(item->spriteInfos[alt].hasProperSprite, built->hasProperSprite);
      EXPECT_EQ(item->spriteInfos[alt].verticalFillPercentageLookup, built->verticalFillPercentageLookup);
    }
    ASSERT_TRUE(item->caption.get());
    EXPECT_EQ(item->caption->text(), item->data->prettyName);
    ASSERT_TRUE(item->sfxPickup);
    EXPECT_EQ(item->sfxPickup->name(), item->data->sfxPickup);
    auto* collider = item->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    // The collider has the full size of the item although it is still switched off in the
    // template.
    EXPECT_EQ(collider->size, FoodItemTemplate::size);
    EXPECT_FALSE(collider->enabled());
  }
  EXPECT_TRUE(Template("Banana")->spriteInfos[0].hasProperSprite);
  EXPECT_TRUE(Template("Ghee")->spriteInfos[1].hasProperSprite) << "ghee has no emoji but its own drawing";
  // Checked before Unpictured() is called, because building that template logs this very error.
  EXPECT_FALSE(harness.LogContains(engine::LogLevel::Error, "No sprite:"));

  FoodItem* unpictured = Unpictured();
  ASSERT_NE(unpictured, nullptr);
  // Without a picture both art sets fall back to the default one, and hasProperSprite stays false
  // so that the item can still be told from a drawn food.
  for (std::size_t alt = 0; alt < 2; ++alt) {
    EXPECT_FALSE(unpictured->spriteInfos[alt].hasProperSprite);
    EXPECT_EQ(unpictured->spriteInfos[alt].sprite, FoodSpriteBuilder::defaultPicture);
  }
  EXPECT_TRUE(harness.LogContains(engine::LogLevel::Error, "No sprite:Graphics/FoodItems/AltA/Mystery_Stew"));

  // The templates are gone at once, without a frame in between, while the container itself remains
  // and can be asked for its count.
  FoodItem::ClearPrefabs();
  EXPECT_EQ(container->childCount(), 0);
}

TEST_F(FoodItemTest, CreateInstanceClonesTheFirstTemplateOfTheNameOrReportsItMissing) {
  EXPECT_EQ(FoodItem::CreateInstance("Nope"), nullptr);
  EXPECT_TRUE(harness.LogContains(engine::LogLevel::Error, "FoodItem Nopesaknas"));

  // A second "Banana" template after the first: the first in child order wins.
  FoodItem::BuildPrefab(FoodItemData::Find("Banana"));
  // BuildPrefab does not replace a template of the same name: the new one is appended, so it is
  // the last child.
  engine::GameObject* second = container->GetChild(container->childCount() - 1);
  ASSERT_EQ(second->name(), "Banana");
  // The scale marks the second template. A clone at scale 1 must therefore come from the first.
  second->transform().SetLocalScale({3, 3, 3});

  FoodItem* clone = FoodItem::CreateInstance("Banana");
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->gameObject()->name(), "Banana");
  EXPECT_EQ(clone->gameObject()->parent(), nullptr) << "the caller places it";
  // The templates sit below an inactive container, but the clone stands outside it and is active
  // straight away.
  EXPECT_TRUE(clone->gameObject()->activeInHierarchy());
  EXPECT_EQ(clone->transform().localScale(), Vector3::One());
  ASSERT_TRUE(clone->caption.get());
  // Were the reference copied as it is, it would point to the template's caption, and changes to
  // the clone would show up there.
  EXPECT_TRUE(clone->caption->gameObject()->IsChildOf(clone->gameObject())) << "the clone's own caption";
  EXPECT_EQ(clone->data, FoodItemData::Find("Banana"));
}

TEST_F(FoodItemTest, TheArtSetChoosesPictureCaptionAndShadow) {
  // The caption depends on the food and the shadow on the art set: a caption shows only where
  // there is no proper picture, and the shadow is on only in AltA. The food without a picture has
  // both in AltA and keeps just the caption in AltB.
  const struct {
    const char* key;
    GraphicAlternative alt;
    bool captionShown;
    bool shadowOn;
  } cases[] = {
      {"Banana", GraphicAlternative::AltA, false, true},    {"Banana", GraphicAlternative::AltB, false, false},
      {"Ghee", GraphicAlternative::AltA, false, true},  // drawn, not an emoji: still no caption
      {"Ghee", GraphicAlternative::AltB, false, false},     {kUnpictured, GraphicAlternative::AltA, true, true},
      {kUnpictured, GraphicAlternative::AltB, true, false},
  };
  // Switched back and forth on the same item, so each case follows another's state.
  ASSERT_NE(Unpictured(), nullptr);
  FoodItem* banana = Place("Banana", {400, 400});
  FoodItem* ghee = Place("Ghee", {800, 400});
  FoodItem* unpictured = Place(kUnpictured, {1200, 400});
  ASSERT_TRUE(banana && ghee && unpictured);
  // In the second round each item goes from AltB back to AltA, which shows that the shadow is also
  // switched on again and not just off.
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.key) + " " + std::string(ToName(c.alt)));
      const std::string_view key = c.key;
      FoodItem* item = key == "Banana" ? banana : key == "Ghee" ? ghee : unpictured;
      item->SetGraphicAlternative(c.alt);
      EXPECT_EQ(item->graphicAlternative, c.alt);
      EXPECT_EQ(item->caption->gameObject()->activeSelf(), c.captionShown);
      EXPECT_EQ(item->GetComponent<engine::Shadow>()->enabled(), c.shadowOn);
      // The enum value serves as the index into spriteInfos, so the order of the two must agree.
      const std::string& path = item->spriteInfos[static_cast<std::size_t>(c.alt)].sprite;
      EXPECT_EQ(item->spriteInfo.sprite, path);
      // Compares the texture really shown with the one loaded from the path, as spriteInfo alone
      // could change without the image following.
      EXPECT_EQ(item->image()->sprite.texture, engine::Resources::LoadSprite(path)->texture);
    }
  }
  EXPECT_NE(banana->spriteInfos[0].sprite, banana->spriteInfos[1].sprite) << "two art sets, two pictures";
  EXPECT_NE(ghee->spriteInfos[0].sprite, ghee->spriteInfos[1].sprite) << "the drawing is in both sets";
}

TEST_F(FoodItemTest, DraggingAFoodItemTellsTheFoodGameAndPlaysItsPickupSound) {
  // The pickup sound is read back from the "PlayerSfx" clips at the end, so the audio objects must
  // exist before the drag.
  AddAudioControl();
  // The zone reaches from 1200 to 1600 across and from 340 to 740 in height, so a release at
  // (1400, 470) lies inside it, although the drag runs 70 off the centre line.
  MakeZone("Shelf", {1400, 540}, {400, 400});
  Place("Banana", {400, 540});
  harness.Step();
  // Pressed on the caption's place: the whole rectangle takes the press.
  harness.DragBetween(Pixel({400, 470}), Pixel({1400, 470}), 8);
  EXPECT_EQ(game->foodDragBegins, std::vector<std::string>{"Banana"});
  ASSERT_EQ(game->drops.size(), 1u);
  EXPECT_EQ(game->drops[0].zone, "Shelf");
  const std::vector<std::string> effects = harness.audio().PlayedClips("PlayerSfx");
  ASSERT_FALSE(effects.empty());
  // Only the first effect is compared: the pickup comes first, and whatever sounds later in the
  // drag does not matter here.
  EXPECT_EQ(effects.front(), "PickupSoft");
}

TEST_F(FoodItemTest, ScreenshotOfFoodItemsMidDragOverAHighlightedZone) {
  engine::Image* background =
      engine::UiFactory::CreateImage("Background", canvas, engine::Color::FromBytes(250, 244, 230));
  engine::UiFactory::Stretch(background->gameObject());
  // Siblings are drawn in order, so the background has to be first or it would cover the screen
  // with the foods.
  background->gameObject()->SetAsFirstSibling();
  DropZone* zone = MakeZone("FruitShelf", {1380, 540}, {560, 420});
  zone->GetComponent<engine::Image>()->cornerRadius = 36;
  engine::Text* label = engine::UiFactory::CreateText("Label", zone->gameObject(), "Vitamins and fibres", 40,
                                                      engine::Color::FromBytes(40, 60, 90));
  label->alignment = engine::TextAlign::Center;
  engine::UiFactory::Place(label->gameObject(), {0, 1}, {1, 1}, {0, -20}, {0, 60}, {0.5f, 1});
  const char* keys[] = {"Banana", "Ghee", "Carrot", "Cream_Doughnut"};
  // Two columns and two rows: items 0 and 1 stand at (220, 780) and (480, 780), items 2 and 3 at
  // (220, 450) and (480, 450). They leave room for the dragged Apple below.
  for (int i = 0; i < 4; ++i)
    ASSERT_NE(Place(keys[i], {220 + 260.0f * static_cast<float>(i % 2), 780 - 330.0f * static_cast<float>(i / 2)}),
              nullptr);
  FoodItem* dragged = Place("Apple", {480, 120});
  ASSERT_NE(dragged, nullptr);
  harness.Step();

  harness.PointerDown(Pixel({480, 120}));
  for (int step = 1; step <= 10; ++step) {
    // Ten moves of (85, 40) lead from (480, 120) to (1330, 520). The zone spans 1100 to 1660 by
    // 330 to 750, so the last point is inside it.
    harness.PointerMove(Pixel({480 + 85.0f * static_cast<float>(step), 120 + 40.0f * static_cast<float>(step)}));
    harness.Step();
  }
  // The pointer is still down here and for the picture, since the highlight and the item on top
  // are states of the running drag.
  EXPECT_EQ(dragged->dropZone.get(), zone);
  EXPECT_EQ(zone->GetComponent<engine::Image>()->color(), zone->highLightColor);
  EXPECT_FALSE(screen->Find("Ghee")->GetComponentInChildren<engine::Text>(true)->gameObject()->activeSelf())
      << "a drawn food shows no caption";
  // The dragged item has been moved to the end of its siblings. Otherwise foods placed after it
  // would be drawn over it.
  EXPECT_EQ(screen->GetChild(screen->childCount() - 1), dragged->gameObject()) << "drawn above the others";
  const std::string file = std::string(PLATEFUL_TEST_BINARY_DIR) + "/dragfood_screenshot.png";
  ASSERT_TRUE(harness.Screenshot(file));
  EXPECT_TRUE(engine::Files::FileExists(file));
  // Released where the last move ended, so the drop goes to the zone that was highlighted.
  harness.PointerUp(Pixel({1330, 520}));
  EXPECT_EQ(game->drops.back().zone, "FruitShelf");
}

}  // namespace
}  // namespace plateful::testing
