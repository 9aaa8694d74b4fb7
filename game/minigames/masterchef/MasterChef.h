#pragma once
// MasterChef: the meal-planning game. A shelf of 22 foods and five plates, one per meal of the
// day. The child taps a plate to select it (full size; the others shrink to a quarter), drags
// copies of foods from the shelf onto it and drags foods off it again. Nothing is judged while
// composing; once every plate holds a food the Done button can be pressed, which judges each
// meal and the whole day (MCResultSet) and gives the share of kept rules as the accuracy. At
// close the composition of every plate and its evaluation is logged as "composition".

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/io/Serializable.h"
#include "game/food/FoodGroup.h"
#include "game/minigames/FoodDragDropGame.h"
#include "game/minigames/masterchef/MCResultSet.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace plateful {

class MCPlate;
class MCShelf;

class MasterChef : public FoodDragDropGame {
  PLATEFUL_COMPONENT(MasterChef, FoodDragDropGame)

  // What the "composition" record carries, as JSON: every plate in order, then the whole day.
  struct LoggableComposition final : engine::Serializable {
    struct Plate final : engine::Serializable {
      std::string name;
      std::vector<std::string> contents;
      MCResultSet result;
      void Describe(engine::FieldVisitor& v) override;
    };
    std::vector<Plate> plates;
    MCResultSet totalResult;
    void Describe(engine::FieldVisitor& v) override;
  };

  static constexpr std::string_view evtSetCurPlate = "setCurPlate";
  static constexpr std::string_view evtComposition = "composition";
  static constexpr std::string_view btnDoneName = "ButtonDone";
  static constexpr std::string_view mealsContainerName = "MealsContainer";
  static constexpr std::string_view totalContainerName = "TotalContainer";
  static constexpr std::string_view captionName = "Caption";
  static constexpr std::string_view borderPanelName = "BorderPanel";
  static constexpr std::string_view mealLabelName = "MealLabel";
  static constexpr std::string_view platePrefix = "Plate";
  static constexpr int kPlateCount = 5;

  engine::Ref<engine::Button> btnDone;
  engine::Ref<engine::GameObject> mealsContainer;
  engine::Ref<MCPlate> curPlate;
  engine::Ref<engine::Text> infoCur;
  engine::Ref<engine::Text> infoTotal;
  engine::Ref<engine::GameObject> totalContainer;
  bool firstUpdate = true;

  // VitaminsFibres, Carbs, Protein, LowNutritionFoods: the groups the shelf offers.
  static const std::vector<FoodGroup>& foodGroups();

  // Every plate below the meals container, in hierarchy order.
  std::vector<MCPlate*> plates() const;
  // The shelf: the first MCShelf below the screen.
  MCShelf* shelf() const;
  // Every food item on the plates.
  std::vector<FoodItem*> mealItems() const;
  // Whether every plate holds at least one food.
  bool AllPlatesHaveFood() const;
  // The evaluation of every food on the plates with the whole-day rules.
  MCResultSet DaySet() const;

  // Selects `plate` (none: no plate) and logs "setCurPlate"; without animation the plates jump
  // to their new sizes.
  void SetCurPlate(MCPlate* plate, bool animate);
  // Lays the plates out again after a change of scale.
  void UpdateLayout();
  // The test tables: the whole day into infoTotal, the current meal into infoCur.
  void UpdateInfo();

  // The food lists this game and its group is one of foodGroups.
  bool HandlesFoodItemData(const FoodItemData& fid) const override;
  // The first active food item anywhere below the screen named `name`.
  FoodItem* GetFoodItem(std::string_view name) const override;
  // Called by a dragged item below the screen when its drag ends: on the current plate it stays
  // there; anywhere else it fades out and is removed. True when it went onto the current plate.
  bool OnItemDropped(Draggable& item, DropZone* dropZone) override;
  // Copies of the plates (each judged, in verdict words and colours, under its meal name) and
  // of the whole-day summary, laid out as one table (MCResultLayout).
  ResultPanelContent GetResultPanelContent(const Result& result) override;
  // Logs the composition, then the mini-game's close.
  void Close() override;
  // Finds the parts by name and selects the first plate.
  void InitComponents() override;
  // Template building: spawners on the shelf, plates named, scaled and captioned and emptied,
  // the shelf emptied; then InitComponents.
  void OnRebuilt() override;
  // "setCurPlate" and the items' "setParent" records; the rest as the drag-and-drop games do.
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;
  // Every replayed "start": every item back into the container as it was when the replay first
  // prepared the screen, and the first plate selected.
  void PreparePlayback() override;

  // The share of kept rules over the whole day and every meal (24 with five plates).
  float ComputeAccuracy() const;
  // The Done button's action: judges the meals and the day and ends the play.
  void OnBtnDone();
  // The record logged at close.
  LoggableComposition BuildComposition() const;

  void VisitRefs(engine::RefVisitor& v) {
    v(btnDone);
    v(mealsContainer);
    v(curPlate);
    v(infoCur);
    v(infoTotal);
    v(totalContainer);
  }

 protected:
  // Start step: the mini-game start, Done wired and disabled, the first plate selected, the
  // test tables shown only with the test menu's switch.
  void Start() override;
  // Every frame: the screen's; on the first, unless a log is replayed, the shelf is filled.
  void Update() override;

 private:
  // Fills the shelf with this play's foods from a FoodItemProvider and lays them out.
  void PopulateShelf();
  void UpdateDoneButton();
};

}  // namespace plateful
