// Ref<T>: a weak handle that reads null once its target is destroyed, however that happens.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CoreTestSupport.h"
#include "engine/core/Ref.h"

namespace engine::test {
namespace {

using RefTest = CoreTest;

// Checks that weak handles follow the life of what they point to. The first test runs a table of
// destroy calls, the second lets a whole scene go, and the third compares and rebinds handles with
// both targets alive. The handles are read after the target's end, which a raw pointer would not
// allow.
TEST_F(RefTest, RefsReadNullOnceTheirTargetIsDestroyed) {
  struct Case {
    const char* name;
    std::function<void(GameObject* parent, GameObject* child, Recorder* component)> destroy;
    // Compared for equality before the step, so the deferred rows also prove that the handle still
    // reaches its target until `scene.Step()` runs.
    bool nullBeforeTheStepEnds;
    bool componentOnly;  // only the component is destroyed; the objects stay
  };
  const Case cases[] = {
      {"immediate, the object", [](GameObject*, GameObject* child, Recorder*) { Object::DestroyImmediate(child); },
       true, false},
      {"immediate, the parent", [](GameObject* parent, GameObject*, Recorder*) { Object::DestroyImmediate(parent); },
       true, false},
      {"deferred, the object", [](GameObject*, GameObject* child, Recorder*) { Object::Destroy(child); }, false, false},
      {"deferred, the parent", [](GameObject* parent, GameObject*, Recorder*) { Object::Destroy(parent); }, false,
       false},
      {"immediate, the component", [](GameObject*, GameObject*, Recorder* c) { Object::DestroyImmediate(c); }, true,
       true},
      {"deferred, the component", [](GameObject*, GameObject*, Recorder* c) { Object::Destroy(c); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    Recorder* component = child->AddComponent<Recorder>("r");
    Ref<GameObject> childRef = child;
    Ref<Recorder> componentRef = component;
    Ref<Component> baseRef = componentRef;  // a converted copy shares the target

    c.destroy(parent, child, component);
    EXPECT_EQ(componentRef == nullptr, c.nullBeforeTheStepEnds);
    scene.Step();
    EXPECT_EQ(componentRef, nullptr);
    EXPECT_EQ(baseRef, nullptr);
    EXPECT_EQ(childRef == nullptr, !c.componentOnly);
    if (c.componentOnly) {
      // The raw `child` may be used here because these rows destroy just the component. In the
      // other rows it dangles by now, which is why they look at `childRef` alone.
      EXPECT_EQ(child->GetComponent<Recorder>(), nullptr);
    }
    while (scene.rootCount() > 0) Object::DestroyImmediate(scene.GetRoot(0));
  }
}

TEST_F(RefTest, RefsReadNullWhenTheirSceneIsGone) {
  Ref<GameObject> objectRef;
  Ref<Recorder> componentRef;
  {
    // Constructing a scene makes it the current one, and objects created from here on land in it.
    // The end of the block destroys it with its objects, and the fixture's scene must then be
    // current again.
    Scene other;
    GameObject* object = GameObject::Create("Temporary");
    objectRef = object;
    componentRef = object->AddComponent<Recorder>("t");
    EXPECT_EQ(objectRef->scene(), &other);
  }
  EXPECT_EQ(objectRef, nullptr);
  EXPECT_EQ(componentRef, nullptr);
  EXPECT_EQ(Scene::current(), &scene);
}

TEST_F(RefTest, RefsCompareByTargetAndCanBeRebound) {
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  Ref<GameObject> ref = first;
  Ref<GameObject> same = first;
  EXPECT_EQ(ref, same);
  ref = second;
  EXPECT_EQ(ref.get(), second);
  // `same` still holds the first object: rebinding one handle leaves other handles to the old
  // target as they were.
  EXPECT_NE(ref, same);
  ref.Reset();
  EXPECT_EQ(ref, nullptr);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace engine::test
