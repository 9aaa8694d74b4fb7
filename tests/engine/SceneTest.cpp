// Scenes come and go one after another; the newest living one is current.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "CoreTestSupport.h"
#include "engine/core/Ref.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

TEST(SceneTest, TheNewestLivingSceneIsCurrent) {
  EXPECT_EQ(Scene::current(), nullptr);
  auto first = std::make_unique<Scene>();
  EXPECT_EQ(Scene::current(), first.get());
  {
    Scene second;
    EXPECT_EQ(Scene::current(), &second);
    EXPECT_EQ(GameObject::Create("InSecond")->scene(), &second);
  }
  EXPECT_EQ(Scene::current(), first.get());
  first.reset();
  EXPECT_EQ(Scene::current(), nullptr);
}

TEST(SceneTest, WithoutASceneNothingCanBeCreated) {
  ErrorCapture errors;
  EXPECT_EQ(GameObject::Create("Orphan"), nullptr);
  auto templ = GameObject::CreateDetached("Template");
  EXPECT_EQ(Object::Instantiate(templ.get()), nullptr);
  EXPECT_TRUE(errors.Contains("no scene"));
}

TEST(SceneTest, DestroyingASceneEndsItsObjectsInOrder) {
  Journal().clear();
  Ref<GameObject> kept;
  {
    Scene scene;
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>("a");
    GameObject::Create("B", a)->AddComponent<Recorder>("b");
    Recorder* c = GameObject::Create("C")->AddComponent<Recorder>("c");
    // Making objects while the scene is torn down must not keep it alive forever.
    c->onDestroy = [](Recorder&) { GameObject::Create("Late")->AddComponent<Recorder>("late"); };
    kept = a;
    Journal().clear();
  }
  EXPECT_THAT(Journal(), ElementsAre("a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy",
                                     "c.OnDisable", "c.OnDestroy", "late.Awake", "late.OnEnable",
                                     "late.OnDisable", "late.OnDestroy"));
  EXPECT_EQ(kept, nullptr);
}

}  // namespace
}  // namespace engine::test
