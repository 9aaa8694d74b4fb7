// Box triggers: enter and exit from overlaps once per frame, in a fixed order, and exits when a
// collider or its object is switched off or destroyed.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ITriggerHandler2D.h"
#include "tests/engine/UiTestSupport.h"

namespace engine {
namespace {

// One log shared by every listener, so the order of its entries is the order of the callbacks
// across all objects. It is static and outlives a test, which is why the fixture empties it.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Writes receiver, event, then the other collider. A contact between two bodies therefore leaves
// two entries, one from each side.
class TriggerListener : public Component, public ITriggerHandler2D {
  PLATEFUL_COMPONENT(TriggerListener, Component)
  void OnTriggerEnter2D(BoxCollider2D& other) override { Calls().push_back(name() + " enter " + other.name()); }
  void OnTriggerExit2D(BoxCollider2D& other) override { Calls().push_back(name() + " exit " + other.name()); }
};

class TriggerTest : public test::UiTest {
 protected:
  TriggerTest() { Calls().clear(); }
  // Both anchors sit at the canvas's zero corner, so position reads as a plain canvas position.
  // With 100-unit boxes, two bodies at the same y overlap while their x differ by less than 100.
  // Solid bodies get a listener too.
  BoxCollider2D* Body(const std::string& name, Vector2 position, bool trigger = true) {
    GameObject* o = UiFactory::CreateObject(name, canvas);
    UiFactory::Place(o, {0, 0}, {0, 0}, position, {100, 100});
    auto* c = o->AddComponent<BoxCollider2D>();
    c->isTrigger = trigger;
    o->AddComponent<TriggerListener>();
    return c;
  }
  // Hands over the log and leaves it empty, so each expectation sees just the calls since the
  // previous Take.
  std::vector<std::string> Take() { return std::exchange(Calls(), {}); }
};

TEST_F(TriggerTest, OverlapsEnterAndExitOncePerContact) {
  BoxCollider2D* zone = Body("Zone", {500, 500});
  // The item is solid: one trigger in the pair is enough, and both sides are told.
  BoxCollider2D* item = Body("Item", {200, 500}, false);
  h.Step();
  EXPECT_TRUE(Take().empty());
  item->transform().SetAnchoredPosition({420, 500});  // overlapping by 20
  h.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone enter Item", "Item enter Zone"}));
  h.Step(3);
  EXPECT_TRUE(Take().empty()) << "no repeats while the contact lasts";
  EXPECT_TRUE(zone->IsTouching(*item));
  item->transform().SetAnchoredPosition({400, 500});  // edges touch: no overlap
  h.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone exit Item", "Item exit Zone"}));
}

TEST_F(TriggerTest, SizeOffsetAndRotationShapeTheBox) {
  BoxCollider2D* zone = Body("Zone", {500, 500});
  BoxCollider2D* item = Body("Item", {620, 500});
  h.Step();
  EXPECT_TRUE(Take().empty());
  item->offset = {-30, 0};  // the box moves left of the pivot: now overlapping
  h.Step();
  EXPECT_EQ(Take().size(), 2u);
  item->offset = {};
  // The unshifted left edge is now 620 - 30 = 590, clear of the zone's right edge at 550.
  item->size = {60, 60};
  h.Step();
  EXPECT_EQ(Take().size(), 2u) << "smaller box: apart again";
  // Turned by 45°, a 100-box reaches 70.7 from its centre.
  item->size = {100, 100};
  // Unturned, the left edge is at 615 - 50 = 565, still clear of 550. Turned, its corner reaches
  // 615 - 70.7 = 544.3.
  item->transform().SetAnchoredPosition({615, 500});
  h.Step();
  EXPECT_TRUE(Take().empty());
  item->transform().SetLocalRotation(45);
  h.Step();
  EXPECT_EQ(Take().size(), 2u);
  (void)zone;
}

TEST_F(TriggerTest, TwoSolidCollidersDoNotTrigger) {
  Body("A", {500, 500}, false);
  Body("B", {520, 500}, false);
  h.Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, DisablingOrDestroyingEndsContactsAtOnce) {
  BoxCollider2D* zone = Body("Zone", {500, 500});
  BoxCollider2D* a = Body("A", {520, 500});
  BoxCollider2D* b = Body("B", {480, 500});
  h.Step();
  // Pairs in tree order: (Zone, A), (Zone, B), (A, B).
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone enter A", "A enter Zone", "Zone enter B", "B enter Zone",
                                              "A enter B", "B enter A"}));
  // The exits arrive without a Step, and the collider being switched off is told first in each
  // pair.
  a->SetEnabled(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"A exit Zone", "Zone exit A", "A exit B", "B exit A"}));
  h.Step();
  EXPECT_TRUE(Take().empty());
  a->SetEnabled(true);
  h.Step();
  // Two renewed contacts give two calls each; Zone and B never parted, so they add nothing.
  EXPECT_EQ(Take().size(), 4u) << "back on: enters again";
  b->gameObject()->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"B exit Zone", "Zone exit B", "B exit A", "A exit B"}));
  Object::Destroy(zone->gameObject());
  EXPECT_TRUE(Take().empty()) << "deferred: the zone is still there";
  h.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone exit A", "A exit Zone"}));
  EXPECT_TRUE(a->contacts().empty());
}

TEST_F(TriggerTest, ClonesStartWithoutContacts) {
  Body("Zone", {500, 500});
  BoxCollider2D* item = Body("Item", {520, 500});
  h.Step();
  // Drops the enter calls of Zone and Item, leaving the later count to the clone alone.
  Take();
  GameObject* copy = Object::Instantiate(item->gameObject(), canvas);
  EXPECT_TRUE(copy->GetComponent<BoxCollider2D>()->contacts().empty());
  h.Step();
  // Item|copy overlaps both the zone and the original.
  const auto calls = Take();
  EXPECT_EQ(calls.size(), 4u);
}

}  // namespace
}  // namespace engine
