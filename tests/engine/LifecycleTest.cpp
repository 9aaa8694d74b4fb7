// The lifecycle order of components: creation, enabling, starting, frames, disabling and
// destruction, including changes made from inside the callbacks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Ref.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifecycleTest = CoreTest;

// Awake and OnEnable run inside AddRecorder, before any step, while Start is held back until the
// next Step. TakeJournal also empties the journal, so each expectation lists just the calls made
// since the one before.
TEST_F(LifecycleTest, AddedToActiveObjectAwakesAndEnablesAtOnceAndStartsInTheNextStep) {
  GameObject* object = GameObject::Create("Screen");
  Recorder* recorder = AddRecorder(object, "a");
  ASSERT_NE(recorder, nullptr);
  EXPECT_TRUE(recorder->isActiveAndEnabled());
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Awake", "a.OnEnable"));

  scene.Step();
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
  // The second step shows that Start is not repeated: a started component gets just Update and
  // LateUpdate.
  scene.Step();
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Update", "a.LateUpdate"));
}

// A component runs while its own enabled flag is set and its object and the objects above it are
// active. Switching the parent changes that result for three recorders without touching their own
// flags.
TEST_F(LifecycleTest, SwitchingAParentOffAndOnDisablesAndReenablesTheComponentsBelow) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent);
  AddRecorder(parent, "p");
  AddRecorder(child, "c");
  Recorder* off = AddRecorder(child, "off");
  // Disabled before the first step, so it never starts. Its Awake, OnEnable and OnDisable entries
  // are thrown away with the others by the TakeJournal below.
  off->SetEnabled(false);
  scene.Step();
  TakeJournal();

  parent->SetActive(false);
  EXPECT_THAT(TakeJournal(), ElementsAre("p.OnDisable", "c.OnDisable"));
  // The child's own flag stays on; just the combined state goes off. That is why switching the
  // parent back on is enough to bring the child back.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  scene.Step();
  EXPECT_THAT(TakeJournal(), IsEmpty());

  parent->SetActive(true);  // no second Awake or Start; the disabled one stays silent
  EXPECT_THAT(TakeJournal(), ElementsAre("p.OnEnable", "c.OnEnable"));
  scene.Step();
  // The frame goes over the components once per phase: both Updates come before the first
  // LateUpdate, instead of each component finishing its frame in turn.
  EXPECT_THAT(TakeJournal(), ElementsAre("p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"));
}

// The item's own active flag is never changed here. Reparenting has to compare the combined state
// before and after the move and run OnDisable or OnEnable when it differs, without a step in
// between.
TEST_F(LifecycleTest, MovingUnderASwitchedOffParentDisablesAndMovingBackEnables) {
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  GameObject* shown = GameObject::Create("Shown");
  GameObject* item = GameObject::Create("Item", shown);
  AddRecorder(item, "i");
  TakeJournal();

  item->SetParent(hidden);
  EXPECT_THAT(TakeJournal(), ElementsAre("i.OnDisable"));
  item->SetParent(shown);
  EXPECT_THAT(TakeJournal(), ElementsAre("i.OnEnable"));
}

// Under an inactive object, adding a component calls nothing, and a step does not make up for it.
// The first activation does, walking from the parent down.
TEST_F(LifecycleTest, ObjectsMadeInactiveAwakeOnlyWhenFirstActivated) {
  GameObject* object = GameObject::Create("Template");
  object->SetActive(false);
  GameObject* child = GameObject::Create("Part", object);
  AddRecorder(object, "t");
  AddRecorder(child, "part");
  scene.Step();
  EXPECT_THAT(TakeJournal(), IsEmpty());

  object->SetActive(true);
  // Activation finishes one object before going to the next: the parent's Awake and OnEnable both
  // come before the child's Awake. A child's Awake can therefore count on an enabled parent, but
  // not the other way round.
  EXPECT_THAT(TakeJournal(), ElementsAre("t.Awake", "t.OnEnable", "part.Awake", "part.OnEnable"));
  // Switched off and on again before any step: Awake is not repeated, and the Start still owed
  // runs once, in the step that follows. Both Starts come before the first Update.
  object->SetActive(false);
  object->SetActive(true);
  scene.Step();
  EXPECT_THAT(TakeJournal(), ElementsAre("t.OnDisable", "part.OnDisable", "t.OnEnable", "part.OnEnable", "t.Start",
                                         "part.Start", "t.Update", "part.Update", "t.LateUpdate", "part.LateUpdate"));
}

