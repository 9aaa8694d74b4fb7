#pragma once
// LayoutElement: overrides what layout groups and fitters think of its object — a preferred width
// or height (negative: no opinion), or ignoreLayout to keep the object out of its parent's group.

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement {
  PLATEFUL_COMPONENT(LayoutElement, Component)

  bool ignoreLayout = false;
  float preferredWidth = -1;
  float preferredHeight = -1;
  int priority = 1;

  Vector2 PreferredLayoutSize(float availableWidth) override {
    (void)availableWidth;
    return {preferredWidth, preferredHeight};
  }
  int layoutPriority() const override { return priority; }
};

}  // namespace engine
