#pragma once
// LayoutGroup: the base of the components that place their object's children (horizontal,
// vertical, grid). The children it places are the active ones without a LayoutElement that
// ignores layout, in child order. Placed children get top-left anchors; their pivots stay.

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  constexpr bool operator==(const RectOffset&) const = default;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class LayoutGroup : public Component, public ILayoutElement {
  PLATEFUL_COMPONENT(LayoutGroup, Component)

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Called by the layout rebuilder, parents before children: places the children.
  virtual void SetLayout() {}
  // Called by the layout rebuilder and by fitters: the size the children need, padding included.
  Vector2 PreferredLayoutSize(float availableWidth) override {
    (void)availableWidth;
    return {-1, -1};
  }

  // Asks for a rebuild of this group's layout.
  void MarkDirty();
  // A digest of everything the layout depends on: the settings and the children's states.
  size_t Signature() const;
  size_t lastSignature() const { return lastSignature_; }
  void RememberSignature() { lastSignature_ = Signature(); }

  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other);

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // Called by Signature: mixes in the subclass's own settings.
  virtual void HashSettings(size_t& hash) const { (void)hash; }
  std::vector<GameObject*> LayoutChildren() const;
  // Horizontal alignment 0 (left) .. 1 (right); vertical 0 (top) .. 1 (bottom).
  float AlignX() const;
  float AlignY() const;
  // Places `child` with its top-left corner `x`, `yFromTop` layout units from the group's top-left
  // corner, at the size given; a child drawn at `scale` takes up its size times the scale.
  void PlaceChild(GameObject* child, float x, float yFromTop, float width, float height, Vector2 scale = {1, 1}) const;
  static void Mix(size_t& hash, float value);

 private:
  size_t lastSignature_ = 0;
};

}  // namespace engine