// Disabling before the first frame only postpones Start; disabling after it just pauses the frame
// calls, and Start is not run a second time.
TEST_F(LifecycleTest, TheEnabledFlagRunsOnDisableStopsUpdatesAndDelaysStart) {
  GameObject* object = GameObject::Create("Object");
  Recorder* early = AddRecorder(object, "early");
  early->SetEnabled(false);  // before its first frame: no Start until enabled again
  Recorder* late = AddRecorder(object, "late");
  EXPECT_THAT(TakeJournal(),
              ElementsAre("early.Awake", "early.OnEnable", "early.OnDisable", "late.Awake", "late.OnEnable"));
  scene.Step();
  EXPECT_THAT(TakeJournal(), ElementsAre("late.Start", "late.Update", "late.LateUpdate"));

  late->SetEnabled(false);
  EXPECT_FALSE(late->isActiveAndEnabled());
  // Both recorders are disabled during this step, so it adds nothing to the journal between
  // late.OnDisable and early.OnEnable.
  scene.Step();
  early->SetEnabled(true);
  late->SetEnabled(true);
  scene.Step();
  // "early" is updated before "late" although it started two steps later: updates follow the order
  // in which the components were added, not the order in which they started.
  EXPECT_THAT(TakeJournal(), ElementsAre("late.OnDisable", "early.OnEnable", "late.OnEnable", "early.Start",
                                         "early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate"));
}

// Awake depends on the object being active and ignores the component's flag; OnEnable needs both.
// Disabling it while the object is inactive leaves no OnEnable or OnDisable behind.
TEST_F(LifecycleTest, ADisabledComponentAwakesWithItsObjectButIsNotEnabled) {
  GameObject* object = GameObject::Create("Object");
  object->SetActive(false);
  AddRecorder(object, "r")->SetEnabled(false);
  object->SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("r.Awake"));
}

// The template store switches its own object off in Awake: nothing else on it or below it may
// run then.
TEST_F(LifecycleTest, AnAwakeThatSwitchesItsObjectOffStopsTheRestOfTheActivation) {
  // The inactive holder lets the whole tree be built silently, so that one SetActive below sets
  // off the activation with all recorders in place.
  GameObject* holder = GameObject::Create("Holder");
  holder->SetActive(false);
  GameObject* store = GameObject::Create("Store", holder);
  GameObject* screen = GameObject::Create("Screen", store);
  AddRecorder(store, "store")->onAwake = [](Recorder& r) { r.gameObject()->SetActive(false); };
  AddRecorder(store, "other");
  AddRecorder(screen, "screen");

  holder->SetActive(true);
  // The walk has to look at the active state again after each callback. Without that, "store"
  // would still get its OnEnable, and "other" and "screen" would awake on an inactive object.
  EXPECT_THAT(TakeJournal(), ElementsAre("store.Awake"));
  EXPECT_FALSE(screen->activeInHierarchy());
  scene.Step();
  EXPECT_THAT(TakeJournal(), IsEmpty());
}

// The new component is awake and enabled before AddComponent returns, in the middle of the
// spawner's Update, but it takes no part in the rest of that frame, LateUpdate included.
TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsBeforeItsFirstUpdateInTheNextStep) {
  GameObject* spawner = GameObject::Create("Spawner");
  GameObject* target = GameObject::Create("Target");
  AddRecorder(spawner, "s")->onUpdate = [target](Recorder& r) {
    // The frame count is already 1 during the first step, so exactly one component is added, and
    // the second step shows how it joins in.
    if (r.scene()->frameCount() == 1) target->AddComponent<Recorder>("new");
  };
  scene.Step();
  EXPECT_THAT(TakeJournal(),
              ElementsAre("s.Awake", "s.OnEnable", "s.Start", "s.Update", "new.Awake", "new.OnEnable", "s.LateUpdate"));
  scene.Step();
  // Starts that are due run ahead of the whole Update phase, so new.Start comes even before the
  // Update of the older "s".
  EXPECT_THAT(TakeJournal(), ElementsAre("new.Start", "s.Update", "new.Update", "s.LateUpdate", "new.LateUpdate"));
}

// Destroy only marks the victim: it still gets its Update and LateUpdate in this frame, and
// OnDisable and OnDestroy follow once the LateUpdates are over. The Ref turns null when the object
// is really gone, which is how the test tells the two moments apart.
TEST_F(LifecycleTest, ADeferredDestroyInsideAStepWaitsForTheEndOfThatStep) {
  GameObject* killer = GameObject::Create("Killer");
  GameObject* victim = GameObject::Create("Victim");
  Ref<GameObject> victimRef = victim;
  bool aliveInLateUpdate = false;
  Recorder* k = AddRecorder(killer, "k");
  k->onUpdate = [victim](Recorder&) { Object::Destroy(victim); };
  k->onLateUpdate = [&](Recorder&) { aliveInLateUpdate = victimRef != nullptr; };
  AddRecorder(victim, "v");
  scene.Step();  // starts both; the destroy asked for in this frame's Update ends it
  EXPECT_TRUE(aliveInLateUpdate);
  EXPECT_EQ(victimRef, nullptr);
  EXPECT_THAT(TakeJournal(),
              ElementsAre("k.Awake", "k.OnEnable", "v.Awake", "v.OnEnable", "k.Start", "v.Start", "k.Update",
                          "v.Update", "k.LateUpdate", "v.LateUpdate", "v.OnDisable", "v.OnDestroy"));
  EXPECT_EQ(scene.rootCount(), 1);
}

