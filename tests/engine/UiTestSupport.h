#pragma once
// Helpers for the interface tests: a component that writes down every pointer event it gets,
// and a fixture with a harness and an empty root canvas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

namespace engine::test {

// "tag.Event" lines, and the deltas of drag events.
struct PointerJournal {
  std::vector<std::string> lines;
  std::vector<Vector2> dragDeltas;
};

class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler {
  PLATEFUL_COMPONENT(PointerRecorder, Component)

  PointerRecorder() = default;
  PointerRecorder(std::string t, PointerJournal* j) : tag(std::move(t)), journal(j) {}

  std::string tag;
  PointerJournal* journal = nullptr;
  bool recordHover = false;

  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }
  void OnPointerEnter(PointerEventData&) override {
    if (recordHover) Note("Enter");
  }
  void OnPointerExit(PointerEventData&) override {
    if (recordHover) Note("Exit");
  }
  void OnBeginDrag(PointerEventData& d) override {
    Note("BeginDrag");
    if (journal) journal->dragDeltas.push_back(d.delta);
  }
  void OnDrag(PointerEventData& d) override {
    Note("Drag");
    if (journal) journal->dragDeltas.push_back(d.delta);
  }
  void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
  void OnDrop(PointerEventData&) override { Note("Drop"); }

 private:
  void Note(const char* what) {
    if (journal) journal->lines.push_back(tag + "." + what);
  }
};

class UiTest : public ::testing::Test {
 protected:
  explicit UiTest(HarnessOptions options = NoDrawing()) : h(options) { canvas = UiFactory::CreateCanvas("Canvas"); }

  static HarnessOptions NoDrawing() {
    HarnessOptions o;
    o.render = false;
    return o;
  }

  // An image at a place on the canvas (top-left corner and size in layout units).
  Image* Box(const std::string& name, GameObject* parent, Vector2 topLeft, Vector2 size, Color color = Color::White()) {
    Image* image = UiFactory::CreateImage(name, parent ? parent : canvas, color);
    UiFactory::PlaceTopLeft(image->gameObject(), topLeft, size);
    return image;
  }

  Harness h;
  GameObject* canvas = nullptr;
};

}  // namespace engine::test
