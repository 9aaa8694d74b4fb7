#pragma once
// Children in a grid of equal cells, filled row by row from the top-left: cellSize each, spacing
// between them. The number of columns is fixed (FixedColumnCount), follows from a fixed number of
// rows (FixedRowCount), or is as many as fit the width (Flexible). The block of cells sits where
// childAlignment says.

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
  PLATEFUL_COMPONENT(GridLayoutGroup, LayoutGroup)

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void SetLayout() override;
  Vector2 PreferredLayoutSize(float availableWidth) override;
  // Columns for `childCount` children in a group `innerWidth` wide (inside the padding).
  int ColumnCount(int childCount, float innerWidth) const;

 protected:
  void HashSettings(size_t& hash) const override;
};

}  // namespace engine
