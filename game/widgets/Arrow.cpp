/*
 * Moves one shared arrow about and animates its pulse from the scene's clock. Show places it and
 * restarts the clock, Update derives the scale from the time passed, and Hide switches the object
 * off.
 */
#include "game/widgets/Arrow.h"

#include "engine/core/Scene.h"
#include "game/core/GameServices.h"

namespace plateful {

Arrow* Arrow::instance() {
  GameServices* services = GameServices::current();
  return services ? services->arrow() : nullptr;
}

void Arrow::Show(engine::Vector3 pos, Direction dir, bool hideWhenDone) {
  Arrow* arrow = instance();
  if (!arrow) return;
  engine::RectTransform& t = arrow->transform();
  t.SetPosition(pos);
  t.SetRotation(dir == Direction::Right ? 90.0f : 0.0f);
  t.SetLocalScale(engine::Vector3::One());
  arrow->startTime = arrow->Now();
  arrow->hideWhenDone = hideWhenDone;
  // Set before the object is switched on, so that Start finds it true and leaves the arrow
  // visible.
  arrow->shown_ = true;
  arrow->gameObject()->SetActive(true);
}

void Arrow::Hide() {
  if (Arrow* arrow = instance()) {
    arrow->shown_ = false;
    arrow->gameObject()->SetActive(false);
  }
}

void Arrow::Start() {
  Super::Start();
  // The start step of an arrow that is first switched on by Show comes after that Show.
  if (!shown_) gameObject()->SetActive(false);
}

void Arrow::Update() {
  Super::Update();
  // A duration of 0 or less counts as already over, which also avoids the division.
  const float t = duration > 0 ? (Now() - startTime) / duration : 2.0f;
  if (t <= 1) {
    // Grows to maxScale by half-time, then shrinks to finalScale: with 1.5 and 1, t = 0.25 gives
    // 1.25, 0.5 gives 1.5 and 0.75 gives 1.25.
    const float scale =
        t < 0.5f ? 1 + 2 * t * (maxScale - 1) : finalScale + (1 - 2 * (t - 0.5f)) * (maxScale - finalScale);
    transform().SetLocalScale(engine::Vector3(scale, scale, scale));
  } else if (hideWhenDone) {
    Hide();
  }
}

float Arrow::Now() const { return scene() ? static_cast<float>(scene()->time()) : 0.0f; }

}  // namespace plateful
