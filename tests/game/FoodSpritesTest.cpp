// The food pictures' data: the build step on a small resource folder, the catalog reader, and
// what the real build left in this build's resource folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/food/FoodDataFile.h"
#include "game/food/FoodItemData.h"
#include "game/food/FoodSpriteBuilder.h"
#include "game/food/FoodSpriteCatalog.h"
#include "game/food/FoodTextureUtils.h"
#include "tests/engine/TempFolder.h"
#include "tests/game/FoodTestSupport.h"

namespace plateful::testing {
namespace {

namespace fs = std::filesystem;
using engine::Texture;

// A resource folder with the default picture (a 2 x 2 square in the bottom-left corner) and the
// AltA picture of "Pear" (its top row opaque); "Pear" has no AltB picture.
class FoodSpriteBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::Files::CreateFolders(temp / "Graphics/FoodItems/AltA"));
    ASSERT_TRUE(engine::Files::CreateFolders(temp / "Graphics/FoodItems/AltB"));
    Texture fallback(4, 4);
    // Rows are counted from the bottom here, so the opaque square fills rows 0 and 1 of 4.
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 2; ++column) SetBottomUp(fallback, row, column, 255);
    ASSERT_TRUE(fallback.WritePng((temp / "Graphics/FoodItems/Default.png").string()));
    Texture pear(4, 4);
    for (int column = 0; column < 4; ++column) SetBottomUp(pear, 3, column, 255);
    ASSERT_TRUE(pear.WritePng((temp / "Graphics/FoodItems/AltA/Pear.png").string()));
  }

  // The list of games matters to the builder: a missing picture is reported as an error only for a
  // food that some game shows.
  static FoodItemData Food(const std::string& key, std::vector<std::string> games) {
    FoodItemData food;
    food.SetName(key);
    food.inMiniGames = std::move(games);
    return food;
  }

  engine::testing::TempFolder temp;
};

TEST_F(FoodSpriteBuilderTest, OwnPictureOrDefaultPictureWithMaskNextToTheFoodsPath) {
  LogCapture log;
  const FoodItemData pear = Food("Pear", {"SugarRush"});

  const FoodSpriteInfo own = FoodSpriteBuilder::BuildSpriteInfo(temp.path(), pear, "AltA");
  EXPECT_TRUE(own.hasProperSprite);
  EXPECT_EQ(own.sprite, "Graphics/FoodItems/AltA/Pear");
  EXPECT_EQ(own.maskSprite, "Graphics/FoodItems/AltA/Pear_Mask");
  // The top opaque row has index 3 of 4 rows, and 3 / 4 = 0.75. The default picture's top opaque
  // row has index 1, which gives the 0.25 expected further down.
  EXPECT_EQ(own.verticalFillPercentageLookup[100], 0.75f);
  EXPECT_TRUE(engine::Files::FileExists(temp / "Graphics/FoodItems/AltA/Pear_Mask.png"));
  EXPECT_FALSE(log.Error("No sprite:"));

  // Without a picture of its own the food shares the default sprite, but its mask is still written
  // under its own name and art set, so foods that share the default do not overwrite each other's
  // masks.
  const FoodSpriteInfo fallback = FoodSpriteBuilder::BuildSpriteInfo(temp.path(), pear, "AltB");
  EXPECT_FALSE(fallback.hasProperSprite);
  EXPECT_EQ(fallback.sprite, "Graphics/FoodItems/Default");
  EXPECT_EQ(fallback.maskSprite, "Graphics/FoodItems/AltB/Pear_Mask");
  EXPECT_EQ(fallback.verticalFillPercentageLookup[100], 0.25f);  // the default picture's top row
  EXPECT_TRUE(log.Error("No sprite:Graphics/FoodItems/AltB/Pear"));

  // A food that no game shows is drawn the same way but not reported.
  engine::Debug::ClearCapture();
  const FoodSpriteInfo unused = FoodSpriteBuilder::BuildSpriteInfo(temp.path(), Food("Prop", {}), "AltA");
  EXPECT_FALSE(unused.hasProperSprite);
  EXPECT_EQ(unused.maskSprite, "Graphics/FoodItems/AltA/Prop_Mask");
  EXPECT_FALSE(log.Error("No sprite:"));
}

