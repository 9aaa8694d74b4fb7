/*
 * Turns queued SDL events into calls on the handler interfaces of scene objects. ProcessEvents
 * converts positions to pixels and routes them by pointer id; PointerDown, PointerMove and
 * PointerUp raycast the scene, keep hover up to date and decide who gets press, click, drag and
 * drop. What a press found is remembered in that pointer's data until its release, so several
 * fingers can work independently. Keys and text go to the selected object instead, which a press
 * chooses. Handlers may change the scene, so objects are held by Ref and looked up again after
 * calls.
 */
#include "engine/input/EventSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/KeyboardHandlers.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiRenderer.h"

namespace engine {
namespace {

// Finger ids are SDL's; the mouse is -1. Keeps a finger with id -1 (never seen) apart anyway.
constexpr int64_t kMouse = -1;

// Gathers Refs rather than calling at once, because a handler may add or remove components while
// the list is in use.
template <class H>
std::vector<Ref<Component>> HandlersOn(GameObject* object) {
  std::vector<Ref<Component>> found;
  if (!object) return found;
  for (int i = 0; i < object->componentCount(); ++i) {
    Component* c = object->GetComponentAt(i);
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) found.emplace_back(c);
  }
  return found;
}

// The nearest object at or above `start` with an active, enabled H.
template <class H>
GameObject* FindHandlerObject(GameObject* start) {
  for (GameObject* o = start; o; o = o->parent()) {
    // An inactive object is passed over, but the climb goes on to its parents.
    if (!o->activeInHierarchy()) continue;
    if (!HandlersOn<H>(o).empty()) return o;
  }
  return nullptr;
}

// Calls every active H on `target`; the components are taken first, so a handler may change
// the tree (a destroyed handler is skipped). True when there was one.
template <class H, class Call>
bool Execute(GameObject* target, Call call) {
  const auto handlers = HandlersOn<H>(target);
  for (const auto& ref : handlers) {
    Component* c = ref.get();
    if (c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
  }
  return !handlers.empty();
}

// Calls the nearest object that has an H and stops there; objects further up are not told. Returns
// that object, or null when there is none.
template <class H, class Call>
GameObject* ExecuteHierarchy(GameObject* start, Call call) {
  GameObject* target = FindHandlerObject<H>(start);
  if (target) Execute<H>(target, call);
  return target;
}

}  // namespace

void EventSystem::SetScreenSize(Vector2 pixels, Vector2 pixelsPerWindowUnit) {
  screenSize_ = pixels;
  pixelsPerWindowUnit_ = pixelsPerWindowUnit;
}

void EventSystem::QueueEvent(const SDL_Event& event) { queue_.push_back(event); }

void EventSystem::ProcessEvents() {
  std::vector<SDL_Event> events;
  // Taking the queue first means an event queued by a handler waits for the next call, and the
  // loop's vector does not change under it.
  events.swap(queue_);
  for (const SDL_Event& e : events) {
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events under this id; taking both would press twice
        // for one finger.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        {
          // Mouse positions come in window units. With a factor of 2, x 100 becomes pixel 200.
          const Vector2 pixel{static_cast<float>(e.button.x) * pixelsPerWindowUnit_.x,
                              static_cast<float>(e.button.y) * pixelsPerWindowUnit_.y};
          if (e.type == SDL_MOUSEBUTTONDOWN) {
            PointerDown(kMouse, pixel);
          } else {
            PointerUp(kMouse, pixel);
          }
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        PointerMove(kMouse, {static_cast<float>(e.motion.x) * pixelsPerWindowUnit_.x,
                             static_cast<float>(e.motion.y) * pixelsPerWindowUnit_.y});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are fractions of the window, so 0.25 on a screen 1920 pixels wide is
        // pixel 480.
        const Vector2 pixel{e.tfinger.x * screenSize_.x, e.tfinger.y * screenSize_.y};
        const int64_t id = e.tfinger.fingerId == kMouse ? kMouse - 1 : e.tfinger.fingerId;
        if (e.type == SDL_FINGERDOWN) PointerDown(id, pixel);
        if (e.type == SDL_FINGERMOTION) PointerMove(id, pixel);
        if (e.type == SDL_FINGERUP) PointerUp(id, pixel);
        break;
      }
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        Scroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        break;
      case SDL_KEYDOWN:
        Key(e.key, true);
        break;
      case SDL_KEYUP:
        Key(e.key, false);
        break;
      case SDL_TEXTINPUT:
        TextInput(e.text.text);
        break;
      default:
        break;
    }
  }
}

