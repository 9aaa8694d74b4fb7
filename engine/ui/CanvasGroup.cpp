/*
 * Combines group settings by walking from the object up to its root, multiplying clamped alphas
 * and and-ing the flags.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {

CanvasGroup::Combined CanvasGroup::Resolve(const GameObject* object) {
  Combined combined;
  for (const GameObject* o = object; o; o = o->parent()) {
    bool stop = false;
    for (int i = 0; i < o->componentCount(); ++i) {
      auto* group = dynamic_cast<const CanvasGroup*>(o->GetComponentAt(i));
      if (!group || !group->enabled()) continue;
      combined.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
      combined.interactable = combined.interactable && group->interactable;
      combined.blocksRaycasts = combined.blocksRaycasts && group->blocksRaycasts;
      // Only noted here, so the remaining groups on the same object still count before the walk
      // ends.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) break;
  }
  return combined;
}

}  // namespace engine
