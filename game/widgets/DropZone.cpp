#include "game/widgets/DropZone.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "game/widgets/DragSounds.h"
#include "game/widgets/Draggable.h"

namespace plateful {

namespace {

// Among the zones the item's collider still touches, the one it entered last; null for none.
DropZone* ZoneStillTouched(Draggable& item, const DropZone& leaving) {
  engine::BoxCollider2D* coll = item.coll.get();
  if (!coll) return nullptr;
  const auto contacts = coll->contacts();
  for (auto it = contacts.rbegin(); it != contacts.rend(); ++it) {
    auto* zone = (*it)->GetComponent<DropZone>();
    if (zone && zone != &leaving && zone->isActiveAndEnabled()) return zone;
  }
  return nullptr;
}

}  // namespace

engine::Image* DropZone::highlightTarget() const { return GetComponent<engine::Image>(); }

void DropZone::Highlight(bool h) {
  if (engine::Image* image = highlightTarget()) image->SetColor(h ? highLightColor : engine::Color::White());
}

void DropZone::OnEnter(Draggable& item) {
  item.AddLogEvent(Draggable::LogEvent::evtDropZoneEnter, gameObject()->name());
  item.dropZone = this;
  DragSounds::PlayTick();
  Highlight(true);
}

void DropZone::OnExit(Draggable& item) {
  item.AddLogEvent(Draggable::LogEvent::evtDropZoneExit, gameObject()->name());
  // Leaving a zone the item is no longer "over" (it entered another since) must not forget the
  // other one: the drop would then count as outside every zone while that zone is highlighted.
  if (item.dropZone.get() == this) item.dropZone = ZoneStillTouched(item, *this);
  Highlight(false);
}

void DropZone::DropItem(Draggable& item) {
  item.AddLogEvent(Draggable::LogEvent::evtDropZoneDrop, gameObject()->name());
  item.dropZone = this;
  Highlight(false);
}

void DropZone::OnTriggerEnter2D(engine::BoxCollider2D& other) {
  if (auto* item = other.GetComponent<Draggable>()) OnEnter(*item);
}

void DropZone::OnTriggerExit2D(engine::BoxCollider2D& other) {
  if (auto* item = other.GetComponent<Draggable>()) OnExit(*item);
}

}  // namespace plateful
