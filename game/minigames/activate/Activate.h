#pragma once
// Activate: the activity-planning game. Five days side by side, each with three slots; below
// them a shelf of 20 activity cards in a GridScroll. The child selects a day, drags cards into
// its slots (the next empty day is selected after a day's third card) and, once every slot holds
// a card, presses Done: each day's percentage of the daily need (120 points are 100 %) is shown,
// and the share of days that reach 100 % is the play's accuracy. At close the plan of every day
// is logged as "composition".

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/minigames/MiniGame.h"

namespace engine {
class Button;
}

namespace plateful {

class Activity;
class ActivityDay;
class ActivitySlot;
class GridScroll;

class Activate : public MiniGame {
  PLATEFUL_COMPONENT(Activate, MiniGame)

  // The plan of every day, logged as JSON in the "composition" event at close.
  struct LoggableComposition final : engine::Serializable {
    struct Day final : engine::Serializable {
      std::string name;
      int32_t percent = 0;
      std::vector<std::string> activities;
      void Describe(engine::FieldVisitor& v) override;
    };
    int32_t hitCnt = 0;
    std::vector<Day> days;
    void Describe(engine::FieldVisitor& v) override;
  };

  static constexpr std::string_view evtSetCurDay = "setCurDay";
  static constexpr std::string_view evtActivityDropped = "activityDropped";
  static constexpr std::string_view evtComposition = "composition";
  static constexpr std::string_view evtShelfed = "shelfed";
  static constexpr std::string_view daysContainerName = "DaysContainer";
  static constexpr std::string_view doneButtonName = "ButtonDone";
  // The day template's slots: a day's third card moves the selection on.
  static constexpr int kSlotsPerDay = 3;
  // The shelf's cards: (intensity, count, minutes), in the order they are added.
  struct ShelfGroup {
    int intensity, count, duration;
  };
  static constexpr ShelfGroup kShelfGroups[] = {{2, 4, 30}, {2, 4, 15}, {1, 3, 60}, {1, 3, 30}, {0, 3, 60}, {0, 3, 30}};

  engine::Ref<engine::Button> btnDone;
  engine::Ref<engine::GameObject> daysContainer;
  engine::Ref<ActivityDay> curDay;
  engine::Ref<engine::GameObject> shelf;
  engine::Ref<GridScroll> shelfScroll;

  // Every ActivityDay below the days container, in hierarchy order.
  std::vector<ActivityDay*> days() const;
  // Every card below the screen, inactive ones included.
  std::vector<Activity*> activities() const;
  // Every slot below the screen, inactive ones included.
  std::vector<ActivitySlot*> slots() const;

  // Selects `day` (logged as "setCurDay"); without `animate` every day jumps to its size.
  void SetCurDay(ActivityDay* day, bool animate);
  // Lays the days out again after a change of their scale.
  void UpdateLayout();
  // Switches the layout group on `container` off and on, so that it lays its children out again.
  static void LayOutAgain(engine::GameObject* container);
  // Called by a card when the child starts dragging it: the play starts, the mascot calms, and
  // the card leaves its place for the screen (logged).
  void OnBeginDrag(Activity& act);
  // Called by the dragged card when its drag ends: into the slot of the selected day it was
  // released over, else back to its shelf placeholder; logged as "activityDropped".
  bool OnItemDropped(Draggable& item, DropZone* dropZone) override;
  // Done: the share of days at 100 % or more ends the play.
  void OnBtnDone();
  // A copy of the days in result mode, scaled to fit the panel; the shelf and the days are hidden
  // (see ShowPlayArea). The copy is a picture: it has no cards or slots of its own, so it writes
  // no records and answers none.
  ResultPanelContent GetResultPanelContent(const Result& result) override;
  // Logs the plan of every day, then the mini-game close.
  void Close() override;
  // Template building: the card templates, the 20 cards on the shelf, the five days showing
  // example percentages, the Done button.
  void Rebuild() override;
  // Lays the days out again and measures the shelf's rows.
  void InitComponents() override;
  // The screen's art set and every card's below it.
  void SetGraphicAlternative(GraphicAlternative alt) override;
  // Puts every card back on the shelf, the first day selected, the shelf at its top.
  void PreparePlayback() override;
  // The shelf's scroll records, "setCurDay", and the card records; then the mini-game's.
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;

  void VisitRefs(engine::RefVisitor& v) {
    v(btnDone);
    v(daysContainer);
    v(curDay);
    v(shelf);
    v(shelfScroll);
  }

 protected:
  // Start step: the mini-game start, Done bound and hidden, the first day selected, the shelf
  // shuffled, the results cleared.
  void Start() override;
  // Before the first drag: every card logs "shelfed" with its place, then the play starts.
  void BeginIfNotPlaying() override;
  // Every frame of a replay: cards in slots are kept at the slot's place and size.
  void Update() override;
  // Every frame of a live play: logs where the cards stand once the days or the shelf have come
  // to rest (see LogCardsMovedByLayout).
  void LateUpdate() override;

 private:
  void AddActivities(int intensity, int cnt, int duration);
  void HideResults();
  void ShowDoneIfReady(const ActivitySlot* droppedOn);
  Activity* FindActiveCard(std::string_view name) const;
  // Shows or hides the days and the shelf. Hidden, they stay active (only see-through and deaf to
  // the pointer), so the cards on them are still where their last records say.
  void ShowPlayArea(bool show);
  // The cards move with their day while it grows or shrinks, and with the shelf while it scrolls,
  // without records of their own; each logs "setPos" once the movement has ended.
  void LogCardsMovedByLayout();
  // The shelf is shuffled at every start, the replayed one differently from the recorded one:
  // the replayed "start" of a card on the shelf moves its placeholder to the recorded place.
  void PutHomeAt(Activity& card, engine::Vector3 pos);
  // The shelf's cards are drawn when the template is built, so a log of another run of the
  // program names cards this shelf may lack. For the replayed "start" of such a card, a card of
  // the same shelf group (intensity and minutes) that no replayed "start" has named yet is
  // replaced by the recorded one in its placeholder; null when the name is no card of the table.
  Activity* CardForReplayedStart(const std::string& name);

  // The cards the replayed "start" records have named since PreparePlayback.
  std::vector<std::string> replayedCards_;
  bool daysAtRest_ = true;
  bool shelfAtRest_ = true;
};

}  // namespace plateful
