// The templates' picture builders: an art set's picture is shown in its own colours (sliced when
// it has borders), a missing one falls back to the drawn stand-in in the tint asked for.
#include <gtest/gtest.h>

#include "engine/harness/Harness.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/AlterableScreenImage.h"
#include "game/templates/InterfaceArt.h"
#include "game/templates/TemplateKit.h"
#include "tests/game/MascotTestSupport.h"

namespace plateful::testing {
namespace {

class TemplateKitTest : public ::testing::Test {
 protected:
  TemplateKitTest() : harness(MascotHarnessOptions()) {
    engine::Resources::LoadSpriteBorderTable("Graphics/Interface/slices");
    parent = engine::UiFactory::CreateCanvas("Canvas");
    ctx.graphicAlternative = GraphicAlternative::AltB;
  }
  ~TemplateKitTest() override { engine::Resources::Reset(); }

  engine::Harness harness;
  engine::GameObject* parent = nullptr;
  TemplateContext ctx;
  const engine::Color tint = engine::Color::FromBytes(200, 40, 40);
};

TEST_F(TemplateKitTest, PicturesAreUntintedAndMissingOnesFallBackTinted) {
  struct Case {
    const char* folder;
    const char* name;
    bool exists;
    bool sliced;
  };
  const Case cases[] = {
      {"Graphics/Interface/MenuMiniGame", "Lock", true, false},
      {"Graphics/Interface/MenuMiniGame", "ButtonMiniGame", true, true},  // has nine-slice borders
      {"Graphics/Interface/MenuMiniGame", "NoSuchPicture", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as the opposite of the expected answer, so the check passes only if Picture writes
    // the flag in both outcomes: for "Lock" it must turn false into true, for "NoSuchPicture" true
    // into false.
    bool loaded = !c.exists;
    AlterableScreenImage* image =
        TemplateKit::Picture(c.name, parent, c.folder, ctx, InterfaceArt::Circle(), tint, false, &loaded);
    EXPECT_EQ(loaded, c.exists);
    EXPECT_EQ(image->name(), c.name);
    if (c.exists) {
      EXPECT_EQ(image->sprite.texture,
                engine::Resources::LoadSprite(std::string(c.folder) + "/AltB/" + c.name)->texture);
      EXPECT_EQ(image->color(), engine::Color::White());
    } else {
      EXPECT_EQ(image->sprite.texture, InterfaceArt::Circle().texture);
      EXPECT_EQ(image->color(), tint);
    }
    EXPECT_EQ(image->type == engine::ImageType::Sliced, c.sliced);
  }
}

TEST_F(TemplateKitTest, AnIconButtonIsItsPictureOrADrawnPanelWithTheIcon) {
  engine::Button* real = TemplateKit::IconButton("ButtonJournal", parent, "Graphics/Interface/TopCanvas", ctx,
                                                 InterfaceArt::BookIcon(), tint);
  EXPECT_EQ(real->targetGraphic.get()->color(), engine::Color::White());
  EXPECT_EQ(real->gameObject()->Find("Icon"), nullptr) << "the picture has its own icon";

  // The same call with a name that has no picture: the tint now goes to the panel behind, and the
  // icon becomes a child object named "Icon".
  engine::Button* drawn = TemplateKit::IconButton("ButtonNoSuchPicture", parent, "Graphics/Interface/TopCanvas", ctx,
                                                  InterfaceArt::BookIcon(), tint);
  EXPECT_EQ(drawn->targetGraphic.get()->color(), tint);
  engine::GameObject* icon = drawn->gameObject()->Find("Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite.texture, InterfaceArt::BookIcon().texture);
}

}  // namespace
}  // namespace plateful::testing
