// Rounding, the shuffles, the tree helpers, file listing and the JSON file helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/io/FieldVisitor.h"
#include "game/core/Utils.h"
#include "tests/game/GameTestSupport.h"

namespace plateful::testing {
namespace {

// Exercises the game's small helpers one group at a time, from pure number and path functions to
// ones that need a scene, a clock or files. Results that depend on time or chance are made
// repeatable with a fake clock and a seeded shared random source. The tree tests build their
// objects inside a local scene and step it when destruction has to take effect. The JSON tests
// write to a temporary folder, read the captured log to see how a failure was reported, and inject
// a write fault to cut a save short.
struct RoundCase {
  float value;
  int decimals;
  float expected;
};

TEST(UtilsRounding, RoundsHalvesToEvenAndEverythingElseToNearest) {
  // Ties go to the even neighbour at every precision: 2.5 gives 2 but 3.5 gives 4, and at one
  // decimal 12.25 gives 12.2. Negative values mirror the positive ones, and 99.96 carries over
  // into 100.
  const RoundCase cases[] = {
      {2.5f, 0, 2},       {3.5f, 0, 4},       {-2.5f, 0, -2},   {-3.5f, 0, -4}, {0.5f, 0, 0},
      {1.5f, 0, 2},       {2.4f, 0, 2},       {2.6f, 0, 3},     {-2.6f, 0, -3}, {1.26f, 1, 1.3f},
      {12.25f, 1, 12.2f}, {12.35f, 1, 12.4f}, {99.96f, 1, 100}, {7, 1, 7},      {0.125f, 2, 0.12f},
  };
  for (const RoundCase& c : cases) {
    EXPECT_FLOAT_EQ(Utils::RoundToPresicion(c.value, c.decimals), c.expected)
        << c.value << " to " << c.decimals << " decimals";
  }
}

TEST(UtilsTime, MillisecondsAreTruncated) {
  engine::FakeClock clock(0);
  engine::Clock::Override use(clock);
  // 0.9 ms reads as 0, and after 1.8 ms more the clock stands at 2.7 ms and reads as 2. Rounding
  // would give 1 and 3. Dropping the fraction at each advance would give 1 at the end.
  clock.Advance(0.0009);
  EXPECT_EQ(Utils::currentTimeMillis(), 0);
  clock.Advance(0.0018);
  EXPECT_EQ(Utils::currentTimeMillis(), 2);
}

TEST(UtilsShuffle, RandomizeIsAPermutationThatLeavesTheListAlone) {
  engine::Random::Seed(7);
  EXPECT_TRUE(Utils::Randomize(std::vector<int>{}).empty());
  const std::vector<std::string> list{"a", "b", "a", "c", "a", "b"};
  // With three "a", two "b" and one "c" the list has 6!/(3!·2!) = 60 distinct orders, so 200
  // shuffles can be asked for more than 20 of them.
  std::map<std::vector<std::string>, int> orders;
  for (int i = 0; i < 200; ++i) {
    std::vector<std::string> shuffled = Utils::Randomize(list);
    // Sorting both sides compares them as multisets, so a lost or doubled duplicate fails as well.
    std::vector<std::string> sorted = shuffled, expected = list;
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(sorted, expected);
    ++orders[shuffled];
  }
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "a", "c", "a", "b"}));
  EXPECT_GT(orders.size(), 20u) << "the shuffle hardly changes the order";
}

TEST(UtilsShuffle, RandomizeChildOrderFollowsTheSharedRandomSource) {
  engine::Scene scene;
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  Utils::RandomizeChildOrder(parent);  // no children: nothing happens
  EXPECT_EQ(parent->childCount(), 0);
  for (const char* name : {"A", "B", "C", "D", "E"}) engine::GameObject::Create(name, parent);
  const auto order = [&] {
    std::string names;
    for (int i = 0; i < parent->childCount(); ++i) names += parent->GetChild(i)->name();
    return names;
  };

  // The same seed gives the same order; the drawn child goes first, so the last drawn leads.
  engine::Random::Seed(99);
  // The draws are taken in advance from the same seed. The upper bound is exclusive and shrinks
  // with the children left, so this holds only while RandomizeChildOrder makes the same calls in
  // the same order.
  std::vector<int> draws;
  for (int left = 5; left > 0; --left) draws.push_back(engine::Random::Range(0, left));
  std::vector<std::string> pool{"A", "B", "C", "D", "E"};
  std::string expected;
  // Replays the draws on names: a first draw of 2 takes C from ABCDE, then 0 takes A from ABDE,
  // and the result so far reads "AC".
  for (int d : draws) {
    expected.insert(0, pool[static_cast<std::size_t>(d)]);
    pool.erase(pool.begin() + d);
  }
  // Seeded again because the draws above have used up the start of the sequence.
  engine::Random::Seed(99);
  Utils::RandomizeChildOrder(parent);
  EXPECT_EQ(order(), expected);
}

