#pragma once
// Implemented by the mini-game screen that owns draggable items: the end of every drag is handed
// to the nearest receiver among the item's ancestors, which decides what the drop means.

namespace plateful {

class Draggable;
class DropZone;

class IItemDropReceiver {
 public:
  virtual ~IItemDropReceiver() = default;
  // Called by a dragged item when its drag ends, before it logs "endDrag"; `dropZone` is the
  // zone the item is over, or null. Returns whether the drop was taken (the item ignores it).
  virtual bool OnItemDropped(Draggable& item, DropZone* dropZone) = 0;
};

}  // namespace plateful
