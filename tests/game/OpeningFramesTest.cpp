// A food game's opening frames decode only the food pictures they show: the items parked off the
// screen until the game's step brings them in are not drawn, so their pictures stay unread.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiGeometry.h"
#include "game/screens/ScreenPrefabManager.h"
#include "tests/game/ScreenTestSupport.h"

namespace plateful::testing {
namespace {

bool IsFoodPicture(const std::string& file) { return file.find("/Graphics/FoodItems/") != std::string::npos; }

// Whether the object's rectangle touches the window.
bool OnScreen(const engine::RectTransform& transform, const engine::CanvasSpace& space) {
  const engine::Rect r = engine::UiGeometry::PixelBounds(transform, space);
  return r.width > 0 && r.height > 0 && r.x + r.width > 0 && r.x < engine::kReferenceWidth && r.y + r.height > 0 &&
         r.y < engine::kReferenceHeight;
}

// The picture files of the images drawn on the window now.
std::set<std::string> FilesShown(const engine::Scene& scene, const engine::CanvasSpace& space) {
  std::set<std::string> files;
  for (const engine::Image* image : scene.FindObjectsOfType<engine::Image>()) {
    if (image->enabled() && image->sprite.texture && OnScreen(image->transform(), space)) {
      files.insert(image->sprite.texture->sourceFile());
    }
  }
  for (const engine::RawImage* image : scene.FindObjectsOfType<engine::RawImage>()) {
    if (image->enabled() && image->texture && OnScreen(image->transform(), space)) {
      files.insert(image->texture->sourceFile());
    }
  }
  return files;
}

TEST(OpeningFramesTest, AFoodGameDecodesOnlyTheFoodPicturesItsFramesShow) {
  // Whether the game brings a food item onto the screen in its first frames.
  const struct {
    std::string_view game;
    bool showsFood;
  } games[] = {{"FoodSorter", true},  {"NameTheFood", true}, {"MasterChef", true}, {"SugarRush", false},
               {"SaltSeeker", false}, {"FatBuster", false},  {"Activate", false}};
  for (const auto& [game, showsFood] : games) {
    SCOPED_TRACE(game);
    GameHarness g;
    const engine::CanvasSpace space = g.canvas->GetComponent<engine::Canvas>()->space();
    g.h().Capture();
    ASSERT_NE(ScreenPrefabManager::CreateInstance(game), nullptr);
    std::set<std::string> uploaded;
    for (const auto& file : engine::Resources::UploadedPictureFiles()) uploaded.insert(file.string());
    int foodPicturesShown = 0;
    for (int frame = 0; frame < 6; ++frame) {
      g.h().Step();
      g.h().Capture();
      const std::set<std::string> shown = FilesShown(g.h().scene(), space);
      for (const auto& path : engine::Resources::UploadedPictureFiles()) {
        const std::string file = path.string();
        if (!uploaded.insert(file).second || !IsFoodPicture(file)) continue;
        ++foodPicturesShown;
        EXPECT_TRUE(shown.count(file)) << file << " was decoded in frame " << frame << " but is not on the screen";
      }
    }
    EXPECT_EQ(g.top() ? std::string(g.top()->TypeName()) : std::string(), game);
    if (showsFood) EXPECT_GT(foodPicturesShown, 0) << "the game shows no food";
  }
}

}  // namespace
}  // namespace plateful::testing
