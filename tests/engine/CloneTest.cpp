// Cloning: a whole subtree with every component's state, refs into the source remapped to the
// copy, refs outside kept, and the copy's lifecycle starting afresh.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Ref.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Has a ref of each shape that cloning must handle: to an object, to a component and in a vector,
// next to a plain value that is simply copied.
class Holder : public Component {
  PLATEFUL_COMPONENT(Holder, Component)

  int value = 0;
  Ref<GameObject> object;
  Ref<Holder> peer;
  std::vector<Ref<Component>> list;

  // Cloning reaches the refs through this visitor, so a new Ref field has to be listed here to be
  // remapped. One call covers the whole vector. The plain value does not belong here.
  void VisitRefs(RefVisitor& v) {
    v(object);
    v(peer);
    v(list);
  }
};

// Lists only its own ref; the base's refs must be remapped all the same.
class DerivedHolder : public Holder {
  PLATEFUL_COMPONENT(DerivedHolder, Holder)

  Ref<GameObject> extra;
  // Does not call Holder::VisitRefs, so object, peer and list get remapped only if cloning visits
  // the base class's refs as well.
  void VisitRefs(RefVisitor& v) { v(extra); }
};

// Adds no refs of its own.
class PlainDerivedHolder : public DerivedHolder {
  // With no VisitRefs declared here, the name resolves to the inherited one, a case cloning has to
  // cope with separately from a class that declares its own.
  PLATEFUL_COMPONENT(PlainDerivedHolder, DerivedHolder)
};

// Builds one small graph for the tests, with refs that go down the tree, back up, sideways out of
// it and to the holder itself. The raw pointers are plain handles; the fixture deletes none of
// them.
class CloneTest : public CoreTest {
 protected:
  // Template/{A, B}, and Outside next to it; the template's Holder points everywhere.
  void SetUp() override {
    templ = GameObject::Create("Template");
    a = GameObject::Create("A", templ);
    b = GameObject::Create("B", templ);
    outside = GameObject::Create("Outside");
    outsideHolder = outside->AddComponent<Holder>();
    bHolder = b->AddComponent<Holder>();
    root = templ->AddComponent<DerivedHolder>();
    root->value = 42;
    root->object = a;
    root->peer = bHolder;
    // Mixes a ref inside the subtree, one outside it and one to the holder itself, so each element
    // has to be decided on its own.
    root->list = {bHolder, outsideHolder, root};
    root->extra = b;
    bHolder->object = outside;
    // Closes a cycle with root->peer. Whichever holder is copied first refers to one not copied
    // yet, so remapping needs the copies of both to exist.
    bHolder->peer = root;
  }

  GameObject* templ = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  GameObject* outside = nullptr;
  Holder* outsideHolder = nullptr;
  Holder* bHolder = nullptr;
  DerivedHolder* root = nullptr;
};

TEST_F(CloneTest, RefsIntoTheSourcePointIntoTheCopyAndRefsOutsideStay) {
  GameObject* copy = Object::Instantiate(templ);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, templ);
  auto* copyRoot = copy->GetComponent<DerivedHolder>();
  GameObject* copyA = copy->Find("A");
  GameObject* copyB = copy->Find("B");
  auto* copyBHolder = copyB->GetComponent<Holder>();
  ASSERT_NE(copyRoot, nullptr);
  ASSERT_NE(copyBHolder, nullptr);

  EXPECT_EQ(copyRoot->value, 42);
  EXPECT_EQ(copyRoot->object.get(), copyA);      // base-class ref, inside
  EXPECT_EQ(copyRoot->peer.get(), copyBHolder);  // component ref, inside
  EXPECT_EQ(copyRoot->extra.get(), copyB);       // derived-class ref, inside
  // Order is kept: the first and last elements move to the copy, while the middle one still names
  // the holder on Outside.
  EXPECT_THAT(copyRoot->list,
              ElementsAre(Ref<Component>(copyBHolder), Ref<Component>(outsideHolder), Ref<Component>(copyRoot)));
  EXPECT_EQ(copyBHolder->object.get(), outside);  // outside stays outside
  EXPECT_EQ(copyBHolder->peer.get(), copyRoot);

  // The source is untouched.
  EXPECT_EQ(root->object.get(), a);
  EXPECT_EQ(bHolder->peer.get(), root);
}