// An empty component, so the typed lookups find just the objects the test has marked.
class Marker : public engine::Component {
  PLATEFUL_COMPONENT(Marker, engine::Component)
};

TEST(UtilsTree, LookupsByNameIndexAndSubtree) {
  engine::Scene scene;
  engine::GameObject* root = engine::GameObject::Create("Caption");
  auto* own = root->AddComponent<Marker>();
  engine::GameObject* child = engine::GameObject::Create("Child", root);
  auto* childMarker = child->AddComponent<Marker>();
  // Shares the root's name, so a lookup of "Caption" shows that the starting object wins over a
  // descendant.
  engine::GameObject* grandchild = engine::GameObject::Create("Caption", child);
  grandchild->AddComponent<Marker>();
  engine::GameObject* hidden = engine::GameObject::Create("Hidden", root);
  auto* hiddenMarker = hidden->AddComponent<Marker>();
  hidden->SetActive(false);

  EXPECT_EQ(Utils::GetChildComponentByName<Marker>(own, "Caption"), own);  // its own object first
  EXPECT_EQ(Utils::GetChildComponentByName<Marker>(own, "Child"), childMarker);
  EXPECT_EQ(Utils::GetChildComponentByName<Marker>(own, "Hidden"), nullptr);
  EXPECT_EQ(Utils::GetChildComponentByName<Marker>(own, "Hidden", true), hiddenMarker);
  EXPECT_EQ(Utils::GetChildComponentByName<Marker>(own, "caption"), nullptr);  // case-sensitive

  EXPECT_EQ(Utils::GetChildIdx(root, child), 0);
  EXPECT_EQ(Utils::GetChildIdx(root, hidden), 1);
  // Only direct children have an index; a deeper descendant gives -1, like an object that is not
  // there.
  EXPECT_EQ(Utils::GetChildIdx(root, grandchild), -1);

  // Own components twice, then the active subtree; the switched-off child is left out.
  const std::vector<Marker*> all = Utils::GetComponentsIncludingChildren<Marker>(own);
  // Four entries: the root's marker twice, the child's and the grandchild's. Callers that act on
  // each entry meet the starting object's components two times.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0], own);
  EXPECT_EQ(all[1], own);
  EXPECT_EQ(all[2], childMarker);

  EXPECT_EQ(Utils::GetOrAddComponent<Marker>(root), own);
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  Marker* added = Utils::GetOrAddComponent<Marker>(bare);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Utils::GetOrAddComponent<Marker>(bare), added);

  // The reference turns null once its object is destroyed, which the plain pointer could not show.
  engine::Ref<engine::GameObject> childRef = child;
  Utils::RemoveAllChildren(own);
  // The children are detached at once, before the objects themselves are gone.
  EXPECT_EQ(root->childCount(), 0);
  scene.Step();  // the deferred destroys
  EXPECT_EQ(childRef.get(), nullptr);
}

