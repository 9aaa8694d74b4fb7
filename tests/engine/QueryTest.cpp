// Queries over the scene tree: components on self, below, above, by object name and path, and
// across the whole scene, with and without switched-off objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Something that replays, implemented by components of different classes.
class Replayable {
 public:
  virtual ~Replayable() = default;
  virtual std::string Id() const = 0;
};

// One of two unrelated component classes, so a query for Tagged must pass over a Marker on the
// same object and the other way round.
class Tagged : public Component {
  PLATEFUL_COMPONENT(Tagged, Component)

  Tagged() = default;
  explicit Tagged(std::string t) : tag(std::move(t)) {}
  std::string tag;
};

// Also derives from Replayable, which is no Component, so a lookup by interface has something to
// find.
class Marker : public Component, public Replayable {
  PLATEFUL_COMPONENT(Marker, Component)

  Marker() = default;
  explicit Marker(std::string t) : tag(std::move(t)) {}
  std::string Id() const override { return tag; }
  std::string tag;
};

// Works for any component class with a public tag. The order of the result is kept, so ElementsAre
// checks the search order as well as the matches. Entries must not be null.
template <class T>
std::vector<std::string> Tags(const std::vector<T*>& found) {
  std::vector<std::string> tags;
  for (const T* t : found) tags.push_back(t->tag);
  return tags;
}

// Root(T:root)
//   First(M:first)
//     Deep(T:deep)
//   Off [switched off](T:off, M:offMarker)
//     Under(T:under)
//   Last(T:last)
// Second(M:second)
class QueryTest : public CoreTest {
 protected:
  // Siblings are created in the order the searches are expected to visit them: First, Off, Last.
  // Changing that order, or adding a component, changes the expected lists below.
  QueryTest() {
    root = GameObject::Create("Root");
    root->AddComponent<Tagged>("root");
    first = GameObject::Create("First", root);
    first->AddComponent<Marker>("first");
    deep = GameObject::Create("Deep", first);
    deep->AddComponent<Tagged>("deep");
    off = GameObject::Create("Off", root);
    off->AddComponent<Tagged>("off");
    off->AddComponent<Marker>("offMarker");
    under = GameObject::Create("Under", off);
    under->AddComponent<Tagged>("under");
    // Only Off's own switch is turned; Under stays on itself and is inactive merely through its
    // parent, which several tests rely on.
    off->SetActive(false);
    last = GameObject::Create("Last", root);
    last->AddComponent<Tagged>("last");
    second = GameObject::Create("Second");
    second->AddComponent<Marker>("second");
  }

  GameObject *root, *first, *deep, *off, *under, *last, *second;
};

TEST_F(QueryTest, InChildrenLooksAtSelfFirstThenDepthFirstInChildOrder) {
  EXPECT_EQ(root->GetComponentInChildren<Tagged>()->tag, "root");
  // First carries only a Marker, so the search goes on down to Deep.
  EXPECT_EQ(first->GetComponentInChildren<Tagged>()->tag, "deep");
  EXPECT_THAT(Tags(root->GetComponentsInChildren<Tagged>()), ElementsAre("root", "deep", "last"));
  // Including inactive objects puts off and under in their tree position, between deep and last,
  // not at the end.
  EXPECT_THAT(Tags(root->GetComponentsInChildren<Tagged>(true)), ElementsAre("root", "deep", "off", "under", "last"));
}

TEST_F(QueryTest, ActiveOnlySearchesSkipSwitchedOffObjectsAndEverythingBelowThem) {
  // The filter covers the starting object too: Off has a Tagged of its own, yet nothing is
  // returned.
  EXPECT_EQ(off->GetComponentInChildren<Tagged>(), nullptr);
  EXPECT_EQ(under->GetComponentInChildren<Tagged>(), nullptr);  // on, but below an off object
  EXPECT_EQ(under->GetComponentInChildren<Tagged>(true)->tag, "under");
  EXPECT_THAT(Tags(off->GetComponentsInChildren<Tagged>()), IsEmpty());
}

