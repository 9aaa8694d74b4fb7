// Widgets built by the factory below a detached template: the tree is made outside every scene
// and a clone of it in the scene has every part and working refs.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace engine {
namespace {

TEST(UiFactoryTemplateTest, BuildsWidgetsBelowADetachedTemplate) {
  Scene scene;
  std::unique_ptr<GameObject> templ = GameObject::CreateDetached("Panel");
  const Sprite panel = UiFactory::RoundedPanelSprite(8);
  Button* button = UiFactory::CreateButton("ButtonOk", templ.get(), "OK", panel, Color::White());
  ScrollRect* scroll = UiFactory::CreateScrollView("List", templ.get(), panel);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(button->gameObject()->parent(), templ.get());
  EXPECT_EQ(button->gameObject()->scene(), nullptr);
  EXPECT_EQ(scene.rootCount(), 0);  // nothing leaked into the scene

  GameObject* clone = Object::Instantiate(templ.get());
  ASSERT_NE(clone, nullptr);
  auto* cloneScroll = clone->Find("List")->GetComponent<ScrollRect>();
  ASSERT_NE(cloneScroll, nullptr);
  EXPECT_EQ(cloneScroll->content.get(), clone->Find("List/Viewport/Content"));
  EXPECT_EQ(clone->Find("ButtonOk/Caption")->GetComponent<Text>()->text(), "OK");
}

}  // namespace
}  // namespace engine
