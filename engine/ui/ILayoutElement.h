#pragma once
// Implemented by components that know how big their object would like to be: text, layout
// groups, LayoutElement. Layout groups and content size fitters ask it.

#include "engine/core/Math.h"

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  // Called during layout rebuilds: the preferred size in layout units, for a width limit
  // (availableWidth <= 0: none). A negative component means "no opinion on this axis".
  virtual Vector2 PreferredLayoutSize(float availableWidth) = 0;
  // Called alongside: among the elements on one object, the highest priority with an opinion wins.
  virtual int layoutPriority() const { return 0; }
};

}  // namespace engine