// Refreshes the positions in the pointer's data for one receiver, in the units of its root canvas.
// Without one it uses the first canvas layer, and without any canvas a scale of 1. The delta
// counts from lastSentPixel, which PointerMove updates only at its end, so the handlers of one
// move see the same movement.
PointerEventData& EventSystem::Data(Pointer& p, GameObject* receiver) {
  CanvasSpace space{1, screenSize_.y};
  const Canvas* canvas = Canvas::RootCanvasOf(receiver);
  if (!canvas) {
    const auto layers = UiRenderer::CanvasLayers(scene_);
    if (!layers.empty()) canvas = layers.front();
  }
  if (canvas) space = canvas->space();
  PointerEventData& d = p.data;
  d.screenPosition = p.pixel;
  d.position = space.ToCanvas(p.pixel);
  d.pressPosition = space.ToCanvas(p.pressPixel);
  d.delta = space.ToCanvasDelta(p.pixel - p.lastSentPixel);
  return d;
}

// Compares the chain from the new target up to its root with the previous one. Objects that left
// the chain get exit, deepest first; new ones get enter, outermost first; shared parents get
// neither. Moving from one button to its sibling leaves the parent undisturbed. A null target
// makes everything exit.
void EventSystem::UpdateHover(Pointer& p, GameObject* target) {
  std::vector<GameObject*> chain;
  for (GameObject* o = target; o; o = o->parent()) chain.push_back(o);
  auto inChain = [&](const GameObject* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };
  std::vector<Ref<GameObject>> old;
  old.swap(p.hovered);
  for (const auto& ref : old) {
    GameObject* o = ref.get();
    if (o && !inChain(o)) Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(Data(p, o)); });
  }
  auto wasHovered = [&](const GameObject* o) {
    return std::any_of(old.begin(), old.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
  };
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    GameObject* o = *it;
    if (!wasHovered(o))
      Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(Data(p, o)); });
  }
  for (GameObject* o : chain) p.hovered.emplace_back(o);
  // Set last, so the enter and exit handlers above still see the previous target here.
  p.data.pointerEnter = target;
}

void EventSystem::PointerDown(int64_t id, Vector2 pixel) {
  if (auto it = pointers_.find(id); it != pointers_.end() && it->second.down) {
    PointerUp(id, it->second.pixel);  // a lost release: finish the old press first
  }
  Pointer& p = pointers_[id];
  // All three positions start equal, so the press reports a delta of zero.
  p.pixel = p.pressPixel = p.lastSentPixel = pixel;
  p.down = true;
  PointerEventData& d = p.data;
  d.pointerId = id;
  d.dragging = false;
  d.eligibleForClick = true;
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;

  const UiHit hit = UiHitTest::Raycast(scene_, pixel);
  UpdateHover(p, hit.object);
  d.rawPointerPress = hit.object;

  GameObject* selectable = FindHandlerObject<ISelectHandler>(hit.object);
  // Happens before the press is delivered. Pressing where nothing can be selected clears the
  // selection.
  if (selectable != selected_.get()) SetSelectedGameObject(selectable);

  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
      hit.object, [&](IPointerDownHandler& h) { h.OnPointerDown(Data(p, hit.object)); });
  // An object that handles clicks but not presses is still remembered, or its click could not be
  // matched on release.
  if (!pressed) pressed = FindHandlerObject<IPointerClickHandler>(hit.object);
  d.pointerPress = pressed;
  // The drag receiver is searched for separately and may be a parent of the pressed object, so one
  // press can end as a click on the child or a drag of the parent.
  GameObject* drag = FindHandlerObject<IDragHandler>(hit.object);
  d.pointerDrag = drag;
  if (drag) {
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(Data(p, drag)); });
  }
}

