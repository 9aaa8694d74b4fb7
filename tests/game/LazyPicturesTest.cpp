// Pictures load when a screen needs them: the start-up decodes only what its first frame shows,
// a drawn picture keeps no second copy of its pixels, and a closed screen's pictures are
// unloaded and, needed again, draw exactly as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "tests/game/ScreenTestSupport.h"

namespace plateful::testing {
namespace {

std::shared_ptr<engine::Texture> Picture(const std::string& path) {
  auto texture = engine::Resources::LoadTexture(path);
  EXPECT_NE(texture, nullptr) << path;
  return texture;
}

bool Same(const engine::Texture& a, const engine::Texture& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::memcmp(a.pixels(), b.pixels(), static_cast<size_t>(a.width()) * a.height() * 4) == 0;
}

// The largest difference of any channel of any pixel (256 for pictures of different sizes).
int MaxChannelDifference(const engine::Texture& a, const engine::Texture& b) {
  if (a.width() != b.width() || a.height() != b.height()) return 256;
  int worst = 0;
  for (size_t i = 0; i < static_cast<size_t>(a.width()) * a.height() * 4; ++i)
    worst = std::max(worst, std::abs(a.pixels()[i] - b.pixels()[i]));
  return worst;
}

// Frames drawn one by one, as a window draws them (the game harness steps without drawing).
void DrawnFrames(GameHarness& g, int frames) {
  for (int i = 0; i < frames; ++i) {
    g.h().Step();
    g.h().Capture();
  }
}

TEST(LazyPicturesTest, TheStartDecodesOnlyWhatItsFramesShowAndKeepsNoSecondCopy) {
  GameHarness g;
  g.h().Capture();
  const std::vector<std::filesystem::path> shown = engine::Resources::UploadedPictureFiles();
  ASSERT_FALSE(shown.empty());
  for (const std::filesystem::path& file : shown) {
    std::filesystem::path relative = file.lexically_relative(engine::Resources::root());
    relative.replace_extension();
    EXPECT_FALSE(Picture(relative.string())->pixelsInMemory()) << relative << " is held beside the renderer's copy";
  }
  for (const char* elsewhere : {"Graphics/Interface/MenuMiniGame/AltA/Background",
                                "Graphics/Interface/Journal/AltA/Background", "Graphics/FoodItems/AltA/Apple"}) {
    const auto picture = Picture(elsewhere);
    EXPECT_FALSE(picture->uploaded() || picture->pixelsInMemory()) << elsewhere << " was decoded at the start";
  }
}

TEST(LazyPicturesTest, AClosedScreensPicturesAreUnloadedAndDrawTheSameWhenNeededAgain) {
  GameHarness g;
  ASSERT_TRUE(g.h().Tap("ButtonStart"));
  DrawnFrames(g, 3);
  ASSERT_TRUE(g.h().Tap("ButtonJournal"));
  DrawnFrames(g, 5);
  ASSERT_EQ(g.topName(), "Journal");
  const auto journal = Picture("Graphics/Interface/Journal/AltA/Background");
  const auto menu = Picture("Graphics/Interface/MenuMiniGame/AltA/Background");
  EXPECT_TRUE(journal->uploaded());

  // The same frame drawn again after its pictures were forgotten.
  const engine::Texture before = g.h().Capture();
  journal->Unload();
  menu->Unload();
  // The software renderer keeps a picture's scaled drawing from its second draw on, and that
  // blends with SDL's other rounding: the first frame after is near, the next one the same.
  EXPECT_LE(MaxChannelDifference(g.h().Capture(), before), 6);
  EXPECT_TRUE(Same(g.h().Capture(), before));

  g.h().PressBack();
  DrawnFrames(g, 5);
  ASSERT_EQ(g.topName(), "MenuMiniGame");
  EXPECT_FALSE(journal->uploaded() || journal->pixelsInMemory()) << "the closed journal's background stays loaded";
  EXPECT_TRUE(menu->uploaded()) << "the menu is shown";
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Message, "pictures of closed screens"));
}

}  // namespace
}  // namespace plateful::testing
