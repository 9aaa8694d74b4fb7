/*
 * Runs a question game answered with a slider. The button calls ShowNext, which takes an item from
 * the provider and puts it on display; releasing the slider scores the answer in OnSliderPointer,
 * and HandleAnswer schedules OnItemDone after a pause. That either brings the button back for the
 * next round or ends the play. The slider is enabled only between a shown question and its answer.
 * A replay reaches the same views through ReplayQuestionShown and ReplayAnswered, which neither
 * score nor log.
 */
#include "game/minigames/FoodSliderGame.h"

#include <string>

#include "engine/io/Debug.h"
#include "engine/io/FieldVisitor.h"
#include "engine/io/JsonTextWriter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameControl.h"
#include "game/core/Utils.h"
#include "game/localization/Language.h"
#include "game/log/LogManager.h"
#include "game/log/LogPlayback.h"
#include "game/widgets/Arrow.h"
#include "game/widgets/Heart.h"
#include "game/widgets/SpeechBubble.h"

namespace plateful {

void FoodSliderGame::AnswerEvent::Describe(engine::FieldVisitor& v) {
  LogEventBase::Describe(v);
  v.Field("correctAnswer", correctAnswer);
  v.Field("submittedAnswer", submittedAnswer);
  v.Field("correct", correct);
}

void FoodSliderGame::Start() {
  Super::Start();
  InitComponents();
  RestoreCurFoodItem();
  // The template's item is back among the others: no item is asked about until the first.
  curFoodItem = nullptr;
  if (LumoSlider* s = slider.get()) {
    // The callback holds a Ref and looks the game up at each call, so a pointer event after the
    // game is gone does nothing.
    const engine::Ref<FoodSliderGame> self(this);
    s->onPointer = [self](bool down) {
      if (FoodSliderGame* game = self.get()) game->OnSliderPointer(down);
    };
  }
  SetButtonText(GameControl::language().btnStart);
  if (LumoSlider* s = slider.get()) s->SetEnabled(false);
}

void FoodSliderGame::InitComponents() {
  Super::InitComponents();
  slider = GetComponentInChildren<LumoSlider>(true);
  if (LumoSlider* s = slider.get()) {
    s->InitComponents(this, 0, 0, 1);
    s->goToSpeed = kGoToSpeed;
  } else {
    engine::Debug::LogError(std::string(TypeName()) + " " + name() + " has no LumoSlider");
  }
  btnNext = Utils::GetChildComponentByName<engine::Button>(this, btnNextName, true);
  if (engine::Button* button = btnNext.get()) {
    const engine::Ref<FoodSliderGame> self(this);
    Utils::SetButtonClickAction(button, [self] {
      if (FoodSliderGame* game = self.get()) game->ShowNext();
    });
  } else {
    engine::Debug::LogError(std::string(TypeName()) + " " + name() + " has no " + std::string(btnNextName));
  }
  // No provider is made while playback runs, because the log decides which items appear. The
  // methods that use provider therefore test it for null.
  if (!LogPlayback::running) provider = std::make_shared<FoodItemProvider>(*this);
}

void FoodSliderGame::SetButtonText(const std::string& text) {
  engine::Button* button = btnNext.get();
  if (!button) return;
  if (auto* caption = button->GetComponentInChildren<engine::Text>(true)) caption->SetText(text);
}

void FoodSliderGame::RestoreCurFoodItem() {
  FoodItem* fi = curFoodItem.get();
  FoodItemContainer* container = foodItemContainer.get();
  if (!fi || !container) return;
  // Does nothing without a current item or a container, so it can be called before any question
  // was shown.
  fi->SetParentAndResetTransform(container->gameObject());
}

void FoodSliderGame::SetCurItem(FoodItem* fi) {
  // The previous item must go back to the container before curFoodItem is overwritten, since this
  // field is the only link RestoreCurFoodItem has to it. Passing null just clears the display.
  RestoreCurFoodItem();
  curFoodItem = fi;
  if (!fi) return;
  if (engine::GameObject* display = GetDisplayTransform()) fi->SetParentAndResetTransform(display);
  fi->EnableDragStart(false);
  const std::string& itemName = fi->gameObject()->name();
  AddLogEvent(evtSetCurItem, itemName);
  OnTaskStart(itemName);
}

void FoodSliderGame::ShowNext() {
  if (!provider) {
    engine::Debug::LogError(std::string(TypeName()) + " " + name() + ": no item queue to show an item from");
    return;
  }
  // Checked before BeginIfNotPlaying, so that an empty game closes without a play having begun.
  if (provider->itemCnt() == 0) {
    // Nothing can be played: no stars, no play counted, no time record. The child is taken back
    // to the screen the game was opened from rather than left before an empty game.
    engine::Debug::LogError(std::string(TypeName()) + " " + name() +
                            ": no food item to play; the game closes without a result");
    Close();
    return;
  }
  BeginIfNotPlaying();
  if (engine::Button* button = btnNext.get()) button->gameObject()->SetActive(false);
  if (LumoSlider* s = slider.get()) s->SetEnabled(true);
  Arrow::Hide();
  SetButtonText(GameControl::language().btnNext);
  Heart::SetNeutral();
  SpeechBubble::Hide();
  FoodItem* next = provider->GetNext();
  if (!next) {
    // Every item was destroyed meanwhile: the play ends with what was answered.
    OnDone(provider->accurracy());
    return;
  }
  SetCurItem(next);
}

void FoodSliderGame::OnSliderPointer(bool down) {
  // A press only marks the start of the interaction; the release is what submits the answer.
  if (down) {
    OnTaskInteractionStart();
    return;
  }
  LumoSlider* s = slider.get();
  if (!s) return;
  const bool correct = EvaluateAnswer();
  // Read once, so the logged answer and the task's result data carry the same number.
  const float submitted = s->value();
  if (LogManager* log = logManager()) log->AddEvent(AnswerEvent(correctAnswer, submitted, correct));
  std::string resultData;
  engine::JsonTextWriter::AppendFloat(resultData, submitted);
  OnTaskDone(correct, resultData);
  HandleAnswer(correct);
}

void FoodSliderGame::HandleAnswer(bool correct) {
  // Disabled at once, so the child cannot answer the same question again during the pause.
  if (LumoSlider* s = slider.get()) s->SetEnabled(false);
  if (!correct) {
    ShowArrow(correctAnswer);
    if (provider) provider->OnMiss();
  }
  const engine::Ref<FoodSliderGame> self(this);
  Invoke(
      [self] {
        if (FoodSliderGame* game = self.get()) game->OnItemDone();
      },
      correct ? kPauseAfterRight : kPauseAfterWrong);
  OnHitOrMiss(correct);
}

void FoodSliderGame::OnItemDone() {
  if (LumoSlider* s = slider.get()) s->SetEnabled(false);
  // With items left, only the button returns; the slider stays off until ShowNext enables it.
  if (!provider || provider->done()) {
    OnDone(provider ? provider->accurracy() : 0.0f);
    return;
  }
  if (engine::Button* button = btnNext.get()) button->gameObject()->SetActive(true);
}

void FoodSliderGame::ShowArrow(float val) {
  LumoSlider* s = slider.get();
  engine::Slider* widget = s ? s->slider.get() : nullptr;
  if (!widget) return;
  // The handle is placed at `val` only while its place is read, so nothing follows it.
  const float kept = widget->value();
  // Moving the widget without notifying keeps its listeners from taking `val` for an answer. With
  // the child's value at 0.3 and `val` at 0.7, the handle goes to 0.7, the arrow is placed there,
  // and the last step puts 0.3 back, also when no handle was found.
  widget->SetValueWithoutNotify(val);
  if (engine::GameObject* handle = s->gameObject()->FindDescendant(sliderHandleName)) {
    Arrow::Show(handle->transform().position(), s->isHorizontal() ? Arrow::Direction::Down : Arrow::Direction::Right,
                false);
  } else {
    engine::Debug::LogError(std::string(TypeName()) + " " + name() + ": the slider has no " +
                            std::string(sliderHandleName));
  }
  widget->SetValueWithoutNotify(kept);
}

void FoodSliderGame::ReplayQuestionShown() {
  if (engine::Button* button = btnNext.get()) button->gameObject()->SetActive(false);
  if (LumoSlider* s = slider.get()) s->SetEnabled(true);
  Arrow::Hide();
}

void FoodSliderGame::ReplayAnswered(const AnswerEvent& answer) {
  if (LumoSlider* s = slider.get()) s->SetEnabled(false);
  // The arrow points at the answer stored in the record, so no question has to be evaluated again
  // during a replay.
  if (!answer.correct) ShowArrow(answer.correctAnswer);
}

bool FoodSliderGame::HandlePlaybackEvent(const LogEventBase& logEvent) {
  // The slider is offered the record first; what it consumes does not reach the base class.
  if (LumoSlider* s = slider.get(); s && s->HandlePlaybackEvent(logEvent)) return true;
  return Super::HandlePlaybackEvent(logEvent);
}

void FoodSliderGame::PreparePlayback() {
  // The item on display must be back in the container before the base class runs. The first
  // preparation parks the items it finds there as originals, so a displayed one would be missed;
  // later ones empty the container, and a displayed copy would stay on screen beside the fresh
  // ones.
  RestoreCurFoodItem();
  curFoodItem = nullptr;
  Super::PreparePlayback();
  if (LumoSlider* s = slider.get()) s->PreparePlayback();
  Arrow::Hide();
}

}  // namespace plateful
