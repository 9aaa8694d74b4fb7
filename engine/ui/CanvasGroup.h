#pragma once
// CanvasGroup: settings for a whole subtree. Alpha multiplies the opacity of everything below it
// and multiplies through nested groups; blocksRaycasts false makes the subtree transparent to
// pointer hits (they go to what lies below); interactable false makes every widget below it
// ignore input and show its disabled tint. A group with ignoreParentGroups starts afresh, not
// combined with the groups above it.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
  PLATEFUL_COMPONENT(CanvasGroup, Component)

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  struct Combined {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // The combined effect of the enabled groups on the object and its ancestors.
  static Combined Resolve(const GameObject* object);
};

}  // namespace engine
