/*
 * Turns the stored anchors, pivot, offsets, angle and scale into local and world values. Nothing
 * is cached: each world value is worked out on request by recursing up the parents, so a change to
 * an ancestor shows in the next read. The position setters run the same sums backwards and store
 * only an anchored position and a local z. In the plane, points go through matrices, while z has
 * its own chain of offsets and scales.
 */
#include "engine/core/RectTransform.h"

#include <string>

#include "engine/core/ErrorLog.h"
#include "engine/core/GameObject.h"

namespace engine {

// Null for a root or a missing owner, which ends the recursion up the chain.
const RectTransform* RectTransform::parentTransform() const {
  const GameObject* parent = owner_ ? owner_->parent() : nullptr;
  return parent ? &parent->transform() : nullptr;
}

Rect RectTransform::rect() const {
  const RectTransform* parent = parentTransform();
  const Rect parentRect = parent ? parent->rect() : Rect();
  const Vector2 size{parentRect.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                     parentRect.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The parent's rectangle is measured from its own pivot, so its corner must be added. If it starts
// at -100 and is 200 wide, anchors 0.25 and 0.75 lie at -50 and 50, and a pivot of 0 picks -50.
Vector2 RectTransform::anchorReference() const {
  const RectTransform* parent = parentTransform();
  if (!parent) return {};
  const Rect r = parent->rect();
  const Vector2 low{r.x + r.width * anchorMin_.x, r.y + r.height * anchorMin_.y};
  const Vector2 high{r.x + r.width * anchorMax_.x, r.y + r.height * anchorMax_.y};
  return {low.x + (high.x - low.x) * pivot_.x, low.y + (high.y - low.y) * pivot_.y};
}

Vector3 RectTransform::localPosition() const {
  const Vector2 xy = anchorReference() + anchoredPosition_;
  return {xy.x, xy.y, localZ_};
}

// Uses the anchors, pivot and parent rectangle as they are now; changing them later moves the
// object.
void RectTransform::SetLocalPosition(Vector3 position) {
  anchoredPosition_ = position.xy() - anchorReference();
  localZ_ = position.z;
}

Affine2D RectTransform::localToWorldMatrix() const {
  const Affine2D local = Affine2D::TRS(localPosition().xy(), localRotation_, {localScale_.x, localScale_.y});
  const RectTransform* parent = parentTransform();
  return parent ? parent->localToWorldMatrix() * local : local;
}

// A local z of 3 under a parent at world z 10 with z scale 2 gives 10 + 2 * 3 = 16.
float RectTransform::worldZ() const {
  const RectTransform* parent = parentTransform();
  return parent ? parent->worldZ() + parent->lossyScale().z * localZ_ : localZ_;
}

Vector3 RectTransform::position() const {
  const Affine2D m = localToWorldMatrix();
  return {m.tx, m.ty, worldZ()};
}

void RectTransform::SetPosition(Vector3 position) {
  const RectTransform* parent = parentTransform();
  if (!parent) {
    SetLocalPosition(position);
    return;
  }
  Affine2D inverse;
  if (!parent->localToWorldMatrix().Invert(inverse)) {
    detail::LogError("RectTransform::SetPosition: the parent of " + owner_->name() +
                     " has a zero scale; position left unchanged");
    return;
  }
  const Vector2 xy = inverse.Apply(position.xy());
  const float parentScaleZ = parent->lossyScale().z;
  // Undoes worldZ(). A parent flat in z does not block the move in x and y; the local z just
  // stays.
  const float z = parentScaleZ != 0 ? (position.z - parent->worldZ()) / parentScaleZ : localZ_;
  SetLocalPosition({xy.x, xy.y, z});
}

float RectTransform::rotation() const {
  const RectTransform* parent = parentTransform();
  return parent ? parent->rotation() + localRotation_ : localRotation_;
}

// Under a parent turned by 30, asking for 90 stores 60.
void RectTransform::SetRotation(float degrees) {
  const RectTransform* parent = parentTransform();
  localRotation_ = parent ? degrees - parent->rotation() : degrees;
}

Vector3 RectTransform::lossyScale() const {
  const RectTransform* parent = parentTransform();
  return parent ? Vector3::Scale(parent->lossyScale(), localScale_) : localScale_;
}

void RectTransform::SetLossyScale(Vector3 scale, Vector3 parentScale) {
  // An axis the parent collapses cannot be recovered; it keeps its local value.
  if (parentScale.x != 0) localScale_.x = scale.x / parentScale.x;
  if (parentScale.y != 0) localScale_.y = scale.y / parentScale.y;
  if (parentScale.z != 0) localScale_.z = scale.z / parentScale.z;
}

Vector3 RectTransform::TransformPoint(Vector3 localPoint) const {
  const Vector2 xy = localToWorldMatrix().Apply(localPoint.xy());
  return {xy.x, xy.y, worldZ() + lossyScale().z * localPoint.z};
}

Vector3 RectTransform::InverseTransformPoint(Vector3 worldPoint) const {
  Affine2D inverse;
  if (!localToWorldMatrix().Invert(inverse)) {
    detail::LogError("RectTransform::InverseTransformPoint: " + owner_->name() + " has a zero scale");
    return worldPoint;
  }
  const Vector2 xy = inverse.Apply(worldPoint.xy());
  const float scaleZ = lossyScale().z;
  const float z = scaleZ != 0 ? (worldPoint.z - worldZ()) / scaleZ : 0;
  return {xy.x, xy.y, z};
}

// Leaves owner_ alone, so the parent chain stays this object's own and world values can differ
// from the source's.
void RectTransform::CopyValuesFrom(const RectTransform& other) {
  anchoredPosition_ = other.anchoredPosition_;
  localZ_ = other.localZ_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  anchorMin_ = other.anchorMin_;
  anchorMax_ = other.anchorMax_;
  pivot_ = other.pivot_;
  sizeDelta_ = other.sizeDelta_;
}

}  // namespace engine
