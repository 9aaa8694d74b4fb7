#pragma once
// The shared part of the horizontal and vertical layout groups: children in a row (or column),
// `spacing` apart, inside the padding. A group that controls a child's size on an axis gives it
// its preferred size there (its layout elements' opinion, else its current size); one that
// force-expands shares the spare room out equally along the row, and fills the cross axis. The
// row as a whole, and each child across it, sit where childAlignment says.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  PLATEFUL_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)

  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  // Whether a child takes up its size times its local scale on that axis (else its size alone).
  bool childScaleWidth = false;
  bool childScaleHeight = false;

  void SetLayout() override;
  Vector2 PreferredLayoutSize(float availableWidth) override;

 protected:
  // Asked during layout: 0, the children run along x (horizontal); 1, along y, top to bottom.
  virtual int mainAxis() const { return 0; }
  void HashSettings(size_t& hash) const override;

 private:
  // The factors by which a child's footprint differs from its size (1 where not scaled).
  Vector2 ScaleOf(const GameObject* child) const;
};

}  // namespace engine
