/*
 * Decides when a slot reacts to a dragged card, and finds its content by searching the hierarchy
 * instead of keeping a list. A placed card counts because it lies below the slot; incoming covers
 * the time before it gets there. Entering and leaving both depend on the day that InitComponents
 * looks up, and without a day the slot refuses cards.
 */
#include "game/minigames/activate/ActivitySlot.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameControl.h"
#include "game/localization/Language.h"
#include "game/minigames/activate/Activity.h"
#include "game/minigames/activate/ActivityDay.h"
#include "game/minigames/activate/ActivitySlotContainer.h"
#include "game/widgets/Draggable.h"

namespace plateful {

void ActivitySlot::InitComponents(int id) {
  day = GetComponentInParent<ActivityDay>(true);
  const std::string dayName = day.get() ? day.get()->gameObject()->name() : std::string();
  gameObject()->SetName(dayName + "Slot" + std::to_string(id));
  if (engine::GameObject* c = container()) c->SetName(gameObject()->name() + "Container");
  caption = GetComponentInChildren<engine::Text>(true);
  const auto& captions = GameControl::language().activitySlotCaptions;
  if (engine::Text* text = caption.get(); text && id >= 1 && static_cast<std::size_t>(id) <= captions.size()) {
    text->SetText(captions[static_cast<std::size_t>(id - 1)]);
  }
}

engine::GameObject* ActivitySlot::container() const {
  auto* c = GetComponentInChildren<ActivitySlotContainer>(true);
  return c ? c->gameObject() : nullptr;
}

Activity* ActivitySlot::card() const { return GetComponentInChildren<Activity>(); }

bool ActivitySlot::IsFull() const { return card() || incoming.get(); }

engine::Image* ActivitySlot::highlightTarget() const { return GetComponentInChildren<engine::Image>(true); }

bool ActivitySlot::Accepts() const {
  const ActivityDay* d = day.get();
  return d && d->selected;
}

void ActivitySlot::OnEnter(Draggable& item) {
  if (Accepts() && !IsFull()) DropZone::OnEnter(item);
}

void ActivitySlot::OnExit(Draggable& item) {
  // Unlike OnEnter this does not ask whether the slot is full, so a card that entered while it was
  // empty can still leave after it has filled.
  if (Accepts() && item.dropZone.get() == this) DropZone::OnExit(item);
}

void ActivitySlot::Start() {
  Super::Start();
  coll = GetComponent<engine::BoxCollider2D>();
}

void ActivitySlot::Update() {
  Super::Update();
  engine::BoxCollider2D* c = coll.get();
  // A size vector shorter than 1 counts as unset. Testing every frame lets the trigger pick up a
  // rectangle that gets its size only after Start; once it has a real size it is left alone.
  if (c && c->size.Length() < 1) c->size = transform().rect().size();
}

}  // namespace plateful