// DestroyImmediate takes effect inside the walk over the components. The walk must skip those that
// are gone and still reach the ones behind them, in Update as well as in LateUpdate.
TEST_F(LifecycleTest, DestroyingDuringUpdateSkipsTheVictimsRemainingCalls) {
  struct Case {
    const char* name;
    bool killOwnObject;  // else the next object
  };
  for (const Case& c : {Case{"own object", true}, Case{"next object", false}}) {
    SCOPED_TRACE(c.name);
    // Each case gets a scene of its own, so nothing left by the first case can show up in the
    // journal of the second.
    Scene local;
    local.SetFixedDeltaTime(0.25f);
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    Recorder* killer = AddRecorder(first, "k");
    AddRecorder(first, "k2");
    AddRecorder(second, "v");
    local.Step();
    TakeJournal();
    GameObject* victim = c.killOwnObject ? first : second;
    Ref<GameObject> victimRef = victim;
    bool nullRightAfter = false;
    // Set after the first step, so Awake, OnEnable and Start are out of the way and the journal
    // holds a single ordinary frame.
    killer->onUpdate = [&](Recorder&) {
      Object::DestroyImmediate(victim);
      nullRightAfter = victimRef == nullptr;
    };
    local.Step();
    EXPECT_TRUE(nullRightAfter);
    if (c.killOwnObject) {
      // k2 sits on the destroyed object and loses its Update, k loses its LateUpdate, and v on the
      // other object runs its frame as usual.
      EXPECT_THAT(TakeJournal(), ElementsAre("k.Update", "k.OnDisable", "k2.OnDisable", "k.OnDestroy", "k2.OnDestroy",
                                             "v.Update", "v.LateUpdate"));
    } else {
      EXPECT_THAT(TakeJournal(),
                  ElementsAre("k.Update", "v.OnDisable", "v.OnDestroy", "k2.Update", "k.LateUpdate", "k2.LateUpdate"));
    }
  }
}

// Destruction goes over the tree twice, parent first each time. No OnDestroy runs until the last
// OnDisable is done, so an OnDisable never meets a neighbour that has already been through
// OnDestroy.
TEST_F(LifecycleTest, DestroyingAParentRunsEveryOnDisableThenEveryOnDestroyBelowIt) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent);
  GameObject* never = GameObject::Create("NeverActive", child);
  never->SetActive(false);
  AddRecorder(parent, "p1");
  AddRecorder(parent, "p2")->SetEnabled(false);
  Recorder* c = AddRecorder(child, "c");
  AddRecorder(never, "n");
  Ref<GameObject> childRef = child;
  Ref<Recorder> componentRef = c;
  TakeJournal();

  Object::DestroyImmediate(parent);
  // The disabled p2 gets OnDestroy only; n never awoke and gets nothing.
  EXPECT_THAT(TakeJournal(), ElementsAre("p1.OnDisable", "c.OnDisable", "p1.OnDestroy", "p2.OnDestroy", "c.OnDestroy"));
  // References to an object below the destroyed one, and to a component on it, turn null too, not
  // just those to the object named in the call.
  EXPECT_EQ(childRef, nullptr);
  EXPECT_EQ(componentRef, nullptr);
  EXPECT_EQ(scene.rootCount(), 0);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsObject) {
  GameObject* object = GameObject::Create("Object");
  Recorder* gone = AddRecorder(object, "gone");
  AddRecorder(object, "kept");
  scene.Step();
  TakeJournal();
  // Asked for between two steps, the destroy waits for the end of the next one, so "gone" still
  // gets a full frame first.
  Object::Destroy(gone);
  EXPECT_EQ(object->componentCount(), 2);  // still there until the step ends
  scene.Step();
  EXPECT_THAT(TakeJournal(), ElementsAre("gone.Update", "kept.Update", "gone.LateUpdate", "kept.LateUpdate",
                                         "gone.OnDisable", "gone.OnDestroy"));
  ASSERT_EQ(object->componentCount(), 1);
  EXPECT_EQ(object->GetComponent<Recorder>()->tag, "kept");
}

