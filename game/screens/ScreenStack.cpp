/*
 * Keeps the navigation order purely as the child order of one object: Push moves a screen to the
 * end, Pop detaches the last child, and no second list has to be kept in step. Update runs the
 * countdown that Pop starts and hands the back key to a modal panel first, then to the top
 * screen's Close. Clear relies on Close to shrink the stack and removes the object itself when
 * that does not happen.
 */
#include "game/screens/ScreenStack.h"

#include "engine/input/Input.h"
#include "engine/io/Debug.h"
#include "engine/resources/Resources.h"
#include "game/core/GameServices.h"
#include "game/screens/ModalFullScreenPanel.h"
#include "game/screens/ScreenBase.h"

namespace plateful {

ScreenStack* ScreenStack::instance() {
  GameServices* services = GameServices::current();
  return services ? services->screenStack() : nullptr;
}

int ScreenStack::count() {
  ScreenStack* stack = instance();
  return stack ? stack->gameObject()->childCount() : 0;
}

ScreenBase* ScreenStack::top() {
  ScreenStack* stack = instance();
  if (!stack || stack->gameObject()->childCount() == 0) return nullptr;
  engine::GameObject* object = stack->gameObject();
  return object->GetChild(object->childCount() - 1)->GetComponent<ScreenBase>();
}

std::vector<ScreenBase*> ScreenStack::screens() {
  ScreenStack* stack = instance();
  return stack ? stack->gameObject()->GetComponentsInDirectChildren<ScreenBase>() : std::vector<ScreenBase*>{};
}

void ScreenStack::Push(ScreenBase* screen) {
  ScreenStack* stack = instance();
  if (!stack || !screen) return;
  // Pushing the screen that is already on top must not switch it off first.
  if (ScreenBase* current = top(); current && current != screen) current->gameObject()->SetActive(false);
  engine::GameObject* object = screen->gameObject();
  object->SetParent(stack->gameObject(), true);
  object->transform().SetLocalScale(engine::Vector3::One());
  object->SetActive(true);
}

void ScreenStack::Pop() {
  if (count() <= 1) return;
  // No null check is needed, because count() is 0 without a stack.
  ScreenStack* stack = instance();
  engine::GameObject* object = stack->gameObject();
  object->GetChild(object->childCount() - 1)->SetParent(nullptr, true);
  if (ScreenBase* below = top()) below->gameObject()->SetActive(true);
  // Another Pop during the wait starts the count at 2 again, so one unload then serves both
  // screens.
  stack->framesUntilUnload_ = kFramesBeforeUnload;
}

void ScreenStack::Update() {
  Super::Update();
  // From 2, the first Update counts to 1 and the second to 0, which unloads once; at 0 the counter
  // rests.
  if (framesUntilUnload_ > 0 && --framesUntilUnload_ == 0) {
    const int unloaded = engine::Resources::UnloadPicturesNotDrawnLastFrame();
    if (unloaded > 0) engine::Debug::Log("Unloaded " + std::to_string(unloaded) + " pictures of closed screens");
  }
  if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
  if (ModalFullScreenPanel::CloseCurrent()) return;
  if (ScreenBase* closing = top()) closing->Close();
}

void ScreenStack::Clear() {
  while (count() > 1) {
    ScreenBase* closing = top();
    const int before = count();
    if (closing) closing->Close();
    // A top object without a screen, or a Close that does not pop, would loop for ever.
    if (count() >= before) {
      ScreenStack* stack = instance();
      engine::GameObject* object = stack->gameObject();
      engine::GameObject* last = object->GetChild(object->childCount() - 1);
      last->SetParent(nullptr, true);
      Destroy(last);
    }
  }
  // The forced removal above bypasses Pop, so the bottom screen may still be switched off here.
  if (ScreenBase* bottom = top()) bottom->gameObject()->SetActive(true);
}

}  // namespace plateful
