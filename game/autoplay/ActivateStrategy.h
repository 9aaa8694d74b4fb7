#pragma once
// Plays the activity planner (Activate). At its first move it plans the whole week: each day,
// with the chance of the run's accuracy, gets three cards that reach its daily need, otherwise
// three that fall short (the plan is adjusted where the shelf's cards cannot give both). Then,
// day by day, it taps the day when it is not selected, scrolls the shelf with its buttons until
// a card of the score it wants shows, and drags that card onto the day's first empty slot. With
// every slot filled it taps Done. Every move is a tap or a drag through the pointer.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/autoplay/AutoplayStrategy.h"

namespace plateful {

class Activate;
class Activity;
class ActivityDay;

class ActivateStrategy : public AutoplayStrategy {
 public:
  // Frames to let a tap on a day or a shelf button take effect.
  static constexpr int kSettleFrames = 12;
  // The card scores the shelf holds: 0, 30 and 60 points.
  static constexpr std::array<int, 3> kScores{0, 30, 60};
  // Cards of each score per planned day, indexed like kScores.
  using Triple = std::array<int, 3>;

  using AutoplayStrategy::AutoplayStrategy;

  void Act(MiniGame& game, engine::PointerScript& pointer, engine::UiSystem& ui) override;
  float Accuracy(const MiniGame& game) const override;
  int ItemCount(const MiniGame& game) const override;

  // For each day, whether it is to reach its need, the cards of each score it gets, drawn from
  // `available` (cards of each score on the shelf). When the cards cannot meet every wish, the
  // fewest days get the other kind, the latest days first; none when the cards cannot fill every
  // day at all.
  static std::optional<std::vector<Triple>> Plan(std::vector<bool> wantHit, Triple available);
  static int ScoreOf(const Triple& t);

 private:
  // Whether anything is still moving: a flying card, a day changing size, the shelf scrolling.
  static bool Busy(Activate& game);
  // The first card on the shelf with `score` whose centre the pointer reaches; none when none shows.
  static Activity* VisibleCard(Activate& game, int score, engine::UiSystem& ui);
  // Whether a card with `score` lies on the shelf at all.
  static bool OnShelf(Activate& game, int score);

  std::optional<std::vector<Triple>> plan_;
  int waitFrames_ = 0;
  int drops_ = 0;
  bool scrollDown_ = true;
};

}  // namespace plateful
