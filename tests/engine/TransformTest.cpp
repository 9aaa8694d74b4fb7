// Rect transforms: world values through parents, re-parenting, anchors, and sibling order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Checks how a transform's local values and its parents' combine into world values, and how moves
// in the tree change or keep them. Most tests start from the fixture's Parent and Child, whose
// turns and uneven scales make a wrong order of steps show up in the numbers. Expected positions
// are worked out by hand and compared to within 0.001, to allow for float rounding. Refused moves
// are checked twice: the tree or position stays as it was, and the fixture's error list has the
// message.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class TransformTest : public CoreTest {
 protected:
  // Parent at (100, 50), turned 90°, scaled 2; Child at (10, 0) in it, turned 45°, scaled (1, 3).
  TransformTest() {
    parent = GameObject::Create("Parent");
    parent->transform().SetLocalPosition({100, 50, 1});
    parent->transform().SetLocalRotation(90);
    parent->transform().SetLocalScale({2, 2, 1});
    // Created under Parent, so the values set next are in Parent's space and not the world's.
    child = GameObject::Create("Child", parent);
    child->transform().SetLocalPosition({10, 0, 2});
    child->transform().SetLocalRotation(45);
    child->transform().SetLocalScale({1, 3, 1});
  }

  GameObject* parent;
  GameObject* child;
};

TEST_F(TransformTest, WorldValuesCombineTheParentsScaleRotationAndPosition) {
  // (10, 0) scaled by 2 is (20, 0), turned 90° is (0, 20), and moved by (100, 50) is (100, 70).
  // Depth adds up: 1 + 2 = 3.
  ExpectNear(child->transform().position(), {100, 70, 3});
  EXPECT_FLOAT_EQ(child->transform().rotation(), 135);
  // The scales are multiplied axis by axis, 2 × 1 and 2 × 3, without regard to the turn between
  // them.
  EXPECT_EQ(child->transform().lossyScale(), Vector3(2, 6, 1));

  GameObject* grandchild = GameObject::Create("Grandchild", child);
  // In numbers: (0, 15) turned 45° is (-10.607, 10.607), moved (-0.607, 10.607), doubled (-1.213,
  // 21.213), turned 90° (-21.213, -1.213), and moved by (100, 50) the result below.
  grandchild->transform().SetLocalPosition({0, 5, 0});
  // (0, 5) scaled to (0, 15), turned 45° and moved by (10, 0); then scaled 2, turned 90°, moved.
  ExpectNear(grandchild->transform().position(), {78.7868f, 48.7868f, 3});
}

TEST_F(TransformTest, PointsGoToWorldSpaceAndBack) {
  const Vector3 local{3, -4, 0.5f};
  const Vector3 world = child->transform().TransformPoint(local);
  // The way back has to undo the move, the turn and the scale in the reverse order, at each level;
  // with Child's uneven scale another order gives another point.
  ExpectNear(child->transform().InverseTransformPoint(world), local);
  ExpectNear(child->transform().TransformPoint({}), child->transform().position());
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceOrTheLocalValues) {
  GameObject* kept = GameObject::Create("Kept");
  kept->transform().SetLocalPosition({30, 40, 0});
  kept->transform().SetLocalRotation(10);
  // Copied before Kept moves, so both begin with the same local values and differ just in how they
  // are re-parented.
  GameObject* moved = Object::Instantiate(kept);

  // With true the world place stays and the local values are worked out anew: (30, 40) - (100, 50)
  // = (-70, -10), turned back 90° is (-10, 70), halved is (-5, 35). The rotation becomes 10 - 90 =
  // -80.
  kept->SetParent(parent, true);
  ExpectNear(kept->transform().position(), {30, 40, 0});
  EXPECT_FLOAT_EQ(kept->transform().rotation(), 10);
  ExpectNear(kept->transform().lossyScale(), {1, 1, 1});
  ExpectNear(kept->transform().localPosition(), {-5, 35, -1});
  EXPECT_FLOAT_EQ(kept->transform().localRotation(), -80);

  // With false the local values stay and the world place changes: (30, 40) doubled is (60, 80),
  // turned 90° is (-80, 60), and moved by (100, 50) is (20, 110).
  moved->SetParent(parent, false);
  ExpectNear(moved->transform().localPosition(), {30, 40, 0});
  ExpectNear(moved->transform().position(), {20, 110, 1});
  EXPECT_FLOAT_EQ(moved->transform().rotation(), 100);

  kept->SetParent(nullptr, true);  // back to the root, where it was
  ExpectNear(kept->transform().localPosition(), {30, 40, 0});
  EXPECT_EQ(kept->parent(), nullptr);
  // An object that returns to the root goes to the end of the roots, not to its former place among
  // them.
  EXPECT_EQ(scene.GetRoot(scene.rootCount() - 1), kept);
}