TEST_F(QueryTest, InParentLooksAtSelfThenAncestors) {
  EXPECT_EQ(deep->GetComponentInParent<Marker>()->tag, "first");
  EXPECT_EQ(deep->GetComponentInParent<Tagged>()->tag, "deep");
  // Under and Off are both inactive and Root has no Marker, so the climb ends with nothing; with
  // inactive objects included, Off answers.
  EXPECT_EQ(under->GetComponentInParent<Marker>(), nullptr);
  EXPECT_EQ(under->GetComponentInParent<Marker>(true)->tag, "offMarker");
  EXPECT_EQ(first->GetComponentInParent<Tagged>()->tag, "root");
}

TEST_F(QueryTest, ComponentsAreFoundByClassInterfaceAndClassName) {
  // A second component of the same class on one object; the list gives both in the order they were
  // added.
  off->AddComponent<Tagged>("off2");
  EXPECT_THAT(Tags(off->GetComponents<Tagged>()), ElementsAre("off", "off2"));
  EXPECT_EQ(off->GetComponent<Replayable>()->Id(), "offMarker");
  EXPECT_EQ(off->GetComponent("Marker"), off->GetComponent<Marker>());
  // A base class name matches as well, so the object's first component answers to "Component".
  EXPECT_EQ(off->GetComponent("Component"), off->GetComponentAt(0));
  EXPECT_EQ(off->GetComponent("Nothing"), nullptr);
  // A query made on a component starts from its object: Deep has no Marker, so its parent First
  // supplies it.
  Component* component = deep->GetComponent<Tagged>();
  EXPECT_EQ(component->GetComponentInParent<Marker>()->tag, "first");
}

TEST_F(QueryTest, FindFollowsDirectChildrenByExactNameAndSlashPaths) {
  struct Case {
    const char* path;
    GameObject* expected;
  };
  // Each path segment must name a direct child with the same letter case, so "Deep" fails from
  // Root while "First/Deep" works. An empty path or a slash at either end gives nothing, not the
  // starting object. Switched-off objects are still found, as "Off/Under" shows.
  for (const Case& c : {Case{"First", first}, Case{"First/Deep", deep}, Case{"Off/Under", under}, Case{"Deep", nullptr},
                        Case{"first", nullptr}, Case{"", nullptr}, Case{"First/", nullptr}, Case{"/First", nullptr},
                        Case{"Nope/Deep", nullptr}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(root->Find(c.path), c.expected);
  }
  // Scene paths start with the name of a root object, so "Under" alone finds nothing.
  EXPECT_EQ(scene.Find("Root/Off/Under"), under);
  EXPECT_EQ(scene.Find("Second"), second);
  EXPECT_EQ(scene.Find("Under"), nullptr);
}

TEST_F(QueryTest, TheWholeSceneIsSearchedRootByRoot) {
  EXPECT_EQ(scene.FindObjectOfType<Marker>()->tag, "first");
  EXPECT_THAT(Tags(scene.FindObjectsOfType<Marker>()), ElementsAre("first", "second"));
  EXPECT_THAT(Tags(scene.FindObjectsOfType<Marker>(true)), ElementsAre("first", "offMarker", "second"));
  // With Root off, Second's Marker is the only active one left. Every Tagged lies at or below
  // Root, so that search finds nothing unless inactive objects are included.
  root->SetActive(false);
  EXPECT_EQ(scene.FindObjectOfType<Marker>()->tag, "second");
  EXPECT_EQ(scene.FindObjectOfType<Tagged>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Tagged>(true)->tag, "root");
}

TEST_F(QueryTest, ByNameFindsTheFirstMatchAmongSelfAndDescendants) {
  // Shares its name with the Deep under First. First comes before Last, so the expected tag is
  // "deep"; "twin" would mean the wrong search order.
  GameObject* twin = GameObject::Create("Deep", last);
  twin->AddComponent<Tagged>("twin");
  struct Case {
    const char* name;
    bool includeInactive;
    const char* expected;  // nullptr: nothing
  };
  for (const Case& c : {Case{"Root", false, "root"}, Case{"Deep", false, "deep"}, Case{"Under", false, nullptr},
                        Case{"Under", true, "under"}, Case{"deep", true, nullptr}, Case{"Missing", true, nullptr}}) {
    SCOPED_TRACE(c.name);
    Tagged* found = GetChildComponentByName<Tagged>(root, c.name, c.includeInactive);
    if (c.expected) {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->tag, c.expected);
    } else {
      EXPECT_EQ(found, nullptr);
    }
  }
  // The search can also start from a const component, which stands for its object.
  const Component* fromComponent = root->GetComponent<Tagged>();
  EXPECT_EQ(GetChildComponentByName<Marker>(fromComponent, "First", false)->tag, "first");
  // A null start gives null instead of failing; the cast gives the bare nullptr a GameObject type.
  EXPECT_EQ(GetChildComponentByName<Tagged>(static_cast<const GameObject*>(nullptr), "Root", true), nullptr);
}

