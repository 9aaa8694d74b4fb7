#pragma once
// ActivitySlot: a drop zone of one day that holds at most one activity card (in its
// ActivitySlotContainer). It reacts to a dragged card only while its day is the selected one and
// it is empty, so a card released over a full slot or a slot of another day lands on no zone.

#include "engine/core/Ref.h"
#include "game/widgets/DropZone.h"

namespace engine {
class BoxCollider2D;
class Text;
}  // namespace engine

namespace plateful {

class Activity;
class ActivityDay;

class ActivitySlot : public DropZone {
  PLATEFUL_COMPONENT(ActivitySlot, DropZone)

  engine::Ref<engine::Text> caption;
  engine::Ref<ActivityDay> day;
  engine::Ref<engine::BoxCollider2D> coll;

  ActivitySlot() { highLightColor = {0.5f, 0.5f, 0.5f, 1}; }

  // Called by its day when the template is built: named <day>Slot<id>, its container
  // <slot>Container, its caption entry id − 1 of activitySlotCaptions.
  void InitComponents(int id);
  // The object a placed card sits in; null when the slot has no ActivitySlotContainer.
  engine::GameObject* container() const;
  // The first active card below the slot; null when it is empty.
  Activity* card() const;
  // A card below it, or one on its way to it: a second card must not be placed while the first
  // is still flying in.
  bool IsFull() const;

  // The card flying into the slot since its drop; cleared when it arrives.
  engine::Ref<Activity> incoming;

  // Called when the slot lights up: the first image below the slot.
  engine::Image* highlightTarget() const override;
  // Called when a dragged card's collider enters: a drop zone's enter, only while the slot's day
  // is selected and the slot is not full.
  void OnEnter(Draggable& item) override;
  // Called when it leaves: a drop zone's exit, only while the day is selected and the card was
  // over this slot.
  void OnExit(Draggable& item) override;

  void VisitRefs(engine::RefVisitor& v) {
    v(caption);
    v(day);
    v(coll);
    v(incoming);
  }

 protected:
  // Once, before the first frame: takes its own trigger (its rectangle is its transform).
  void Start() override;
  // Every frame: a trigger without a size takes the slot's rectangle.
  void Update() override;

 private:
  bool Accepts() const;
};

}  // namespace plateful
