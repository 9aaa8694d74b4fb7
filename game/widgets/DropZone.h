#pragma once
// DropZone: a place a Draggable can be dropped on (sorting zones, plates, activity slots). It
// sits on an object with an image and a BoxCollider2D trigger; a dragged item's collider entering
// or leaving the trigger calls OnEnter / OnExit, which log on the item, tell the item which zone
// it is over and highlight the zone. A game that accepts an item on the zone calls DropItem.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ITriggerHandler2D.h"

namespace engine {
class Image;
}

namespace plateful {

class Draggable;

class DropZone : public engine::Component, public engine::ITriggerHandler2D {
  PLATEFUL_COMPONENT(DropZone, engine::Component)

  engine::Color highLightColor{0.5f, 0.5f, 0.5f, 1};

  // The image that Highlight tints: by default the one on the zone's own object.
  virtual engine::Image* highlightTarget() const;
  // Called with true when an item comes over the zone, false when it leaves or is dropped.
  virtual void Highlight(bool h);
  // Called when a dragged item's collider enters the trigger.
  virtual void OnEnter(Draggable& item);
  // Called when it leaves (also when the item's collider is switched off at the drag's end).
  virtual void OnExit(Draggable& item);
  // Called by a game that takes `item` on this zone.
  virtual void DropItem(Draggable& item);

  // From the engine's trigger pass; colliders of objects without a Draggable are ignored.
  void OnTriggerEnter2D(engine::BoxCollider2D& other) final;
  void OnTriggerExit2D(engine::BoxCollider2D& other) final;
};

}  // namespace plateful
