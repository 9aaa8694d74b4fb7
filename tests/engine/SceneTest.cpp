// Scenes come and go one after another; the newest living one is current.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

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
  EXPECT_THAT(Journal(), ElementsAre("a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy", "c.OnDisable",
                                     "c.OnDestroy", "late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"));
  EXPECT_EQ(kept, nullptr);
}

// A service that writes its making and its end to the journal.
struct Tally {
  Tally() { Journal().push_back("Tally made"); }
  ~Tally() { Journal().push_back("Tally gone, value " + std::to_string(value)); }
  int value = 0;
};
struct Other {
  int value = 7;
};

TEST(SceneTest, EachSceneMakesItsServiceOnFirstUseAndEndsItAfterItsObjects) {
  Journal().clear();
  auto first = std::make_unique<Scene>();
  EXPECT_TRUE(Journal().empty()) << "nothing is made before it is asked for";
  Tally& tally = first->Service<Tally>();
  tally.value = 1;
  EXPECT_EQ(&first->Service<Tally>(), &tally) << "one per scene";
  EXPECT_EQ(first->Service<Other>().value, 7) << "another type is another service";
  EXPECT_THAT(Journal(), ElementsAre("Tally made"));
  {
    Scene second;
    EXPECT_EQ(second.Service<Tally>().value, 0) << "a newer scene starts with its own";
    second.Service<Tally>().value = 2;
    // An object's OnDestroy still finds the scene's service, and changes it.
    GameObject::Create("Reader")->AddComponent<Recorder>("reader")->onDestroy = [](Recorder&) {
      Scene::current()->Service<Tally>().value = 3;
    };
    Journal().clear();
  }
  EXPECT_THAT(Journal(), ElementsAre("reader.OnDisable", "reader.OnDestroy", "Tally gone, value 3"));
  EXPECT_EQ(Scene::current(), first.get());
  EXPECT_EQ(Scene::current()->Service<Tally>().value, 1) << "the older scene kept its own";
  Journal().clear();
  first.reset();
  EXPECT_THAT(Journal(), ElementsAre("Tally gone, value 1"));
}

// A service that keeps its scene, made through the scene that is not the current one.
struct SceneBound {
  explicit SceneBound(Scene& owner) : scene(&owner) {}
  Scene* scene;
};

TEST(SceneTest, AServiceThatTakesASceneIsMadeFromTheSceneItBelongsTo) {
  Scene older;
  Scene newer;
  ASSERT_EQ(Scene::current(), &newer);
  EXPECT_EQ(older.Service<SceneBound>().scene, &older);
  EXPECT_EQ(newer.Service<SceneBound>().scene, &newer);
}

}  // namespace
}  // namespace engine::test
