/*
 * Measures the root canvas, sets its CanvasScaler once at the start, and tells the template
 * building step whether the canvas has the reference size.
 */
#include "game/screens/ScreenSizeManager.h"

#include "engine/io/Debug.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/GameServices.h"

namespace plateful {

ScreenSizeManager* ScreenSizeManager::instance() {
  GameServices* services = GameServices::current();
  return services ? services->screenSizeManager() : nullptr;
}

bool ScreenSizeManager::isAtReferenceResolution() {
  const ScreenSizeManager* manager = instance();
  if (!manager) return false;
  const engine::Rect r = manager->transform().rect();
  const float dx = r.width - referenceResolution.x, dy = r.height - referenceResolution.y;
  // The limit is a distance of 0.00001, finer than the step between neighbouring floats near 1920
  // or 1080 (about 0.00012), so in effect both sizes must match exactly.
  return dx * dx + dy * dy < 1e-10f;
}

float ScreenSizeManager::MatchFor(engine::Vector2 size) {
  if (size.y <= 0) return 0;
  // 2340 × 1080 gives 2.17 against 1.78, hence 1; 1440 × 1080 gives 1.33, hence 0. Exactly 16:9
  // also gives 0.
  return size.x / size.y > referenceResolution.x / referenceResolution.y ? 1.0f : 0.0f;
}

void ScreenSizeManager::Adjust() {
  if (!scene()) {
    engine::Debug::LogError("Only adjust when playing");
    return;
  }
  const engine::Rect r = transform().rect();
  // Stored before the scaler is looked up, so the size is known even when there is none.
  screenSize = {r.width, r.height};
  engine::CanvasScaler* scaler = GetComponent<engine::CanvasScaler>();
  if (!scaler) {
    engine::Debug::LogError(name() + " (ScreenSizeManager) has no CanvasScaler to adjust");
    return;
  }
  scaler->referenceResolution = referenceResolution;
  scaler->matchWidthOrHeight = MatchFor(screenSize);
}

void ScreenSizeManager::Start() {
  Super::Start();
  Adjust();
}

}  // namespace plateful
