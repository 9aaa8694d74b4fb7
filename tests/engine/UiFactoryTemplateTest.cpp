// Widgets built by UiFactory under a detached template tree land in that tree.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace engine {
namespace {

TEST(UiFactoryTemplateTest, WidgetsUnderADetachedRootBelongToItsTree) {
  Scene scene;  // present, but a template must not end up in it
  std::unique_ptr<GameObject> root = GameObject::CreateDetached("Template");
  Image* image = UiFactory::CreateImage("Panel", root.get(), Color::White());
  ASSERT_NE(image, nullptr);
  Text* text = UiFactory::CreateText("Caption", image->gameObject(), "Hej", 30);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(image->gameObject()->parent(), root.get());
  EXPECT_EQ(root->Find("Panel/Caption"), text->gameObject());
  EXPECT_EQ(text->gameObject()->scene(), nullptr);
  EXPECT_EQ(scene.rootCount(), 0);
}

}  // namespace
}  // namespace engine