TEST_F(FoodSpriteBuilderTest, FailedMaskWriteLeavesNoStaleMaskBehind) {
  const FoodItemData pear = Food("Pear", {"SugarRush"});
  // A first build without the fault leaves a mask on disk. Without that file the check that it is
  // gone afterwards would prove nothing.
  ASSERT_FALSE(FoodSpriteBuilder::BuildSpriteInfo(temp.path(), pear, "AltA").maskSprite.empty());
  LogCapture log;
  WriteFault fault;
  const FoodSpriteInfo info = FoodSpriteBuilder::BuildSpriteInfo(temp.path(), pear, "AltA");
  // An empty path tells readers that there is no mask. The lookup comes from the picture and not
  // from the written file, so it is still complete.
  EXPECT_TRUE(info.maskSprite.empty());
  EXPECT_FALSE(engine::Files::FileExists(temp / "Graphics/FoodItems/AltA/Pear_Mask.png"));
  EXPECT_TRUE(log.Error("Pear_Mask.png"));
  EXPECT_EQ(info.verticalFillPercentageLookup[100], 0.75f);
}

TEST_F(FoodSpriteBuilderTest, CatalogWrittenByTheBuildReadsBack) {
  // The second name contains a quotation mark, which must be escaped in the JSON key to be found
  // again under the same name.
  const FoodItemData::Instances foods = {std::make_shared<FoodItemData>(Food("Pear", {"SugarRush"})),
                                         std::make_shared<FoodItemData>(Food("Quote\"d", {}))};
  // The fixture does not create FoodDatas, so the build has to make the folder itself.
  const fs::path catalogFile = temp / "FoodDatas/fill_lookups.json";
  FoodSpriteBuilder::Summary summary;
  LogCapture log;
  ASSERT_TRUE(FoodSpriteBuilder::BuildAll(temp.path(), foods, catalogFile, summary));
  EXPECT_EQ(summary.foods, 2);
  // Of the four pairs of food and art set only Pear in AltA has a picture. The count includes the
  // food that no game lists, although its missing pictures are not logged as errors.
  EXPECT_EQ(summary.missingPictures, 3);
  EXPECT_EQ(summary.failures, 0);

  const FoodSpriteCatalog catalog = FoodSpriteCatalog::Load(catalogFile);
  EXPECT_EQ(catalog.size(), 2u);
  for (const auto& food : foods) {
    for (const auto artSet : FoodSpriteCatalog::artSets) {
      SCOPED_TRACE(food->name() + " " + std::string(artSet));
      const auto read = catalog.Find(food->name(), artSet);
      ASSERT_TRUE(read.has_value());
      // Building the record again gives the values to compare with, so the test needs no second
      // list of expected paths and numbers.
      const FoodSpriteInfo built = FoodSpriteBuilder::BuildSpriteInfo(temp.path(), *food, artSet);
      EXPECT_EQ(read->sprite, built.sprite);
      EXPECT_EQ(read->maskSprite, built.maskSprite);
      EXPECT_EQ(read->hasProperSprite, built.hasProperSprite);
      // The floats are compared exactly, so the catalog must store enough digits for each to read
      // back unchanged.
      EXPECT_EQ(read->verticalFillPercentageLookup, built.verticalFillPercentageLookup);
    }
  }
}