TEST_F(CloneTest, ACloneOfACloneRemapsIntoTheNewestCopy) {
  GameObject* first = Object::Instantiate(templ);
  // Inside and outside are judged against the object being cloned, here the first copy. Its refs
  // already point into itself, so they move on to the second copy, and nothing leads back to the
  // template.
  GameObject* second = Object::Instantiate(first);
  auto* secondRoot = second->GetComponent<DerivedHolder>();
  EXPECT_EQ(secondRoot->object.get(), second->Find("A"));
  EXPECT_EQ(secondRoot->extra.get(), second->Find("B"));
  EXPECT_EQ(secondRoot->list[1].get(), outsideHolder);
  EXPECT_EQ(second->Find("B")->GetComponent<Holder>()->peer.get(), secondRoot);
}

TEST_F(CloneTest, AClassWithoutRefsOfItsOwnStillHasItsBasesRefsRemapped) {
  // Outside already carries a plain Holder from the fixture, so the lookup below asks for the most
  // derived type to get the right component.
  auto* plain = outside->AddComponent<PlainDerivedHolder>();
  GameObject* child = GameObject::Create("Child", outside);
  plain->object = child;
  plain->extra = child;
  GameObject* copy = Object::Instantiate(outside);
  auto* copyPlain = copy->GetComponent<PlainDerivedHolder>();
  EXPECT_EQ(copyPlain->object.get(), copy->Find("Child"));
  EXPECT_EQ(copyPlain->extra.get(), copy->Find("Child"));
  // The copy is made as the component's actual class, not as one of its bases.
  EXPECT_EQ(copyPlain->TypeName(), "PlainDerivedHolder");
}

TEST_F(CloneTest, TheCopyKeepsNamesFlagsAndLocalValues) {
  a->SetActive(false);
  b->transform().SetLocalPosition({5, 6, 0});
  b->transform().SetLocalRotation(30);
  b->transform().SetSizeDelta({40, 20});
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetLocalPosition({100, 0, 0});

  GameObject* copy = Object::Instantiate(templ, parent);
  EXPECT_EQ(copy->name(), "Template");  // no suffix
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_EQ(parent->GetChild(0), copy);
  ASSERT_EQ(copy->childCount(), 2);
  EXPECT_EQ(copy->GetChild(0)->name(), "A");
  // The inactive flag of a child is copied as it stands, although the copy's root is active.
  EXPECT_FALSE(copy->GetChild(0)->activeSelf());
  const RectTransform& t = copy->GetChild(1)->transform();
  EXPECT_EQ(t.localPosition(), Vector3(5, 6, 0));
  EXPECT_EQ(t.localRotation(), 30);
  EXPECT_EQ(t.sizeDelta(), Vector2(40, 20));
  // Local values are copied and the world position follows from the new parent: 100 + 0 + 5 gives
  // 105 in x.
  EXPECT_EQ(t.position(), Vector3(105, 6, 0));
  copy->SetName("Renamed");
  EXPECT_EQ(templ->name(), "Template");
}

TEST_F(CloneTest, InstantiatingAComponentReturnsTheCopysMatchingComponent) {
  // Cloning a component clones the GameObject that owns it, then hands back the counterpart on the
  // new object.
  Holder* copyHolder = Object::Instantiate(bHolder);
  ASSERT_NE(copyHolder, nullptr);
  EXPECT_NE(copyHolder, bHolder);
  EXPECT_EQ(copyHolder->gameObject()->name(), "B");
  EXPECT_EQ(copyHolder->gameObject()->parent(), nullptr);  // B alone was cloned, to the root
  EXPECT_EQ(copyHolder->object.get(), outside);
  // Being an ancestor of B does not count as inside: only B and what lies below it is remapped.
  EXPECT_EQ(copyHolder->peer.get(), root);  // the template's root is outside B
}

class CloneLifecycleTest : public CoreTest {};

