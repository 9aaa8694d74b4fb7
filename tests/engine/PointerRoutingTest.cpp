// Pointer events through the harness: which object gets them (topmost hit, canvas groups, the
// hit-test switch, bubbling), the order of drag events and their deltas, click versus drag,
// touch, and the back key.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ReferenceResolution.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/UiTestSupport.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

class PointerRoutingTest : public test::UiTest {
 protected:
  test::PointerRecorder* Record(GameObject* o, const std::string& tag) {
    return o->AddComponent<test::PointerRecorder>(tag, &journal);
  }
  Lines Take() { return std::exchange(journal.lines, {}); }
  test::PointerJournal journal;
};

TEST_F(PointerRoutingTest, TopmostGraphicInDrawOrderTakesTheTap) {
  Image* below = Box("Below", nullptr, {100, 100}, {200, 200});
  Image* above = Box("Above", nullptr, {150, 150}, {200, 200});
  Record(below->gameObject(), "below");
  Record(above->gameObject(), "above");
  h.TapAt({200, 200});  // inside both: the later sibling is drawn on top
  EXPECT_EQ(Take(), (Lines{"above.Down", "above.Up", "above.Click"}));
  h.TapAt({120, 120});  // only the lower one
  EXPECT_EQ(Take(), (Lines{"below.Down", "below.Up", "below.Click"}));
  // Not a raycast target: transparent to hits.
  above->raycastTarget = false;
  h.TapAt({200, 200});
  EXPECT_EQ(Take(), (Lines{"below.Down", "below.Up", "below.Click"}));
  // A child is on top of its parent; moving a sibling first puts it below.
  above->raycastTarget = true;
  above->gameObject()->SetAsFirstSibling();
  h.TapAt({200, 200});
  EXPECT_EQ(Take(), (Lines{"below.Down", "below.Up", "below.Click"}));
}

TEST_F(PointerRoutingTest, CanvasGroupsAndTheHitTestSwitchLetHitsThrough) {
  Image* back = Box("Back", nullptr, {0, 0}, {400, 400});
  Record(back->gameObject(), "back");
  GameObject* screen = UiFactory::CreateObject("Screen", canvas);
  UiFactory::Stretch(screen);
  Image* front = Box("Front", screen, {100, 100}, {100, 100});
  Record(front->gameObject(), "front");

  auto* group = screen->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  h.TapAt({150, 150});
  EXPECT_EQ(Take(), (Lines{"back.Down", "back.Up", "back.Click"})) << "group does not block";

  // A group below that ignores its parents blocks again.
  auto* inner = front->gameObject()->AddComponent<CanvasGroup>();
  inner->ignoreParentGroups = true;
  h.TapAt({150, 150});
  EXPECT_EQ(Take(), (Lines{"front.Down", "front.Up", "front.Click"}));
  inner->ignoreParentGroups = false;
  group->blocksRaycasts = true;

  auto* hitSwitch = screen->AddComponent<GraphicRaycaster>();
  hitSwitch->SetEnabled(false);
  h.TapAt({150, 150});
  EXPECT_EQ(Take(), (Lines{"back.Down", "back.Up", "back.Click"})) << "hit-test switch off";
  hitSwitch->SetEnabled(true);
  h.TapAt({150, 150});
  EXPECT_EQ(Take(), (Lines{"front.Down", "front.Up", "front.Click"}));
}

TEST_F(PointerRoutingTest, EventsBubbleToTheNearestAncestorWithThatHandler) {
  // Panel handles everything; its child button only clicks; the label inside has no handler.
  Image* panel = Box("Panel", nullptr, {0, 0}, {500, 500});
  Record(panel->gameObject(), "panel");
  Button* button = UiFactory::CreateButton("Button", panel->gameObject(), "Go", Sprite(), Color::White());
  UiFactory::PlaceTopLeft(button->gameObject(), {50, 50}, {200, 100});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Image* label = Box("Label", button->gameObject(), {10, 10}, {50, 50});
  h.TapAt({70, 70});  // on the label
  EXPECT_EQ(clicks, 1);
  // The button takes down, up and click (it is a Selectable); the panel hears nothing of them.
  EXPECT_EQ(Take(), Lines{});
  // A drag from the label goes up to the panel, the nearest drag handler.
  h.DragBetween({70, 70}, {170, 70}, 4);
  EXPECT_EQ(clicks, 1) << "a drag is not a click";
  EXPECT_EQ(Take(), (Lines{"panel.BeginDrag", "panel.Drag", "panel.Drag", "panel.Drag", "panel.Drag", "panel.Drop",
                           "panel.EndDrag"}));
  // A handler switched off is passed over.
  button->SetEnabled(false);
  h.TapAt({70, 70});
  EXPECT_EQ(Take(), (Lines{"panel.Down", "panel.Up", "panel.Click"}));
  (void)label;
}