TEST(FoodSpriteCatalogTest, MalformedEntriesAreLeftOutAndMissingOnesReported) {
  engine::testing::TempFolder temp;
  // One entry for each percentage from 0 to 100, so 101 numbers: the leading 0 and then 0.01 up to
  // 1.
  std::string lookup = "0";
  for (int p = 1; p <= 100; ++p) lookup += "," + std::to_string(p / 100.0);
  const std::string good = R"({"sprite":"Graphics/FoodItems/AltA/Kiwi","verticalFillPercentageLookup":[)" + lookup +
                           R"(],"maskSprite":"Graphics/FoodItems/AltA/Kiwi_Mask","hasProperSprite":true})";
  // One good record next to three kinds of bad ones: a lookup with 3 entries instead of 101, a
  // food that is a string, and an art set that is an array.
  const std::string text = R"({"Kiwi": {"AltA": )" + good +
                           R"(, "AltB": {"verticalFillPercentageLookup": [0, 0.5, 1]}},)"
                           R"( "Plum": "not a record", "Fig": {"AltA": [1, 2]}})";
  ASSERT_TRUE(engine::Files::WriteAllText(temp / "catalog.json", text));

  LogCapture log;
  const FoodSpriteCatalog catalog = FoodSpriteCatalog::Load(temp / "catalog.json");
  const auto kiwi = catalog.Find("Kiwi", "AltA");
  // The bad AltB record of the same food must not take the good AltA record with it.
  ASSERT_TRUE(kiwi.has_value());
  EXPECT_TRUE(kiwi->hasProperSprite);
  EXPECT_EQ(kiwi->verticalFillPercentageLookup.size(), 101u);
  EXPECT_FLOAT_EQ(kiwi->verticalFillPercentageLookup[100], 1.0f);
  EXPECT_TRUE(log.Error("\"Kiwi\" AltB needs a record with 101 lookup entries"));
  EXPECT_TRUE(log.Error("\"Plum\" is not an object"));
  EXPECT_TRUE(log.Error("\"Fig\" AltA needs a record"));

  // A record rejected on loading looks the same to a caller as one that was never there: Find
  // gives no value, and for Fig the log names the food and the art set.
  EXPECT_FALSE(catalog.Find("Kiwi", "AltB").has_value());
  EXPECT_FALSE(catalog.Find("Fig", "AltA").has_value());
  EXPECT_TRUE(log.Error("No pictures data for food \"Fig\" in AltA"));

  // A file that cannot be read gives an empty catalog and an error in the log, so callers still
  // have an object to ask.
  const FoodSpriteCatalog none = FoodSpriteCatalog::Load(temp / "missing.json");
  EXPECT_EQ(none.size(), 0u);
  EXPECT_TRUE(log.Error("missing.json cannot be read"));
}

// A load started before the scene build is what Built() gives, unless the resource root changed
// in between: then the new root's catalog is read.
TEST(FoodSpriteCatalogTest, ALoadStartedEarlyGivesTheCatalogOfTheCurrentRoot) {
  engine::testing::TempFolder first, second;
  std::string lookup = "0";
  for (int p = 1; p <= 100; ++p) lookup += "," + std::to_string(p / 100.0);
  // Writes a catalog with a single food under the given root. Each root gets a different food, so
  // the food that is found tells which file was read.
  const auto write = [&](const engine::testing::TempFolder& root, const std::string& food) {
    const std::string record = R"({"sprite":"Graphics/FoodItems/AltA/)" + food +
                               R"(","verticalFillPercentageLookup":[)" + lookup + R"(],"hasProperSprite":true})";
    ASSERT_TRUE(engine::Files::CreateFolders(root / "FoodDatas"));
    ASSERT_TRUE(engine::Files::WriteAllText(root / "FoodDatas/fill_lookups.json",
                                            "{\"" + food + "\": {\"AltA\": " + record + "}}"));
  };
  write(first, "Kiwi");
  write(second, "Fig");
  LogCapture log;

  engine::Resources::SetRoot(first.path());
  FoodSpriteCatalog::StartLoading();
  // The root changes after the load for the first folder has begun, so that load must not be what
  // Built() returns.
  engine::Resources::SetRoot(second.path());
  const FoodSpriteCatalog& built = FoodSpriteCatalog::Built();
  EXPECT_TRUE(built.Find("Fig", "AltA").has_value());
  EXPECT_FALSE(built.Find("Kiwi", "AltA").has_value());

  engine::Resources::SetRoot(first.path());
  FoodSpriteCatalog::StartLoading();
  FoodSpriteCatalog::StartLoading();  // under way already: not started twice
  EXPECT_TRUE(FoodSpriteCatalog::Built().Find("Kiwi", "AltA").has_value());
  // The root is shared by the whole process. Later tests need the real folder again, and the
  // temporary ones are deleted when this test ends.
  engine::Resources::SetRoot(PLATEFUL_RESOURCES_DIR);
}

