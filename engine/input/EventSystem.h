#pragma once
// EventSystem: turns mouse, touch and keyboard events into the interface's pointer and keyboard
// events. SDL events (from the window, or made up by the harness — both take the same path) are
// queued as they arrive and handled in order at the start of the next frame.
//
// Routing: a pointer goes to the topmost hit graphic (UiHitTest); each event goes to the nearest
// object at or above it with a handler of that kind (PointerHandlers.h). A press that moves
// dragThreshold pixels or more becomes a drag of the nearest object with an IDragHandler: it gets
// OnBeginDrag, then OnDrag for each movement (the first in the same movement), and OnEndDrag
// after the object under the release gets OnDrop. When the drag goes to another object than the
// one that took the press, that one gets OnPointerUp at once and no click follows — so dragging
// a scroll view that was pressed on a button inside it scrolls instead of clicking. Otherwise the
// release gives OnPointerUp to the pressed object and OnPointerClick when it is released over it.
//
// The mouse is pointer -1; each finger is a pointer of its own (mouse events that SDL makes up
// from touches are ignored). Escape and the Android back button set Input's Key::Escape.

#include <cstdint>
#include <map>
#include <vector>

#include <SDL2/SDL_events.h>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/ReferenceResolution.h"

namespace engine {

class EventSystem {
 public:
  explicit EventSystem(Scene& scene) : scene_(scene) {}
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Pixels a pressed pointer must move before a drag begins.
  float dragThreshold = 10;

  // The drawable size in pixels (touch positions are fractions of it), and the ratio of pixels to
  // the window coordinates mouse events use (above 1 on high-DPI screens).
  void SetScreenSize(Vector2 pixels, Vector2 pixelsPerWindowUnit = {1, 1});
  Vector2 screenSize() const { return screenSize_; }
  Vector2 pixelsPerWindowUnit() const { return pixelsPerWindowUnit_; }

  // Queues one SDL event for the next ProcessEvents.
  void QueueEvent(const SDL_Event& event);
  // Handles the queued events in order; called once per frame, after Input::BeginFrame and before
  // the scene's frame step.
  void ProcessEvents();

  GameObject* currentSelected() const { return selected_.get(); }
  // Deselects the current object (OnDeselect) and selects `object` (OnSelect); nullptr: none.
  void SetSelectedGameObject(GameObject* object);
  // True while the selected object takes typed text (the program then turns on SDL text input).
  bool wantsTextInput() const;
  // The object under a pointer (the hit graphic's), as of its last event.
  GameObject* hoveredObject(int64_t pointerId = -1) const;
  bool isDragging(int64_t pointerId = -1) const;
  // Drops every pointer's press, drag and hover without sending events (e.g. a new scene).
  void Reset();

 private:
  struct Pointer {
    PointerEventData data;
    Vector2 pixel, pressPixel, lastSentPixel;
    bool down = false;
    std::vector<Ref<GameObject>> hovered;  // the hit object and its ancestors
  };

  void PointerDown(int64_t id, Vector2 pixel);
  void PointerMove(int64_t id, Vector2 pixel);
  void PointerUp(int64_t id, Vector2 pixel);
  void Scroll(Vector2 amount);
  void Key(const SDL_KeyboardEvent& key, bool down);
  void TextInput(const char* text);
  void UpdateHover(Pointer& p, GameObject* target);
  // The pointer's data, with positions in the canvas units of `receiver`'s canvas.
  PointerEventData& Data(Pointer& p, GameObject* receiver);

  Scene& scene_;
  Vector2 screenSize_ = kReferenceResolution;
  Vector2 pixelsPerWindowUnit_{1, 1};
  std::vector<SDL_Event> queue_;
  std::map<int64_t, Pointer> pointers_;
  Ref<GameObject> selected_;
};

}  // namespace engine
