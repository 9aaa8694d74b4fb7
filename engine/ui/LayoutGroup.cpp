/*
 * Gives the concrete groups what they share: which children count, how alignment becomes a
 * fraction, how a child is placed, and how a change is noticed. Enabling registers the group with
 * LayoutRebuilder, which compares Signature with the remembered one to find groups whose inputs
 * changed without a MarkDirty call. A setting that affects layout must therefore be mixed into the
 * signature, or changing it alone goes unnoticed.
 */
#include "engine/ui/LayoutGroup.h"

#include <functional>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// lastSignature_ is not copied and starts at 0, so the copy doesn't pass for already laid out.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), ILayoutElement(other), padding(other.padding), childAlignment(other.childAlignment) {}

void LayoutGroup::OnEnable() {
  LayoutRebuilder::Register(this);
  MarkDirty();
}

void LayoutGroup::OnDisable() {
  LayoutRebuilder::Unregister(this);
  // Marked on the way out too, so that a layout further up is redone without this group.
  MarkDirty();
}

void LayoutGroup::MarkDirty() { LayoutRebuilder::MarkLayoutForRebuild(gameObject()); }

void LayoutGroup::Mix(size_t& hash, float value) {
  // The result depends on the order of the calls, so swapping two children changes the signature.
  hash ^= std::hash<float>{}(value) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

size_t LayoutGroup::Signature() const {
  size_t h = 0;
  Mix(h, padding.left);
  Mix(h, padding.right);
  Mix(h, padding.top);
  Mix(h, padding.bottom);
  Mix(h, static_cast<float>(childAlignment));
  HashSettings(h);
  const RectTransform& own = transform();
  Mix(h, own.sizeDelta().x);
  Mix(h, own.sizeDelta().y);
  Mix(h, own.anchorMin().x);
  Mix(h, own.anchorMax().x);
  Mix(h, own.anchorMin().y);
  Mix(h, own.anchorMax().y);
  for (GameObject* child : LayoutChildren()) {
    const RectTransform& t = child->transform();
    // Identifies the child by its address, cut to 24 bits because a float holds whole numbers of
    // that size exactly.
    Mix(h, static_cast<float>(reinterpret_cast<uintptr_t>(child) & 0xffffff));
    Mix(h, t.sizeDelta().x);
    Mix(h, t.sizeDelta().y);
    Mix(h, t.anchorMin().x);
    Mix(h, t.anchorMin().y);
    Mix(h, t.anchorMax().x);
    Mix(h, t.anchorMax().y);
    Mix(h, t.pivot().x);
    Mix(h, t.pivot().y);
  }
  return h;
}

std::vector<GameObject*> LayoutGroup::LayoutChildren() const {
  std::vector<GameObject*> children;
  const GameObject* self = gameObject();
  if (!self) return children;
  for (int i = 0; i < self->childCount(); ++i) {
    GameObject* child = self->GetChild(i);
    if (!child->activeSelf()) continue;
    const LayoutElement* element = child->GetComponent<LayoutElement>();
    if (element && element->enabled() && element->ignoreLayout) continue;
    children.push_back(child);
  }
  return children;
}

// Relies on TextAnchor being listed row by row, three to a row: MiddleRight is 5, so 5 % 3 gives 1
// across and 5 / 3 gives 0.5 down.
float LayoutGroup::AlignX() const { return static_cast<float>(static_cast<int>(childAlignment) % 3) / 2; }
float LayoutGroup::AlignY() const { return static_cast<float>(static_cast<int>(childAlignment) / 3) / 2; }

void LayoutGroup::PlaceChild(GameObject* child, float x, float yFromTop, float width, float height,
                             Vector2 scale) const {
  RectTransform& t = child->transform();
  t.SetAnchorMin({0, 1});
  t.SetAnchorMax({0, 1});
  t.SetSizeDelta({width, height});
  const Vector2 pivot = t.pivot();
  // The anchored position is that of the pivot, with y up from the top-left corner, hence the
  // minus. At x 10, y 20, a 100 × 50 child with a centred pivot goes to (60, -45); at scale 0.5 it
  // goes to (35, -32.5).
  t.SetAnchoredPosition({x + pivot.x * width * scale.x, -(yFromTop + (1 - pivot.y) * height * scale.y)});
}

}  // namespace engine
