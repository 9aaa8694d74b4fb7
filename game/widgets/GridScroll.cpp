/*
 * Scrolls a grid by moving its content's local y towards a target that is a number of rows.
 * InitComponents must run first, since it finds the buttons that Start wires and measures the row
 * step and the limit. A press goes through Scroll, which changes only the target and the speed;
 * Update then moves the content and shows or hides the buttons. Replay skips the movement by
 * setting position and target together.
 */
#include "game/widgets/GridScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Debug.h"
#include "engine/io/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/core/Utils.h"
#include "game/log/LogManager.h"

namespace plateful {

namespace {

void Show(engine::Button* button, bool show) {
  if (button && button->gameObject()->activeSelf() != show) button->gameObject()->SetActive(show);
}

}  // namespace

void GridScroll::LogEvent::Describe(engine::FieldVisitor& v) {
  LogEventBase::Describe(v);
  v.Field("targetScrollPos", targetScrollPos);
  v.Field("scrollPos", scrollPos);
  v.Field("src", src);
}

void GridScroll::InitComponents() {
  btnUp = Utils::GetChildComponentByName<engine::Button>(this, "ButtonUp", true);
  btnDn = Utils::GetChildComponentByName<engine::Button>(this, "ButtonDown", true);
  content = gameObject()->FindDescendant("Content", true);
  viewport_ = gameObject()->FindDescendant("Viewport", true);
  speedFactor = 1;
  speed = kDefaultSpeed;
  engine::GameObject* c = content.get();
  engine::GameObject* view = viewport_.get();
  if (!c || !view) {
    engine::Debug::LogError("GridScroll " + gameObject()->name() + " has no Content or Viewport");
    return;
  }
  auto* grid = c->GetComponentInChildren<engine::GridLayoutGroup>(true);
  if (!grid) {
    engine::Debug::LogError("GridScroll " + gameObject()->name() + " has no grid layout in its content");
    return;
  }
  container = grid->gameObject();
  scrollStep = grid->cellSize.y + grid->spacing.y;
  // Measured from the grid's own wish rather than the content's rectangle, which follows the
  // cells only after the next layout pass.
  const float contentHeight = grid->PreferredLayoutSize(container.get()->transform().rect().width).y;
  const float overhang = contentHeight - view->transform().rect().height;
  // Rounded up to whole rows so that the last row can come fully into view: an overhang of 250
  // with a step of 100 gives ceil(2.5) * 100 = 300. Content that fits, or a step of 0, gives 0 and
  // so no scrolling.
  maxPos = overhang > 0 && scrollStep > 0 ? scrollStep * std::ceil(overhang / scrollStep) : 0;
}

float GridScroll::curPos() const {
  const engine::GameObject* c = content.get();
  return c ? c->transform().localPosition().y : 0;
}

void GridScroll::SetCurPos(float pos) {
  if (engine::GameObject* c = content.get()) c->transform().SetLocalPosition({0, pos, 0});
}

LogManager* GridScroll::logManager() {
  if (!_logManager.get()) _logManager = GetComponentInParent<LogManager>(true);
  return _logManager.get();
}

void GridScroll::Scroll(bool up) {
  // A press while the content is still moving doubles the speed, 200 then 400 then 800 units a
  // second; a press at rest returns it to normal. This must come before the target changes, or the
  // content would no longer count as at rest.
  speedFactor = curPos() == targetPos ? 1 : speedFactor * 2;
  // Steps from the target, not from the present position, so quick presses add up to whole rows.
  targetPos = up ? std::max(targetPos - scrollStep, 0.0f) : std::min(targetPos + scrollStep, maxPos);
  if (LogManager* log = logManager()) log->AddEvent(LogEvent(targetPos, curPos(), gameObject()->name()));
}

void GridScroll::SetPosImmediatly(float pos) {
  SetCurPos(pos);
  targetPos = pos;
}

bool GridScroll::HandlePlaybackEvent(const LogEventBase& logEvent) {
  const auto* e = dynamic_cast<const LogEvent*>(&logEvent);
  // The object's name tells several grids in one log apart; a record of another grid is left for
  // its own.
  if (!e || e->src != gameObject()->name() || e->eventName != LogEvent::evtSetTargetPos) return false;
  SetPosImmediatly(e->targetScrollPos);
  return true;
}

void GridScroll::Start() {
  Super::Start();
  Utils::SetButtonClickAction(btnUp.get(), [this] { Scroll(true); });
  Utils::SetButtonClickAction(btnDn.get(), [this] { Scroll(false); });
  targetPos = 0;
}

void GridScroll::Update() {
  Super::Update();
  const float pos = curPos();
  if (pos != targetPos) {
    const engine::Scene* s = scene();
    const float step = (s ? s->deltaTime() : 0) * speed * speedFactor;
    // Stopping exactly on the target matters, because Scroll and the test above compare the two
    // floats for equality.
    SetCurPos(pos < targetPos ? std::min(pos + step, targetPos) : std::max(pos - step, targetPos));
  }
  const float now = curPos();
  Show(btnUp.get(), now > 0);
  Show(btnDn.get(), now < maxPos);
}

}  // namespace plateful
