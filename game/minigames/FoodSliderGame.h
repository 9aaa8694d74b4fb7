#pragma once
// FoodSliderGame: the base of the games in which the child answers a question about one food at
// a time with a slider (sugar rush, salt seeker, fat buster). The start button ("ButtonNext")
// shows the provider's next item; letting go of the slider's handle submits its value, which the
// subclass judges (EvaluateAnswer). Each answer is logged as an "answer" record; a wrong one
// points the arrow at the right value and sends the item to the back of the queue. After a short
// pause the next button shows again, or the play ends with the provider's accuracy.
//
// Cycle: waiting for the button (slider off) → question (slider on) → answer at pointer up
// (slider off, 0.1 s or 1 s) → button again, or the result panel.

#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/food/FoodItemProvider.h"
#include "game/minigames/FoodGame.h"
#include "game/minigames/LumoSlider.h"

namespace engine {
class Button;
}

namespace plateful {

class FoodSliderGame : public FoodGame, public LumoSlider::Listener {
  PLATEFUL_COMPONENT(FoodSliderGame, FoodGame)

  // One per answer, handed straight to the log writer.
  struct AnswerEvent final : LogEventBase {
    PLATEFUL_LOG_RECORD(FoodSliderGame, AnswerEvent)
    static constexpr std::string_view evtAnswer = "answer";
    AnswerEvent() = default;
    AnswerEvent(float correctAnswer_, float submittedAnswer_, bool correct_)
        : LogEventBase(evtAnswer),
          correctAnswer(correctAnswer_),
          submittedAnswer(submittedAnswer_),
          correct(correct_) {}
    float correctAnswer = 0;
    float submittedAnswer = 0;
    bool correct = false;
    void Describe(engine::FieldVisitor& v) override;
  };

  static constexpr std::string_view evtSetCurItem = "setCurItem";
  static constexpr std::string_view btnNextName = "ButtonNext";
  static constexpr std::string_view sliderHandleName = "SliderHandle";
  static constexpr float kGoToSpeed = 0.6f;
  // Seconds from an answer to the next button (or the end of the play).
  static constexpr float kPauseAfterRight = 0.1f;
  static constexpr float kPauseAfterWrong = 1;

  engine::Ref<LumoSlider> slider;
  // The play's queue, made at the screen's start (never during a replay). Shared only so that
  // the screen stays copyable; templates have none.
  std::shared_ptr<FoodItemProvider> provider;
  engine::Ref<FoodItem> curFoodItem;
  float correctAnswer = 0;
  engine::Ref<engine::Button> btnNext;

  // Called before an item is shown and when the screen starts: the current item, if any, back
  // under the container with a reset transform.
  virtual void RestoreCurFoodItem();
  // Called by ShowNext (and the replay) with the item to ask about: shown under the display, not
  // draggable, "setCurItem" logged and a task started. Null shows nothing.
  virtual void SetCurItem(FoodItem* fi);
  // The object under which the current item is shown; null for none.
  virtual engine::GameObject* GetDisplayTransform() = 0;
  // Called after a wrong answer: the arrow at the place the handle would have at `val`.
  virtual void ShowArrow(float val);
  // Called a moment after each answer: the end of the play, or the next button.
  virtual void OnItemDone();
  // The button's action: the play begins if it has not, and the next item is asked about. A
  // provider that had no item at all ends nothing: the game closes without a result.
  virtual void ShowNext();
  // The slider's listener: nothing here.
  void OnSliderChange() override {}
  // Called when the child lets go of the handle: whether the slider's value is right.
  virtual bool EvaluateAnswer() = 0;

  // The slider's pointer action: the task's interaction starts at the press; the release is the
  // answer.
  void OnSliderPointer(bool down);
  // The reaction to a judged answer.
  void HandleAnswer(bool correct);

  // Finds the slider, the button and (unless a log is replayed) makes the provider.
  void InitComponents() override;
  // The slider's own records go to the slider; the rest to the food game's handling.
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;
  // Before a replay: the shown item back in the container (so the food game's fresh copies
  // replace it), the slider prepared and the arrow hidden.
  void PreparePlayback() override;

  void VisitRefs(engine::RefVisitor& v) {
    v(slider);
    v(curFoodItem);
    v(btnNext);
  }

 protected:
  // Start step: the mini-game start, the parts, the template's shown item back in the container,
  // the button reading "Start" and the slider off.
  void Start() override;

  // The button's caption.
  void SetButtonText(const std::string& text);
  // Called by the subclasses' replay when a question is shown: the button hidden, the slider on
  // and the arrow hidden, as after the button's tap.
  void ReplayQuestionShown();
  // Called by the subclasses' replay once an answer's value is on the slider: the slider off and,
  // after a wrong answer, the arrow at the right value.
  void ReplayAnswered(const AnswerEvent& answer);
};

}  // namespace plateful
