/*
 * Adds push buttons and edge fades to a scroll view. InitComponents finds the parts and wires the
 * buttons, which only give the content a velocity; the scroll view does the moving. Update then
 * reads the view's position and switches the buttons and fades to match. Clear, Add and GoHome
 * manage the content and do nothing without a scroll view.
 */
#include "game/widgets/LumoScroll.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/Utils.h"

namespace plateful {

namespace {

void Show(engine::GameObject* object, bool show) {
  if (object && object->activeSelf() != show) object->SetActive(show);
}

}  // namespace

void LumoScroll::InitComponents() {
  if (!scroll) scroll = GetComponent<engine::ScrollRect>();
  if (!fadeTop) fadeTop = gameObject()->FindDescendant("FadeTop", true);
  if (!fadeBottom) fadeBottom = gameObject()->FindDescendant("FadeBottom", true);
  if (!btnUp) btnUp = Utils::GetChildComponentByName<engine::Button>(this, "ButtonUp", true);
  if (!btnDn) btnDn = Utils::GetChildComponentByName<engine::Button>(this, "ButtonDown", true);
  buttonScrollForce = kButtonScrollForce;
  Utils::SetButtonClickAction(btnUp.get(), [this] {
    // The velocity is set, not added, so repeated presses do not build up speed.
    if (engine::ScrollRect* s = scroll.get()) s->SetVelocity({0, -buttonScrollForce});
  });
  Utils::SetButtonClickAction(btnDn.get(), [this] {
    if (engine::ScrollRect* s = scroll.get()) s->SetVelocity({0, buttonScrollForce});
  });
}

LumoScroll::MoreContent LumoScroll::MoreContentBeyond(const engine::ScrollRect& view) {
  const bool scrollable = view.contentBounds().height >= view.viewBounds().height;
  if (!scrollable) return {};
  const float y = view.verticalNormalizedPosition();
  // The position is 1 at the top and 0 at the bottom: at 1 only the lower end has more, at 0.5
  // both ends do.
  return {y<0.999f, y> 0.001f};
}

void LumoScroll::Clear() {
  engine::ScrollRect* s = scroll.get();
  if (!s || !s->content.get()) return;
  engine::GameObject* content = s->content.get();
  while (content->childCount() > 0) {
    engine::GameObject* child = content->GetChild(0);
    // Detaching is what lowers childCount, so the loop ends even if the destruction takes effect
    // later.
    child->SetParent(nullptr, true);
    Destroy(child);
  }
}

void LumoScroll::Add(engine::GameObject* go) {
  engine::ScrollRect* s = scroll.get();
  if (!go || !s || !s->content.get()) return;
  go->SetParent(s->content.get(), true);
}

void LumoScroll::GoHome() {
  engine::ScrollRect* s = scroll.get();
  if (!s) return;
  // Stopped first so that leftover velocity does not carry the content away from the end again.
  s->StopMovement();
  s->SetNormalizedPosition({0, 0});
}

void LumoScroll::Start() {
  Super::Start();
  InitComponents();
}

void LumoScroll::Update() {
  Super::Update();
  engine::ScrollRect* s = scroll.get();
  if (!s) return;
  const MoreContent more = MoreContentBeyond(*s);
  if (engine::Button* b = btnUp.get()) Show(b->gameObject(), more.above);
  if (engine::Button* b = btnDn.get()) Show(b->gameObject(), more.below);
  // The fades are switched as a pair; with one of them absent the other is left as it is.
  if (fadeTop.get() && fadeBottom.get()) {
    Show(fadeTop.get(), more.above);
    Show(fadeBottom.get(), more.below);
  }
}

}  // namespace plateful
