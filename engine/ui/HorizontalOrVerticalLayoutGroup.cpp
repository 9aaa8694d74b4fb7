/*
 * Places children one after another along the main axis (x for 0, y for 1) and aligns each on the
 * other axis; the subclass picks the axis through mainAxis(). Measuring and placing are separate:
 * PreferredLayoutSize only adds up what the children want, while SetLayout takes the rectangle the
 * group already has and places them in it. Both ask LayoutRebuilder::PreferredSize about each
 * child and use ScaleOf to turn a size into the room it takes up, so a change to the sizing rules
 * in one usually belongs in the other.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

void HorizontalOrVerticalLayoutGroup::HashSettings(size_t& hash) const {
  Mix(hash, spacing);
  Mix(hash, static_cast<float>(mainAxis()));
  // The six flags go into bits 0 to 5 of one number, so flipping any of them changes the value
  // mixed in; at most 63, it is exact as a float.
  Mix(hash, static_cast<float>(childControlWidth | childControlHeight << 1 | childForceExpandWidth << 2 |
                               childForceExpandHeight << 3 | childScaleWidth << 4 | childScaleHeight << 5));
}

// A negative (mirrored) scale also counts as 1, so both factors are above zero and SetLayout may
// divide by them.
Vector2 HorizontalOrVerticalLayoutGroup::ScaleOf(const GameObject* child) const {
  const Vector3 s = child->transform().localScale();
  // A child squashed to nothing on an axis keeps its size there, so it never divides by zero.
  return {childScaleWidth && s.x > 0 ? s.x : 1, childScaleHeight && s.y > 0 ? s.y : 1};
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredLayoutSize(float availableWidth) {
  const int main = mainAxis();
  const auto children = LayoutChildren();
  const float innerWidth = availableWidth > 0 ? availableWidth - padding.left - padding.right : 0;
  float along = 0, across = 0;
  for (GameObject* child : children) {
    // Only a column limits its children's width, so that wrapping content can answer with its
    // height at that width; in a row the 0 means no limit.
    const Vector2 size = LayoutRebuilder::PreferredSize(child, main == 1 ? innerWidth : 0);
    const Vector2 current = child->transform().rect().size();
    const Vector2 scale = ScaleOf(child);
    const float w = (childControlWidth ? size.x : current.x) * scale.x;
    const float h = (childControlHeight ? size.y : current.y) * scale.y;
    along += main == 0 ? w : h;
    across = std::max(across, main == 0 ? h : w);
  }
  // There is one gap fewer than there are children. The empty check matters because size() is
  // unsigned and 0 - 1 would wrap to a huge number.
  if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
  const float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
  return main == 0 ? Vector2{along + padX, across + padY} : Vector2{across + padX, along + padY};
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  const int main = mainAxis(), cross = 1 - main;
  const auto children = LayoutChildren();
  if (children.empty()) return;
  const Rect r = transform().rect();
  const Vector2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

  std::vector<Vector2> sizes, scales;
  sizes.reserve(children.size());
  scales.reserve(children.size());
  float total = 0;
  for (GameObject* child : children) {
    const Vector2 current = child->transform().rect().size();
    const Vector2 preferred = LayoutRebuilder::PreferredSize(child, main == 1 ? inner.x : 0);
    Vector2 size{control[0] ? preferred.x : current.x, control[1] ? preferred.y : current.y};
    // The stretch across the row comes before the totals and footprints are worked out, as those
    // read the stored size.
    if (control[cross] && expand[cross]) (cross == 0 ? size.x : size.y) = Axis(inner, cross);
    sizes.push_back(size);
    scales.push_back(ScaleOf(child));
    total += Axis(Mul(size, scales.back()), main);
  }
  total += spacing * static_cast<float>(children.size() - 1);
  // Spare room along the row: each child's slot grows by an equal share when expanding; a
  // controlled child grows with its slot.
  float share = 0;
  // With 260 inside, three children of 60 and spacing 10, total is 200 and share is 20: the slots
  // become 80 wide and start at 0, 90 and 180. A row that is already too long gets no share, so
  // children are never shrunk to fit.
  if (expand[main] && total < Axis(inner, main)) {
    share = (Axis(inner, main) - total) / static_cast<float>(children.size());
    total = Axis(inner, main);
  }
  const float alignMain = main == 0 ? AlignX() : AlignY();
  const float alignCross = cross == 0 ? AlignX() : AlignY();
  // When the row is longer than the room, this is negative for centred or end alignment, so the
  // overflow spills over both sides or over the start.
  float pos = (Axis(inner, main) - total) * alignMain;
  for (size_t i = 0; i < children.size(); ++i) {
    Vector2 size = sizes[i];
    const Vector2 scale = scales[i];
    float slot = Axis(Mul(size, scale), main) + share;
    // The slot is measured in scaled units, so dividing by the scale gives the size whose
    // footprint fills it: a slot of 80 at scale 0.5 needs a size of 160.
    if (control[main]) (main == 0 ? size.x : size.y) = slot / Axis(scale, main);
    const Vector2 footprint = Mul(size, scale);
    // Non-zero only for a child that keeps its own size in a slot that grew; it then sits in its
    // slot by the same alignment as the row.
    const float inSlot = (slot - Axis(footprint, main)) * alignMain;
    const float across = (Axis(inner, cross) - Axis(footprint, cross)) * alignCross;
    const float x = padding.left + (main == 0 ? pos + inSlot : across);
    const float y = padding.top + (main == 0 ? across : pos + inSlot);
    PlaceChild(children[i], x, y, size.x, size.y, scale);
    pos += slot + spacing;
  }
}

}  // namespace engine