TEST_F(PointerRoutingTest, DragEventsComeInOrderWithDeltasInCanvasUnits) {
  Image* item = Box("Item", nullptr, {100, 100}, {100, 100});
  Record(item->gameObject(), "item");
  Image* zone = Box("Zone", nullptr, {400, 100}, {200, 200});
  zone->gameObject()->SetAsFirstSibling();
  Record(zone->gameObject(), "zone");
  // The item must not hide the zone under the pointer at the drop: let rays through it.
  item->raycastTarget = true;
  h.PointerDown({150, 150});
  EXPECT_EQ(Take(), Lines{"item.Down"});
  h.PointerMove({155, 150});  // below the 10-pixel threshold: no drag yet
  h.Step();
  EXPECT_EQ(Take(), Lines{});
  h.PointerMove({175, 140});  // past it: begin and first move together
  h.Step();
  h.PointerMove({475, 190});
  h.Step();
  item->raycastTarget = false;  // as a dragged item does, so the drop finds the zone
  h.PointerUp({475, 190});
  EXPECT_EQ(Take(), (Lines{"item.BeginDrag", "item.Drag", "item.Drag", "item.Up", "zone.Drop", "item.EndDrag"}));
  // Deltas since the previous event, y up: (+20, +10) then (+300, −50).
  ASSERT_EQ(journal.dragDeltas.size(), 3u);
  EXPECT_EQ(journal.dragDeltas[0], Vector2(20, 10));
  EXPECT_EQ(journal.dragDeltas[1], Vector2(20, 10));
  EXPECT_EQ(journal.dragDeltas[2], Vector2(300, -50));
}

TEST(PointerDeltaTest, DeltasFollowTheCanvasScale) {
  HarnessOptions options;
  options.width = 960;  // half the reference: one pixel is two layout units
  options.height = 540;
  options.render = false;
  Harness h(options);
  GameObject* canvas = UiFactory::CreateCanvas("Canvas");
  Image* item = UiFactory::CreateImage("Item", canvas, Color::White());
  UiFactory::Stretch(item->gameObject());
  test::PointerJournal journal;
  item->gameObject()->AddComponent<test::PointerRecorder>("item", &journal);
  h.DragBetween({50, 50}, {150, 40}, 1);
  ASSERT_EQ(journal.dragDeltas.size(), 2u);
  EXPECT_EQ(journal.dragDeltas.back(), Vector2(200, 20));
}

TEST_F(PointerRoutingTest, ReleasingElsewhereIsNoClick) {
  Button* button = UiFactory::CreateButton("Button", canvas, "Go", Sprite(), Color::White());
  UiFactory::PlaceTopLeft(button->gameObject(), {0, 0}, {200, 100});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  h.PointerDown({50, 50});
  EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
  h.PointerUp({500, 500});
  EXPECT_EQ(clicks, 0);
  EXPECT_NE(button->currentState(), Selectable::State::Pressed);
  h.TapAt({50, 50});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  h.TapAt({50, 50});
  EXPECT_EQ(clicks, 1) << "not interactable";
  button->SetInteractable(true);
  button->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  h.TapAt({50, 50});
  EXPECT_EQ(clicks, 1) << "group not interactable";
  EXPECT_EQ(button->currentState(), Selectable::State::Disabled);
}

