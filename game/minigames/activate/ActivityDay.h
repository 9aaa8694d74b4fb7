#pragma once
// ActivityDay: one day of the activity plan — a caption, three ActivitySlots and a result text.
// The selected day is shown at full size and only its cards can be picked up; the others shrink
// to half size. A tap selects the day, unless its result is shown.

#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class Text;
}

namespace plateful {

class Activate;
class Activity;

class ActivityDay : public engine::Component, public engine::IPointerClickHandler {
  PLATEFUL_COMPONENT(ActivityDay, engine::Component)

  // Together the cards of a day must score this much to fill its daily need.
  static constexpr int kDailyNeedScore = 120;
  static constexpr float kUnselectedScale = 0.5f;
  // How fast the day grows or shrinks, in scale units a second.
  static constexpr float kScaleSpeed = 3;

  bool selected = false;
  engine::Ref<engine::Text> caption;
  float targetScale = 1;
  bool done = false;

  // The cards below the day, inactive ones included, in hierarchy order.
  std::vector<Activity*> activities() const;
  // The day's share of its daily need in percent: 100 × total score / 120, truncated.
  int GetPercent() const;
  bool IsHit() const { return GetPercent() >= 100; }
  static int PercentOfScore(int totalScore);

  // Switches the day's cards' dragging on or off and aims at full or half size.
  void SetSelected(bool s);
  // Jumps to the target size and lays the days out again.
  void SetTargetScaleNow();
  // Result mode: full size, cards disabled, the percentage shown, taps ignored.
  void SetDone();
  // The result text: activatePercentOfDailyNeedFmt filled with `percent`, red below 100, else
  // green.
  void ShowResultText(int percent);
  void HideResult();
  // Called by the template building step: named Day<id>, captioned entry id − 1 of
  // activityDayCaptions, its slots numbered 1, 2, 3.
  void InitComponents(int id);

  // A tap on a day that is not done selects it.
  void OnPointerClick(engine::PointerEventData& data) override;

  void VisitRefs(engine::RefVisitor& v) {
    v(caption);
    v(_activate);
  }

 protected:
  // Every frame: the scale moves towards its target and the days are laid out again.
  void Update() override;

 private:
  Activate* activate();
  engine::Text* resultText() const;
  void LayOut();

  engine::Ref<Activate> _activate;
};

}  // namespace plateful
