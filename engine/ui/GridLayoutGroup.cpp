/*
 * Places children row by row in cells of one fixed size. Measuring and placing both get their
 * column count from ColumnCount and derive the rows from it, so the preferred height matches the
 * placed block when both see the same width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GridLayoutGroup::HashSettings(size_t& hash) const {
  Mix(hash, cellSize.x);
  Mix(hash, cellSize.y);
  Mix(hash, spacing.x);
  Mix(hash, spacing.y);
  Mix(hash, static_cast<float>(constraint));
  Mix(hash, static_cast<float>(constraintCount));
}

int GridLayoutGroup::ColumnCount(int childCount, float innerWidth) const {
  const int count = std::max(constraintCount, 1);
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      return count;
    case GridConstraint::FixedRowCount:
      // Rounds up so the children fit in the given rows: 7 children in 3 rows need 3 columns.
      return std::max(1, (childCount + count - 1) / count);
    case GridConstraint::Flexible:
    default: {
      const float step = cellSize.x + spacing.x;
      if (step <= 0) return std::max(childCount, 1);
      // The last column has no gap after it, so one gap is added to the width first: 320 wide with
      // cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. The small addition keeps float
      // error from losing a column that fits exactly.
      return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / step + 0.001f)));
    }
  }
}

Vector2 GridLayoutGroup::PreferredLayoutSize(float availableWidth) {
  const int n = static_cast<int>(LayoutChildren().size());
  const float width = availableWidth > 0 ? availableWidth : transform().rect().width;
  const int columns = ColumnCount(n, width - padding.left - padding.right);
  const int usedColumns = std::min(columns, std::max(n, 1));
  const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
  auto extent = [](int cells, float cell, float gap) {
    return cells <= 0 ? 0.0f : static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap;
  };
  // A flexible grid has no width of its own to report, since its columns follow from the width it
  // is given.
  const float preferredWidth = constraint == GridConstraint::Flexible
                                   ? -1
                                   : padding.left + padding.right + extent(usedColumns, cellSize.x, spacing.x);
  return {preferredWidth, padding.top + padding.bottom + extent(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::SetLayout() {
  const auto children = LayoutChildren();
  if (children.empty()) return;
  const int n = static_cast<int>(children.size());
  const Rect r = transform().rect();
  const Vector2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
  const int columns = ColumnCount(n, inner.x);
  const int usedColumns = std::min(columns, n);
  const int rows = (n + columns - 1) / columns;
  const float blockWidth =
      static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x;
  const float blockHeight = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
  // The alignment factor shares out the space left over, which is negative when the block is
  // larger than the inner area.
  const float startX = padding.left + (inner.x - blockWidth) * AlignX();
  const float startY = padding.top + (inner.y - blockHeight) * AlignY();
  for (int i = 0; i < n; ++i) {
    // With 3 columns, child 4 goes to column 1 of row 1, counting from 0.
    const int column = i % columns, row = i / columns;
    PlaceChild(children[static_cast<size_t>(i)], startX + static_cast<float>(column) * (cellSize.x + spacing.x),
               startY + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

}  // namespace engine