TEST(UtilsTree, ResetTransformClearsPositionRotationAndScale) {
  engine::Scene scene;
  engine::GameObject* object = engine::GameObject::Create("Moved");
  object->transform().SetLocalPosition({3, 4, 5});
  object->transform().SetLocalRotation(30);
  object->transform().SetLocalScale({2, 2, 2});
  Utils::ResetTransform(object->transform());
  EXPECT_EQ(object->transform().localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(object->transform().localRotation(), 0);
  // Scale returns to one, not zero, which would make the object vanish.
  EXPECT_EQ(object->transform().localScale(), engine::Vector3::One());
}

TEST(UtilsFiles, SlashesAndRecursiveListing) {
  EXPECT_EQ(Utils::FixPathSlashes("a/b/c.log"), "a/b/c.log");
  EXPECT_EQ(Utils::FixPathSlashes("a\\b\\c.log"), "a/b/c.log");

  engine::testing::TempFolder temp;
  const std::string dir = temp.path().generic_string();
  EXPECT_TRUE(Utils::GetFullFileNames(dir).empty());
  std::filesystem::create_directories(temp.path() / "sub" / "deeper");
  for (const char* file : {"top.log", "sub/inner.log", "sub/deeper/deepest.log"}) {
    std::ofstream(temp.path() / file) << "x";
  }
  // The comparison includes the order: full paths sorted as text, so "/sub/deeper" comes before
  // "/sub/inner" and both before "/top", unlike the order of creation.
  EXPECT_EQ(Utils::GetFullFileNames(dir),
            (std::vector<std::string>{dir + "/sub/deeper/deepest.log", dir + "/sub/inner.log", dir + "/top.log"}));
}

struct Sample final : engine::Serializable {
  std::string name = "default";
  int32_t count = 0;
  // One description serves saving and loading, and its order is the order of the members in the
  // written file.
  void Describe(engine::FieldVisitor& v) override {
    v.Field("name", name);
    v.Field("count", count);
  }
};

class UtilsJsonFileTest : public GameCoreTest {
 protected:
  // Runs even when a test stops at a failed assertion, so an injected fault cannot leak into the
  // next test's writes.
  void TearDown() override { engine::Files::InjectWriteFault(std::nullopt); }
  std::string file = (temp.path() / "sample.json").generic_string();
};

TEST_F(UtilsJsonFileTest, SaveThenLoadOverwritesOnlyTheNamedMembers) {
  Sample saved;
  saved.name = "Banana";
  saved.count = 3;
  Utils::SaveToJsonFile(saved, file);
  // Pins the exact text: four blanks of indent, members in described order, no newline at the end.
  EXPECT_EQ(ReadFile(file), "{\n    \"name\": \"Banana\",\n    \"count\": 3\n}");

  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // loaded.
  std::ofstream(file) << R"({"count": 9})";
  Sample loaded;
  Utils::LoadFromJsonFile(loaded, file);
  EXPECT_EQ(loaded.name, "default");
  EXPECT_EQ(loaded.count, 9);
}

TEST_F(UtilsJsonFileTest, LoadFailuresAreLoggedAndLeaveTheObjectAlone) {
  Sample loaded;
  loaded.count = 5;
  Utils::LoadFromJsonFile(loaded, file);  // no file
  EXPECT_TRUE(Logged(engine::LogLevel::Error, file + " error "));
  std::ofstream(file) << R"({"count": 9, "name": )";
  // Without this, the message from the missing file would satisfy the next check too.
  engine::Debug::ClearCapture();
  Utils::LoadFromJsonFile(loaded, file);  // malformed: nothing is taken, not even "count"
  EXPECT_TRUE(Logged(engine::LogLevel::Error, file + " error "));
  EXPECT_EQ(loaded.count, 5);
}

TEST_F(UtilsJsonFileTest, AWriteFailingHalfWayKeepsThePreviousFile) {
  Sample first;
  first.name = "first";
  Utils::SaveToJsonFile(first, file);
  const std::string before = ReadFile(file);

  Sample second;
  second.name = "second, a longer text than the first";
  // Ten bytes end inside the first key, so a save written straight over the old file would leave
  // only a broken fragment.
  engine::Files::InjectWriteFault(10);  // the disk fills up after 10 bytes
  Utils::SaveToJsonFile(second, file);
  engine::Files::InjectWriteFault(std::nullopt);

  EXPECT_EQ(ReadFile(file), before);
  EXPECT_TRUE(Logged(engine::LogLevel::Message, "sample.json"));
  EXPECT_FALSE(Logged(engine::LogLevel::Error, "sample.json")) << "save failures are ordinary messages";
}

}  // namespace
}  // namespace plateful::testing
