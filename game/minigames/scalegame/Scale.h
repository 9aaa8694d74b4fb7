#pragma once
// A balance scale: a beam (ScaleBalance) that tilts by the balance, −1 (left down) to 1 (right
// down), and the trays standing on it, which stay level. The tray whose name starts with "Left"
// is the left one. In a replay an "answer" record tilts it to the answer given.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/log/PlaybackEventHandler.h"

namespace plateful {

class ScaleBalance;
class ScaleTray;

class Scale : public engine::Component, public PlaybackEventHandler {
  PLATEFUL_COMPONENT(Scale, engine::Component)

  static constexpr std::string_view leftTrayPrefix = "Left";

  engine::Ref<ScaleBalance> board;
  engine::Ref<ScaleTray> leftTray;
  engine::Ref<ScaleTray> rightTray;
  float balance = 0;
  // The beam's angle at balance ±1, in degrees.
  float maxRot = 15;
  std::vector<engine::Ref<ScaleTray>> seats;

  // Finds the beam and the trays (each tray finds its parts).
  void InitComponents();
  // Clamps `b` to [−1, 1], turns the beam by −b × maxRot degrees (a positive balance lowers the
  // right tray) and sets the trays level again.
  void SetBalance(float b);

  // A slider game's "answer" tilts the beam to the submitted answer; true then.
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;
  // Before a replay: the trays empty and the beam level.
  void PreparePlayback() override;

  void VisitRefs(engine::RefVisitor& v) {
    v(board);
    v(leftTray);
    v(rightTray);
    v(seats);
  }
};

}  // namespace plateful
