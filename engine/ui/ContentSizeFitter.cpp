#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void ContentSizeFitter::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(gameObject()); }

void ContentSizeFitter::Fit() {
  if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
  GameObject* self = gameObject();
  // Text that keeps its width wraps at it; text that fits its width does not wrap.
  const float available = horizontalFit == FitMode::Unconstrained ? transform().rect().width : 0;
  const Vector2 preferred = LayoutRebuilder::PreferredSize(self, available);
  if (horizontalFit == FitMode::PreferredSize) LayoutRebuilder::SetSize(self, 0, preferred.x);
  if (verticalFit == FitMode::PreferredSize) LayoutRebuilder::SetSize(self, 1, preferred.y);
}

}  // namespace engine