// What the build made in this build's resource folder for every food of the data.
TEST(BuiltFoodSpritesTest, EveryFoodHasMasksAndLookupsThatMatchItsPictures) {
  const fs::path root = PLATEFUL_RESOURCES_DIR;
  // The default picture stands for the whole set: without it the test is skipped rather than
  // failed.
  if (!engine::Files::FileExists(root / "Graphics/FoodItems/Default.png")) {
    GTEST_SKIP() << "the food pictures are not built here (no art set B package; run scripts/setup.sh)";
  }
  // Built() goes by the current resource root, so this matches the files checked below only while
  // that root is the build's resource folder.
  const FoodSpriteCatalog& catalog = FoodSpriteCatalog::Built();
  const auto foods = FoodDataFile::Read(FoodItemData::DefaultDataFile());
  ASSERT_FALSE(foods.empty());
  EXPECT_EQ(catalog.size(), foods.size());

  for (const auto& food : foods) {
    for (const auto artSet : FoodSpriteCatalog::artSets) {
      SCOPED_TRACE(food->name() + " " + std::string(artSet));
      const auto info = catalog.Find(food->name(), artSet);
      ASSERT_TRUE(info.has_value());
      // Foods with an emoji show it, the others their drawing: none is left with the default picture.
      EXPECT_TRUE(info->hasProperSprite);
      EXPECT_TRUE(engine::Files::FileExists(root / (FoodSpriteBuilder::PicturePath(food->name(), artSet) + ".png")));
      ASSERT_FALSE(info->maskSprite.empty());
      EXPECT_TRUE(engine::Files::FileExists(root / (info->maskSprite + ".png")));
      const auto& lookup = info->verticalFillPercentageLookup;
      // The lookup may stay level but never fall, as a higher percentage cannot end at a lower
      // row. The loop starts at 1 because each entry is compared with the one before it.
      for (std::size_t p = 1; p < lookup.size(); ++p) ASSERT_LE(lookup[p - 1], lookup[p]) << "entry " << p;
      // A lookup that is level throughout would pass the loop above, so the picture must also have
      // some height.
      EXPECT_GT(lookup[100], lookup[1]);
    }
  }

  // Real foods in detail, one of them drawn rather than an emoji: the stored lookup and the mask
  // file are those of the picture.
  for (const std::string key : {"Banana", "Broccoli", "Samosa"}) {
    for (const auto artSet : FoodSpriteCatalog::artSets) {
      SCOPED_TRACE(key + " " + std::string(artSet));
      const auto info = catalog.Find(key, artSet);
      ASSERT_TRUE(info.has_value());
      ASSERT_TRUE(info->hasProperSprite);
      const auto picture = Texture::LoadPng((root / (info->sprite + ".png")).string());
      const auto mask = Texture::LoadPng((root / (info->maskSprite + ".png")).string());
      ASSERT_NE(picture, nullptr);
      ASSERT_NE(mask, nullptr);
      const auto lookup = FoodTextureUtils::GetFillPercentageLookup(*picture);
      EXPECT_EQ(info->verticalFillPercentageLookup, std::vector<float>(lookup.begin(), lookup.end()));
      // Equal sizes are required before the pixel loop, which reads both textures at the same
      // coordinates.
      ASSERT_EQ(mask->width(), picture->width());
      ASSERT_EQ(mask->height(), picture->height());
      int inside = 0;
      for (int y = 0; y < picture->height(); ++y) {
        for (int x = 0; x < picture->width(); ++x) {
          // Alpha 251 and up counts as inside, 250 and below as outside, so soft edges fall
          // outside the mask. The mask itself has no values between 0 and 255.
          const bool opaque = picture->GetPixel(x, y).a > 250;
          ASSERT_EQ(mask->GetPixel(x, y).a, opaque ? 255 : 0) << x << "," << y;
          inside += opaque;
        }
      }
      // More than a tenth of the picture must be inside, since an empty picture with an empty mask
      // would pass every pixel check. At 100 x 100 pixels that means at least 1001.
      EXPECT_GT(inside, picture->width() * picture->height() / 10);
    }
  }
}

}  // namespace
}  // namespace plateful::testing
