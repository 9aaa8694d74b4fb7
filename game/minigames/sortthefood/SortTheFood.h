#pragma once
// SortTheFood: the shared engine of the sorting games that show one food at a time (the food
// sorter and name the food). It shows the provider's next item at the spawn point, lets the child
// drag it onto one of the sorting zones (STFDropZone), judges the drop with IsMatch and answers
// with a hit (the item pulses and stays), a miss (the arrow shows the right zone, the item fades
// and comes back later) or a drop outside every zone (the item flies back). Each drop is logged
// as a SortTheFood.DropEvent; the play ends when the provider is empty.
//
// Not a playable game itself: its IsMatch answers false for every pair.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/food/FoodItemProvider.h"
#include "game/minigames/FoodDragDropGame.h"
#include "game/widgets/DropResult.h"

namespace plateful {

class STFDropZone;

class SortTheFood : public FoodDragDropGame {
  PLATEFUL_COMPONENT(SortTheFood, FoodDragDropGame)

  // One per drop, named "Hit", "Miss" or "Out"; handed straight to the log writer (no src).
  struct DropEvent final : LogEventBase {
    PLATEFUL_LOG_RECORD(SortTheFood, DropEvent)
    DropEvent() = default;
    DropEvent(DropResult result, std::string foodItem_, std::string dropZone_);
    std::string foodItem;
    std::string dropZone;
    void Describe(engine::FieldVisitor& v) override;
  };

  static constexpr std::string_view evtSetCurItem = "setCurItem";
  // Where missed items wait off screen.
  static constexpr engine::Vector3 kOffScreen{-500, -500, 0};
  static constexpr float kHitScale = 1.5f;
  static constexpr float kDragScale = 2;
  static constexpr float kSpawnPointScale = 4;

  // Where each item is shown; its world position and local scale go to the item.
  engine::Ref<engine::GameObject> spawnPoint;
  // The play's queue, made at the screen's start (never during a replay). Shared only so that
  // the screen stays copyable; templates have none.
  std::shared_ptr<FoodItemProvider> provider;

  // The zone labels' largest font size (layout units), set by the template.
  float zoneLabelFontSize = 48;

  // Every sorting zone below the screen, in hierarchy order, looked up anew on each call.
  std::vector<STFDropZone*> FindDropZones() const;
  // Gives the labels of `zones` one size, the largest at which each fits (up to
  // zoneLabelFontSize): called whenever their texts change.
  void FitZoneLabels(const std::vector<STFDropZone*>& zones) const;

  // Called at the start, after a miss's fade-out and after a hit's pulse: the next item at the
  // spawn point (with "setCurItem" and a new task named after it), or, when the provider is done,
  // the end of the play with its accuracy; null then. A provider that had no item at all ends
  // nothing: the game closes without a result.
  virtual FoodItem* ShowNext();
  // Called by ShowNext and when an item dropped outside every zone is back: the item at the spawn
  // point's place and scale, through the logging setters, and draggable again.
  virtual void Spawn(FoodItem& fi);
  // Called for each drop on a sorting zone, and to find the right zone after a miss: whether the
  // food belongs on the zone. False here.
  virtual bool IsMatch(FoodItem& fi, STFDropZone& dropZone);
  // Called when the pulse of a hit has ended: the next item.
  virtual void OnHitAnimationDone(FoodItem& fi);
  // Called after a miss: the first zone for which IsMatch holds; null for none.
  virtual STFDropZone* GetCorrectDropZone(FoodItem& fi);
  // Called after a miss with the right zone (or null): the arrow at the zone's ArrowTarget,
  // hidden after its pulse; nothing without one.
  virtual void ShowArrow(STFDropZone* dropZone);

  // Called by a food item when the child starts dragging it: the drag-and-drop start, the
  // task's interaction start, and the item at twice its size.
  void OnBeginDrag(FoodItem& fi) override;
  // Called by the dragged item when its drag ends: judges the drop (Hit, Miss or Out) and logs
  // it. True only for a hit.
  bool OnItemDropped(Draggable& item, DropZone* dropZone) override;
  // Called at the end of the template building step: items single instances at (0, 0), zone
  // triggers fitted, spawn point at scale 4, items laid out for the overview.
  void OnRebuilt() override;

  void VisitRefs(engine::RefVisitor& v) { v(spawnPoint); }

 protected:
  // Start step: the mini-game start; then, unless a log is replayed, the provider and the first
  // item.
  void Start() override;
};

}  // namespace plateful