TEST_F(PointerRoutingTest, DraggingAScrollViewFromAButtonScrollsInsteadOfClicking) {
  ScrollRect* scroll = UiFactory::CreateScrollView("Scroll", canvas, Sprite());
  UiFactory::PlaceTopLeft(scroll->gameObject(), {0, 0}, {400, 400});
  scroll->inertia = false;  // no coasting after the release: the content stops under the finger
  GameObject* content = scroll->content.get();
  content->transform().SetSizeDelta({0, 1200});
  Button* button = UiFactory::CreateButton("Item", content, "Item", Sprite(), Color::White());
  UiFactory::PlaceTopLeft(button->gameObject(), {20, 20}, {300, 100});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  h.ui().UpdateLayout();
  const float before = content->transform().anchoredPosition().y;

  // Moving less than the threshold is still a tap.
  h.PointerDown({100, 60});
  h.PointerMove({100, 65});
  h.Step();
  h.PointerUp({100, 65});
  EXPECT_EQ(clicks, 1);

  // Moving more scrolls the content with the finger and clicks nothing.
  h.DragBetween({100, 100}, {100, 40}, 6);
  EXPECT_EQ(clicks, 0 + 1);
  EXPECT_NEAR(content->transform().anchoredPosition().y - before, 60, 0.5f);
  EXPECT_NE(button->currentState(), Selectable::State::Pressed);
}

TEST_F(PointerRoutingTest, ClippedContentTakesNoHitsOutsideItsMask) {
  GameObject* viewport = UiFactory::CreateObject("Viewport", canvas);
  UiFactory::PlaceTopLeft(viewport, {0, 0}, {200, 200});
  viewport->AddComponent<RectMask>();
  Image* inside = Box("Inside", viewport, {0, 150}, {100, 100});  // its lower half is clipped
  Record(inside->gameObject(), "inside");
  h.TapAt({50, 180});
  EXPECT_EQ(Take(), (Lines{"inside.Down", "inside.Up", "inside.Click"}));
  h.TapAt({50, 230});
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(PointerRoutingTest, HoverEntersAndExitsAlongTheTree) {
  Image* outer = Box("Outer", nullptr, {0, 0}, {300, 300});
  Image* inner = Box("Inner", outer->gameObject(), {50, 50}, {100, 100});
  Record(outer->gameObject(), "outer")->recordHover = true;
  auto* innerRecorder = Record(inner->gameObject(), "inner");
  innerRecorder->recordHover = true;
  h.PointerMove({10, 10});
  h.Step();
  h.PointerMove({100, 100});
  h.Step();
  h.PointerMove({10, 10});
  h.Step();
  h.PointerMove({900, 900});
  h.Step();
  EXPECT_EQ(Take(), (Lines{"outer.Enter", "inner.Enter", "inner.Exit", "outer.Exit"}));
}

TEST_F(PointerRoutingTest, TouchTapsAndIgnoresTheMouseSdlMakesFromIt) {
  Image* box = Box("Box", nullptr, {0, 0}, {200, 200});
  Record(box->gameObject(), "box");
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 3;
  e.tfinger.x = 100.0f / kReferenceResolution.x;
  e.tfinger.y = 100.0f / kReferenceResolution.y;
  h.ui().HandleSdlEvent(e);
  SDL_Event fakeMouse{};
  fakeMouse.type = SDL_MOUSEBUTTONDOWN;
  fakeMouse.button.which = SDL_TOUCH_MOUSEID;
  fakeMouse.button.button = SDL_BUTTON_LEFT;
  fakeMouse.button.x = 100;
  fakeMouse.button.y = 100;
  h.ui().HandleSdlEvent(fakeMouse);
  h.Step();
  e.type = SDL_FINGERUP;
  h.ui().HandleSdlEvent(e);
  fakeMouse.type = SDL_MOUSEBUTTONUP;
  h.ui().HandleSdlEvent(fakeMouse);
  h.Step();
  EXPECT_EQ(Take(), (Lines{"box.Down", "box.Up", "box.Click"}));
}

// Reads the back key in its frame step, like a screen stack does.
class BackKeyReader : public Component {
  PLATEFUL_COMPONENT(BackKeyReader, Component)
  std::vector<int64_t> framesPressed;

 protected:
  void Update() override {
    if (Input::GetKeyDown(Key::Escape)) framesPressed.push_back(scene()->frameCount());
  }
};

TEST_F(PointerRoutingTest, BackKeyIsDownForOneFrame) {
  auto* reader = canvas->AddComponent<BackKeyReader>();
  h.Step(2);
  h.PressBack();
  h.Step(2);
  h.PressKey(SDL_SCANCODE_AC_BACK);  // the Android back button
  ASSERT_EQ(reader->framesPressed.size(), 2u);
  EXPECT_EQ(reader->framesPressed[0], 3);
  EXPECT_EQ(reader->framesPressed[1], 6);
  EXPECT_FALSE(Input::GetKey(Key::Escape));
}

}  // namespace
}  // namespace engine