// The second destroy is requested while the first is being carried out at the end of the step. The
// queue has to be worked until it is empty; a single pass over the entries present at its start
// would leave "Second" for another step.
TEST_F(LifecycleTest, DestroysRequestedByOnDestroyHappenInTheSameStep) {
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  AddRecorder(first, "f")->onDestroy = [second](Recorder&) { Object::Destroy(second); };
  AddRecorder(second, "s");
  Object::Destroy(first);
  scene.Step();
  EXPECT_EQ(scene.rootCount(), 0);
}

// A component that every frame clones a template, moves objects around and destroys the oldest
// copy, both ways: the walks must stay valid (the sanitizers watch) and each copy must follow the
// order Awake, OnEnable, Start, Update.
TEST_F(LifecycleTest, ObjectsMadeMovedAndDestroyedInUpdateFollowTheOrder) {
  // The template is kept outside the scene and must not awake itself: the 12 Awakes counted below
  // are one for each step's clone, with none left over for the template.
  auto templ = GameObject::CreateDetached("Copy");
  templ->AddComponent<Recorder>("copy");
  GameObject* holder = GameObject::Create("Holder");
  GameObject* other = GameObject::Create("Other");
  AddRecorder(holder, "h")->onUpdate = [&](Recorder& self) {
    GameObject* made = Object::Instantiate(templ.get(), self.gameObject());
    made->SetAsFirstSibling();
    if (holder->childCount() > 3) Object::DestroyImmediate(holder->GetChild(holder->childCount() - 1));
    if (holder->childCount() > 2) Object::Destroy(holder->GetChild(1));
    // The new copy was made the first sibling, so child 0 is the one created a moment ago. In the
    // second step holder has two children, the new one moves to "Other" before its Start, and one
    // stays behind.
    if (holder->childCount() > 1) holder->GetChild(0)->SetParent(other);
    if (other->childCount() > 2) Object::DestroyImmediate(other->GetChild(0));
  };
  for (int i = 0; i < 12; ++i) scene.Step();

  int started = 0, updatesBeforeStart = 0, awakes = 0;
  for (const std::string& entry : TakeJournal()) {
    if (entry == "copy.Awake") ++awakes;
    if (entry == "copy.Start") ++started;
    // All copies share one tag, so this catches only an Update that comes before the first Start
    // of any copy.
    if (entry == "copy.Update" && started == 0) ++updatesBeforeStart;
  }
  EXPECT_EQ(awakes, 12);
  EXPECT_GT(started, 0);
  EXPECT_EQ(updatesBeforeStart, 0);
  EXPECT_LE(holder->childCount(), 3);
  EXPECT_LE(other->childCount(), 2);
  EXPECT_TRUE(errors.messages.empty());
}

// The object is put together while inactive, so that one activation walks over a component that
// vanishes, one that behaves and one that hides the child the walk has yet to reach.
TEST_F(LifecycleTest, CallbacksThatChangeTheirOwnStateDoNotConfuseTheWalks) {
  GameObject* object = GameObject::Create("Object");
  object->SetActive(false);
  GameObject* child = GameObject::Create("Child", object);
  // Destroys itself in Awake, and the component after it must still run.
  AddRecorder(object, "self")->onAwake = [](Recorder& r) { Object::DestroyImmediate(&r); };
  AddRecorder(object, "next");
  // Switches its child off in OnEnable, before the walk reaches it.
  AddRecorder(object, "hider")->onEnable = [child](Recorder&) { child->SetActive(false); };
  AddRecorder(child, "child");

  object->SetActive(true);
  // "self" was never enabled, so it gets no OnDisable.
  EXPECT_THAT(TakeJournal(), ElementsAre("self.Awake", "self.OnDestroy", "next.Awake", "next.OnEnable", "hider.Awake",
                                         "hider.OnEnable"));
  // "next" and "hider" are left. The child's recorder is missing from the journal altogether,
  // since its object was off when the walk got there.
  EXPECT_EQ(object->componentCount(), 2);
}

// From its own OnDestroy the object is asked to take a new child, a new component and an existing
// object. Accepting one would attach something to an object that is about to go, so creation gives
// null, the move leaves "Other" a root, and an error is reported.
TEST_F(LifecycleTest, ChangesRefusedOnObjectsBeingDestroyedAreReported) {
  GameObject* object = GameObject::Create("Doomed");
  GameObject* other = GameObject::Create("Other");
  GameObject* made = nullptr;
  Component* added = nullptr;
  AddRecorder(object, "d")->onDestroy = [&](Recorder& r) {
    made = GameObject::Create("Late", r.gameObject());
    added = r.gameObject()->AddComponent<Recorder>("late");
    other->SetParent(r.gameObject());
  };
  Object::DestroyImmediate(object);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(added, nullptr);
  EXPECT_EQ(other->parent(), nullptr);
  EXPECT_TRUE(errors.Contains("being destroyed"));
}

}  // namespace
}  // namespace engine::test