TEST_F(TransformTest, SettingTheWorldPositionUnderACollapsedParentIsRefused) {
  // With a scale of 0 on one axis the way from world to local would divide by zero. The whole move
  // is refused, including the axes that could still be solved.
  parent->transform().SetLocalScale({0, 1, 1});
  const Vector3 before = child->transform().localPosition();
  child->transform().SetPosition({1, 2, 3});
  EXPECT_EQ(child->transform().localPosition(), before);
  EXPECT_TRUE(errors.Contains("zero scale"));
}

TEST_F(TransformTest, AnchorsFollowTheParentsRectangle) {
  GameObject* panel = GameObject::Create("Panel");
  panel->transform().SetSizeDelta({200, 100});
  GameObject* corner = GameObject::Create("Corner", panel);
  // Both anchors on one point pin the object to the panel's corner at (100, 50); with the pivot at
  // (1, 1) too, its own corner lies there.
  corner->transform().SetAnchorMin({1, 1});
  corner->transform().SetAnchorMax({1, 1});
  corner->transform().SetPivot({1, 1});
  GameObject* fill = GameObject::Create("Fill", panel);
  fill->transform().SetAnchorMin({0, 0});
  fill->transform().SetAnchorMax({1, 1});
  // Between spread anchors the size delta is added to the anchored size: 200 - 20 = 180 and 100 -
  // 20 = 80, centred on the pivot.
  fill->transform().SetSizeDelta({-20, -20});

  EXPECT_EQ(panel->transform().rect(), Rect(-100, -50, 200, 100));
  EXPECT_EQ(corner->transform().localPosition(), Vector3(100, 50, 0));
  EXPECT_EQ(fill->transform().rect(), Rect(-90, -40, 180, 80));

  // Resizing the parent is enough; the children are not touched. The right edge moves to 200, and
  // the fill becomes 400 - 20 = 380 wide.
  panel->transform().SetSizeDelta({400, 100});
  EXPECT_EQ(corner->transform().localPosition(), Vector3(200, 50, 0));
  EXPECT_EQ(fill->transform().rect().width, 380);

  corner->transform().SetLocalPosition({150, 20, 0});
  // The anchored position is measured from the anchor, now at (200, 50): 150 - 200 = -50 and 20 -
  // 50 = -30.
  EXPECT_EQ(corner->transform().anchoredPosition(), Vector2(-50, -30));
}

TEST_F(TransformTest, SiblingOrderCanBeChangedAndIsClamped) {
  GameObject* list = GameObject::Create("List");
  for (const char* name : {"A", "B", "C", "D"}) GameObject::Create(name, list);
  auto order = [list] {
    std::string names;
    for (int i = 0; i < list->childCount(); ++i) names += list->GetChild(i)->name();
    return names;
  };
  list->Find("C")->SetAsFirstSibling();
  EXPECT_EQ(order(), "CABD");
  list->Find("A")->SetAsLastSibling();
  EXPECT_EQ(order(), "CBDA");
  // Past the end means last, and a negative index, as below, means first.
  list->Find("D")->SetSiblingIndex(99);
  EXPECT_EQ(order(), "CBAD");
  list->Find("D")->SetSiblingIndex(-5);
  EXPECT_EQ(order(), "DCBA");
  // The index counts places after D has been taken out: C, B, A remain, and D goes in at 2, before
  // A.
  list->Find("D")->SetSiblingIndex(2);
  EXPECT_EQ(order(), "CBDA");
  EXPECT_EQ(list->Find("D")->GetSiblingIndex(), 2);

  list->SetAsFirstSibling();  // roots are siblings too
  EXPECT_EQ(scene.GetRoot(0), list);
  EXPECT_EQ(list->GetSiblingIndex(), 0);
}

TEST_F(TransformTest, ImpossibleMovesAreRefused) {
  GameObject* grandchild = GameObject::Create("Grandchild", child);
  // Parent is above Grandchild by way of Child, so this would close a loop; the check has to look
  // at all ancestors, not just the direct parent.
  parent->SetParent(grandchild);
  parent->SetParent(parent);
  EXPECT_EQ(parent->parent(), nullptr);

  auto templ = GameObject::CreateDetached("Template");
  GameObject* part = GameObject::Create("Part", templ.get());
  // Three moves across the border between template and scene: a part out of the template, a scene
  // object into it, and the template's own root into the scene.
  part->SetParent(parent);
  child->SetParent(part);
  templ->SetParent(parent);
  EXPECT_EQ(part->parent(), templ.get());
  EXPECT_EQ(child->parent(), parent);
  EXPECT_EQ(templ->parent(), nullptr);
  // Two loops and three crossings, with one message for each refusal.
  EXPECT_EQ(errors.messages.size(), 5u);
  EXPECT_TRUE(errors.Contains("own ancestor"));
  EXPECT_TRUE(errors.Contains("not in the same scene"));
}

}  // namespace
}  // namespace engine::test
