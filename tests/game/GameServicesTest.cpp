// The scene's singletons as the services object finds them: found once and kept while they
// live, found again once destroyed, found when made after a lookup came up empty, switched-off
// ones only where the class allows it, and one set per scene.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/GameServices.h"
#include "game/screens/ScreenStack.h"
#include "game/widgets/Arrow.h"

namespace plateful::testing {
namespace {

// Puts screen stacks and an arrow into scenes and asks GameServices for them after objects are
// added, moved, switched off or destroyed. The services belong to a scene: current() gives those
// of the current scene, while Service on a scene gives its own even when another is current. The
// newest scene is the current one, and when it ends the older one takes over again, so the blocks
// the scenes are declared in matter.
ScreenStack* NewStack(const char* name) { return engine::GameObject::Create(name)->AddComponent<ScreenStack>(); }

TEST(GameServicesTest, KeepsWhatItFoundUntilThatIsDestroyed) {
  engine::Scene scene;
  GameServices& services = *GameServices::current();
  ScreenStack* first = NewStack("First");
  ASSERT_EQ(services.screenStack(), first);

  ScreenStack* second = NewStack("Second");
  // Moved to the front, the second stack is what a new search would return. Getting the first one
  // afterwards therefore proves that the earlier result was stored.
  second->gameObject()->SetAsFirstSibling();
  ASSERT_EQ(scene.FindObjectOfType<ScreenStack>(), second) << "a fresh search would find the other one now";
  EXPECT_EQ(services.screenStack(), first) << "the one found is kept";
  EXPECT_EQ(ScreenStack::instance(), first) << "instance() asks the services";

  engine::Object::DestroyImmediate(first->gameObject());
  EXPECT_EQ(services.screenStack(), second) << "a destroyed one counts as absent";
  engine::Object::DestroyImmediate(second->gameObject());
  EXPECT_EQ(services.screenStack(), nullptr);
  ScreenStack* later = NewStack("Later");
  EXPECT_EQ(services.screenStack(), later) << "an empty lookup keeps nothing";
}

TEST(GameServicesTest, SwitchedOffObjectsCountOnlyWhereTheClassSaysSo) {
  engine::Scene scene;
  GameServices& services = *GameServices::current();
  engine::GameObject* off = engine::GameObject::Create("Off");
  off->SetActive(false);
  auto* arrow = off->AddComponent<Arrow>();
  // Both components sit on the same switched-off object, so the different answers below can only
  // come from their classes.
  off->AddComponent<ScreenStack>();
  EXPECT_EQ(services.arrow(), arrow) << "the arrow is found switched off";
  EXPECT_EQ(services.screenStack(), nullptr) << "the stack only switched on";
  off->SetActive(true);
  EXPECT_EQ(services.screenStack(), off->GetComponent<ScreenStack>());
}

TEST(GameServicesTest, EachSceneHasItsOwn) {
  // This has to come before the first scene is declared.
  EXPECT_EQ(GameServices::current(), nullptr) << "no scene, no services";
  engine::Scene older;
  ScreenStack* olderStack = NewStack("Stack");
  {
    engine::Scene newer;
    EXPECT_NE(GameServices::current(), &older.Service<GameServices>());
    EXPECT_EQ(ScreenStack::instance(), nullptr) << "nothing of the older scene is found";
    ScreenStack* newerStack = NewStack("Stack");
    EXPECT_EQ(ScreenStack::instance(), newerStack);
    EXPECT_EQ(older.Service<GameServices>().screenStack(), olderStack)
        << "the older scene's services search the older scene, current or not";
  }
  EXPECT_EQ(ScreenStack::instance(), olderStack);
}

}  // namespace
}  // namespace plateful::testing