// Unlike GetChildComponentByName, the start never matches its own name: "Root" from Root and
// "First" from First give nothing even with inactive objects included. "Second" is a separate
// root, so it is out of reach from Root.
TEST_F(QueryTest, FindDescendantSearchesBelowDepthFirstWithoutTheObjectItself) {
  // A second "Last" deep in the first subtree: depth-first reaches it before Root's own Last.
  GameObject* deepLast = GameObject::Create("Last", deep);
  struct Case {
    GameObject* from;
    const char* name;
    bool includeInactive;
    GameObject* expected;
  };
  for (const Case& c :
       {Case{root, "Deep", false, deep}, Case{root, "Last", false, deepLast}, Case{root, "Root", true, nullptr},
        Case{first, "First", true, nullptr}, Case{root, "Off", false, nullptr}, Case{root, "Under", false, nullptr},
        Case{root, "Off", true, off}, Case{root, "Under", true, under},
        // Below a switched-off object everything counts as inactive.
        Case{off, "Under", false, nullptr}, Case{off, "Under", true, under}, Case{root, "deep", true, nullptr},
        Case{root, "Second", true, nullptr}}) {
    SCOPED_TRACE(std::string(c.from->name()) + " -> " + c.name + (c.includeInactive ? " (all)" : ""));
    EXPECT_EQ(c.from->FindDescendant(c.name, c.includeInactive), c.expected);
  }
}

// Active state plays no part here: Off's components are listed from Root, and Under's from Off.
// Root's own tag and Deep's are left out, being one level too high and one too low.
TEST_F(QueryTest, ComponentsInDirectChildrenSkipSelfAndGrandchildrenButNotSwitchedOffChildren) {
  // Two components on one child are both listed, in the order they were added.
  last->AddComponent<Tagged>("last2");
  EXPECT_THAT(Tags(root->GetComponentsInDirectChildren<Tagged>()), ElementsAre("off", "last", "last2"));
  EXPECT_THAT(Tags(root->GetComponentsInDirectChildren<Marker>()), ElementsAre("first", "offMarker"));
  EXPECT_THAT(Tags(off->GetComponentsInDirectChildren<Tagged>()), ElementsAre("under"));
  EXPECT_THAT(Tags(deep->GetComponentsInDirectChildren<Tagged>()), IsEmpty());
}

// Root has three children, so 3 is the first index past the end, as 2 is for the two scene roots;
// -1 covers the lower bound. Each bad call returns null and reports one error, which makes exactly
// three.
TEST_F(QueryTest, OutOfRangeIndexesAreReported) {
  EXPECT_EQ(root->GetChild(3), nullptr);
  EXPECT_EQ(root->GetComponentAt(-1), nullptr);
  EXPECT_EQ(scene.GetRoot(2), nullptr);
  EXPECT_EQ(errors.messages.size(), 3u);
}

}  // namespace
}  // namespace engine::test
