// Component type names, is-a tests across a class tree and creation by class name.
#include <gtest/gtest.h>

#include <string>

#include "CoreTestSupport.h"
#include "engine/core/TypeRegistry.h"

namespace engine::test {
namespace {

// Abstract through Kind, so its name is known to the registry but no object can be made from it.
class ScreenLike : public Component {
  PLATEFUL_COMPONENT(ScreenLike, Component)

  virtual std::string Kind() const = 0;
};

// Concrete and also a base, so lookups have a middle level to pass through.
class GameLike : public ScreenLike {
  PLATEFUL_COMPONENT(GameLike, ScreenLike)

  std::string Kind() const override { return "game"; }
};

class SorterLike : public GameLike {
  PLATEFUL_COMPONENT(SorterLike, GameLike)

  std::string Kind() const override { return "sorter"; }
};

// Declaring this constructor removes the default one, leaving creation by name nothing to call.
class NeedsArgument : public Component {
  PLATEFUL_COMPONENT(NeedsArgument, Component)

  explicit NeedsArgument(int v) : value(v) {}
  int value;
};

using TypeTest = CoreTest;

TEST_F(TypeTest, AComponentKnowsItsClassNameAndWhatItIs) {
  GameObject* object = GameObject::Create("Sorter");
  SorterLike* sorter = object->AddComponent<SorterLike>();
  // Asks through the base pointer, so the answers must come from the object's own class.
  const Component* component = sorter;
  EXPECT_EQ(component->TypeName(), "SorterLike");
  EXPECT_TRUE(component->IsA<SorterLike>());
  EXPECT_TRUE(component->IsA<ScreenLike>());
  EXPECT_FALSE(component->IsA<Recorder>());
  for (const char* name : {"SorterLike", "GameLike", "ScreenLike", "Component"}) {
    EXPECT_TRUE(component->IsA(name)) << name;
  }
  EXPECT_FALSE(component->IsA("Recorder"));
  // Names are matched with their case.
  EXPECT_FALSE(component->IsA("sorterlike"));
  EXPECT_EQ(object->AddComponent<GameLike>()->TypeName(), "GameLike");
}

TEST_F(TypeTest, TheRegistryAnswersWhetherOneNameDerivesFromAnother) {
  struct Case {
    const char* name;
    const char* base;
    bool derives;
  };
  // A class counts as derived from itself, the direction matters, and an unknown name on either
  // side gives false.
  for (const Case& c :
       {Case{"SorterLike", "GameLike", true}, Case{"SorterLike", "ScreenLike", true},
        Case{"GameLike", "GameLike", true}, Case{"GameLike", "SorterLike", false}, Case{"Recorder", "Component", true},
        Case{"Unknown", "Component", false}, Case{"GameLike", "Unknown", false}}) {
    EXPECT_EQ(TypeRegistry::IsSubclassOf(c.name, c.base), c.derives) << c.name << " / " << c.base;
  }
}

TEST_F(TypeTest, ComponentsAreMadeByClassNameWithTheirLifecycle) {
  GameObject* object = GameObject::Create("Named");
  Component* made = object->AddComponent("SorterLike");
  ASSERT_NE(made, nullptr);
  // The cast holds only because the object was made under exactly this name.
  EXPECT_EQ(static_cast<SorterLike*>(made)->Kind(), "sorter");
  EXPECT_TRUE(made->isActiveAndEnabled());
  Component* recorder = object->AddComponent("Recorder");
  ASSERT_NE(recorder, nullptr);
  // OnEnable has already run when AddComponent returns; no step is needed.
  EXPECT_EQ(Journal().back(), ".OnEnable");
  // Lookup by a base's name finds the derived component.
  EXPECT_EQ(object->GetComponent("GameLike"), made);
}

TEST_F(TypeTest, NamesThatCannotBeMadeAreReported) {
  GameObject* object = GameObject::Create("Named");
  EXPECT_EQ(object->AddComponent("Nonexistent"), nullptr);
  EXPECT_EQ(object->AddComponent("ScreenLike"), nullptr);     // abstract
  EXPECT_EQ(object->AddComponent("NeedsArgument"), nullptr);  // no default constructor
  // A failed creation leaves nothing attached to the object.
  EXPECT_EQ(object->componentCount(), 0);
  // An unknown name and a known class that can't be made give different messages.
  EXPECT_TRUE(errors.Contains("no component class named Nonexistent"));
  EXPECT_TRUE(errors.Contains("ScreenLike cannot be created by name"));
  // The typed call forwards 7 to the constructor, so the class refused by name can still be added
  // this way.
  EXPECT_NE(object->AddComponent<NeedsArgument>(7), nullptr);
}

}  // namespace
}  // namespace engine::test