TEST_F(CloneLifecycleTest, AnActiveCopyAwakesAtOnceAndStartsInTheNextStep) {
  GameObject* source = GameObject::Create("Source");
  Recorder* recorder = source->AddComponent<Recorder>("src");
  Recorder* quiet = source->AddComponent<Recorder>("quiet");
  // A disabled component still gets Awake but no OnEnable, which is why the journal below has a
  // single entry for it.
  quiet->SetEnabled(false);
  recorder->Invoke([] {}, 10);
  // Lets the source get through its own Awake and Start, and the next line empties the journal, so
  // what follows shows the copy's lifecycle beginning afresh.
  scene.Step();
  TakeJournal();

  GameObject* copy = Object::Instantiate(source);
  for (Recorder* r : copy->GetComponents<Recorder>()) r->tag += "-copy";
  // Awake ran before the tags changed, under the source's tags.
  EXPECT_THAT(TakeJournal(), ElementsAre("src.Awake", "src.OnEnable", "quiet.Awake"));
  auto copies = copy->GetComponents<Recorder>();
  EXPECT_FALSE(copies[0]->IsInvoking());  // scheduled calls belong to the source
  EXPECT_TRUE(recorder->IsInvoking());
  EXPECT_FALSE(copies[1]->enabled());  // the enabled flag is the component's own state

  scene.Step();
  // The copy's Start comes before any Update, and all Updates come before the first LateUpdate.
  // The source has no Start here because it had one in the earlier step; the disabled recorders do
  // not appear.
  EXPECT_THAT(TakeJournal(),
              ElementsAre("src-copy.Start", "src.Update", "src-copy.Update", "src.LateUpdate", "src-copy.LateUpdate"));
}

TEST_F(CloneLifecycleTest, AnInactiveTemplateGivesAnInactiveCopyThatAwakesWhenSwitchedOn) {
  GameObject* templ = GameObject::Create("Template");
  // Switched off before the recorder is added, so adding it does not awake it and the journal
  // stays empty until the copy is activated.
  templ->SetActive(false);
  templ->AddComponent<Recorder>("t");
  GameObject* copy = Object::Instantiate(templ);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_THAT(TakeJournal(), IsEmpty());
  copy->SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("t.Awake", "t.OnEnable"));
  EXPECT_FALSE(templ->activeSelf());
}

TEST_F(CloneLifecycleTest, ACopyUnderASwitchedOffParentWaitsForIt) {
  GameObject* store = GameObject::Create("Store");
  store->SetActive(false);
  GameObject* templ = GameObject::Create("Template", store);
  templ->AddComponent<Recorder>("t");
  GameObject* copy = Object::Instantiate(templ, store);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_FALSE(copy->activeInHierarchy());
  // Leaving the switched-off parent makes the copy active in the hierarchy, and that triggers
  // Awake. The journal was not emptied before, so the single pair also shows that neither the
  // template nor the waiting copy ran earlier.
  copy->SetParent(nullptr);
  EXPECT_THAT(TakeJournal(), ElementsAre("t.Awake", "t.OnEnable"));
}

TEST_F(CloneLifecycleTest, ADetachedTemplateNeverRunsButItsCopiesDo) {
  auto templ = GameObject::CreateDetached("Panel");
  // Creating a child under a detached object keeps it out of the scene too, so it is part of the
  // template and gets cloned with it.
  GameObject* button = GameObject::Create("Button", templ.get());
  auto* holder = templ->AddComponent<Holder>();
  holder->object = button;
  templ->AddComponent<Recorder>("panel");
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_EQ(templ->scene(), nullptr);

  GameObject* copy = Object::Instantiate(templ.get());
  ASSERT_NE(copy, nullptr);
  // The copy joins the fixture's scene although its source has none, and so its components run at
  // once.
  EXPECT_EQ(copy->scene(), &scene);
  EXPECT_EQ(copy->GetComponent<Holder>()->object.get(), copy->Find("Button"));
  EXPECT_THAT(TakeJournal(), ElementsAre("panel.Awake", "panel.OnEnable"));

  Ref<GameObject> buttonRef = button;
  // The template belongs to this pointer. Releasing it destroys the children as well, and a Ref to
  // one of them then compares equal to null instead of dangling.
  templ.reset();
  EXPECT_EQ(buttonRef, nullptr);
}

TEST_F(CloneLifecycleTest, NothingToCloneOrNowhereToPutItIsReported) {
  // The casts pick the overload, since a bare nullptr has no type to choose between object and
  // component. Each call returns null and reports its own message.
  EXPECT_EQ(Object::Instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
  EXPECT_EQ(Object::Instantiate(static_cast<const Recorder*>(nullptr)), nullptr);
  EXPECT_TRUE(errors.Contains("no object to clone"));
  EXPECT_TRUE(errors.Contains("no component to clone"));
}

}  // namespace
}  // namespace engine::test