void EventSystem::PointerMove(int64_t id, Vector2 pixel) {
  Pointer& p = pointers_[id];
  p.data.pointerId = id;
  p.pixel = pixel;
  if (!p.down) {
    UpdateHover(p, UiHitTest::Raycast(scene_, pixel).object);
    p.lastSentPixel = pixel;
    // A finger that is not down keeps no entry; the mouse does, as it hovers between presses.
    if (id != kMouse) pointers_.erase(id);
    return;
  }
  UpdateHover(p, UiHitTest::Raycast(scene_, pixel).object);
  PointerEventData& d = p.data;
  GameObject* drag = d.pointerDrag.get();
  // Measured from the press point, not the last position: with a threshold of 10, three moves of 4
  // pixels in one direction start the drag on the third, at 12. Once started, it lasts until
  // release even if the pointer comes back.
  if (drag && !d.dragging && (pixel - p.pressPixel).Length() >= dragThreshold) {
    d.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(Data(p, drag)); });
    GameObject* pressed = d.pointerPress.get();
    // When pressed and dragged object are the same, the press stays, and a release over it still
    // clicks.
    if (pressed && pressed != drag) {
      // The drag takes the pointer over: the pressed object lets go and gets no click.
      Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(Data(p, pressed)); });
      d.eligibleForClick = false;
      d.pointerPress = nullptr;
    }
  }
  // Read again, since the begin handler may have destroyed the object. The move that starts a drag
  // also delivers OnDrag.
  drag = d.pointerDrag.get();
  if (d.dragging && drag) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(Data(p, drag)); });
  p.lastSentPixel = pixel;
}

void EventSystem::PointerUp(int64_t id, Vector2 pixel) {
  auto found = pointers_.find(id);
  // A release without a press is ignored.
  if (found == pointers_.end() || !found->second.down) return;
  Pointer& p = found->second;
  // A release at a new position counts as a move first, so it can still start or extend a drag.
  if (pixel != p.pixel) PointerMove(id, pixel);
  PointerEventData& d = p.data;
  const UiHit hit = UiHitTest::Raycast(scene_, pixel);
  GameObject* pressed = d.pointerPress.get();
  if (pressed) Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(Data(p, pressed)); });
  // Read again after the up handler. A click then needs the release to be over the same object,
  // and no drag to have taken the press away.
  pressed = d.pointerPress.get();
  GameObject* clickTarget = FindHandlerObject<IPointerClickHandler>(hit.object);
  if (pressed && d.eligibleForClick && pressed == clickTarget) {
    Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(Data(p, pressed)); });
  }
  GameObject* drag = d.pointerDrag.get();
  if (d.dragging) {
    // The drop goes to whatever lies under the pointer, before the dragged object hears that the
    // drag has ended.
    ExecuteHierarchy<IDropHandler>(hit.object, [&](IDropHandler& h) { h.OnDrop(Data(p, hit.object)); });
    if (drag) Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(Data(p, drag)); });
  }
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
  p.down = false;
  if (id == kMouse) {
    UpdateHover(p, hit.object);
  } else {
    UpdateHover(p, nullptr);  // a lifted finger is nowhere
    pointers_.erase(id);
  }
}

void EventSystem::Scroll(Vector2 amount) {
  Pointer& p = pointers_[kMouse];
  // The wheel's target is whatever lies under the last known mouse position.
  GameObject* target = UiHitTest::Raycast(scene_, p.pixel).object;
  ExecuteHierarchy<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(Data(p, target), amount); });
}

void EventSystem::Key(const SDL_KeyboardEvent& key, bool down) {
  const engine::Key k = Input::FromScancode(key.keysym.scancode);
  // Repeats leave the key state alone but still reach the text handler below, so a held key keeps
  // acting there. The type is written engine::Key because the method's name hides it.
  if (!key.repeat) Input::SetKeyState(k, down);
  if (!down || k == engine::Key::Unknown) return;
  Execute<ITextInputHandler>(selected_.get(), [&](ITextInputHandler& h) { h.OnKeyPress(k); });
}

void EventSystem::TextInput(const char* text) {
  const std::string copy(text);
  Execute<ITextInputHandler>(selected_.get(), [&](ITextInputHandler& h) { h.OnTextInput(copy); });
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* old = selected_.get();
  if (old == object) return;
  // Changed before the callbacks, so a deselect handler sees the new selection. If that handler
  // selects something else, the check below skips OnSelect for the object that lost its place.
  selected_ = object;
  if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (object && selected_.get() == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::wantsTextInput() const { return !HandlersOn<ITextInputHandler>(selected_.get()).empty(); }

GameObject* EventSystem::hoveredObject(int64_t pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.data.pointerEnter.get();
}

bool EventSystem::isDragging(int64_t pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.data.dragging;
}

// Drops the state silently: no up, exit, end-drag or deselect handler is called.
void EventSystem::Reset() {
  pointers_.clear();
  queue_.clear();
  selected_ = nullptr;
}

}  // namespace engine
