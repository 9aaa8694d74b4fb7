#pragma once
// RectTransform: where an object sits, relative to its parent, as a UI rectangle and as a 2D
// transform.
//
// The stored values are the rectangle's: anchors (fractions of the parent's rectangle), pivot
// (fraction of the own rectangle), size delta and anchored position (the pivot's offset from the
// anchor reference point, which is the point between the anchor corners chosen by the pivot).
// Local position follows from them and the parent's rectangle, so children keep their anchoring
// when the parent's size changes. An object without a parent has an empty parent rectangle at
// the origin: its local position is its anchored position and its size its size delta.
//
// Rotation is a z angle in degrees, counter-clockwise with y up. World values combine the chain
// of parents: world rotation adds up the angles and the lossy scale multiplies the scales (both
// exact unless a rotated parent is scaled unevenly).

#include "engine/core/Affine2D.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class RectTransform {
 public:
  explicit RectTransform(GameObject* owner) : owner_(owner) {}
  RectTransform(const RectTransform&) = delete;
  RectTransform& operator=(const RectTransform&) = delete;

  // Local values, relative to the parent.
  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 position);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor) { anchorMin_ = anchor; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor) { anchorMax_ = anchor; }
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot) { pivot_ = pivot; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 sizeDelta) { sizeDelta_ = sizeDelta; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }

  // The rectangle in the object's own space, around its pivot (the local origin).
  Rect rect() const;

  // World values.
  Vector3 position() const;
  // Moves the object so that its world position is `position`; under a parent that collapses
  // the plane (a zero scale) that is impossible, and the call logs an error and does nothing.
  void SetPosition(Vector3 position);
  float rotation() const;
  void SetRotation(float degrees);
  Vector3 lossyScale() const;

  // Maps the object's own space to world space (x and y; z is carried separately).
  Affine2D localToWorldMatrix() const;
  Vector3 TransformPoint(Vector3 localPoint) const;
  // The inverse of TransformPoint; logs an error and returns the point unchanged when the
  // transform collapses the plane.
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;

  // Copies every stored value of `other` (used by cloning).
  void CopyValuesFrom(const RectTransform& other);

 private:
  friend class GameObject;

  const RectTransform* parentTransform() const;
  Vector2 anchorReference() const;
  float worldZ() const;
  // Keeps the world scale when moving under a parent with `parentScale`.
  void SetLossyScale(Vector3 scale, Vector3 parentScale);

  GameObject* owner_;
  Vector2 anchoredPosition_;
  float localZ_ = 0;
  float localRotation_ = 0;
  Vector3 localScale_ = Vector3::One();
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_;
};

}  // namespace engine
