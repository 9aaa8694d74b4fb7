/*
 * Collects the layouts that need work and redoes them in batches, from the topmost layout object
 * down. MarkLayoutForRebuild only queues a root; RebuildDirty adds the groups whose signature
 * changed and then empties the queue. Each rebuild alternates FitPass, which works from the
 * children up, with ArrangePass, which works from the parents down. The registry is shared by the
 * whole process and holds Refs, so entries are checked for null before use.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {

struct Registry {
  std::vector<Ref<LayoutGroup>> groups;  // live (enabled) groups
  std::vector<Ref<GameObject>> dirty;    // layout roots waiting for a rebuild
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

bool IsLayoutNode(const GameObject* o) {
  for (int i = 0; i < o->componentCount(); ++i) {
    const Component* c = o->GetComponentAt(i);
    if (!c->enabled()) continue;
    if (dynamic_cast<const LayoutGroup*>(c) || dynamic_cast<const ContentSizeFitter*>(c)) return true;
  }
  return false;
}

// Walks all the way up and keeps the highest layout node, even past plain objects in between: for
// a group inside a plain object inside a group, the outer group is the root. With no layout node
// at all, the object itself is returned.
GameObject* LayoutRoot(GameObject* object) {
  GameObject* root = object;
  for (GameObject* o = object; o; o = o->parent()) {
    if (IsLayoutNode(o)) root = o;
  }
  return root;
}

}  // namespace

void LayoutRebuilder::Register(LayoutGroup* group) {
  auto& groups = TheRegistry().groups;
  for (const auto& g : groups) {
    if (g.get() == group) return;
  }
  groups.emplace_back(group);
}

void LayoutRebuilder::Unregister(LayoutGroup* group) {
  auto& groups = TheRegistry().groups;
  // Entries whose group is already gone are swept out in the same pass.
  groups.erase(std::remove_if(groups.begin(), groups.end(),
                              [group](const Ref<LayoutGroup>& g) { return !g.get() || g.get() == group; }),
               groups.end());
}

void LayoutRebuilder::MarkLayoutForRebuild(GameObject* object) {
  if (!object) return;
  GameObject* root = LayoutRoot(object);
  auto& dirty = TheRegistry().dirty;
  for (const auto& d : dirty) {
    // Several marks under one root make a single entry, so it is rebuilt once per round.
    if (d.get() == root) return;
  }
  dirty.emplace_back(root);
}

bool LayoutRebuilder::HasDirty() {
  Registry& r = TheRegistry();
  for (const auto& d : r.dirty) {
    if (d.get()) return true;
  }
  for (const auto& g : r.groups) {
    if (g.get() && g->Signature() != g->lastSignature()) return true;
  }
  return false;
}

void LayoutRebuilder::RebuildDirty() {
  Registry& r = TheRegistry();
  for (const auto& g : r.groups) {
    if (g.get() && g->Signature() != g->lastSignature()) MarkLayoutForRebuild(g->gameObject());
  }
  // Rebuilding may mark more (a fitter resizing a group's child): a few rounds at most.
  for (int round = 0; round < 4 && !r.dirty.empty(); ++round) {
    std::vector<Ref<GameObject>> roots;
    // Taken out before rebuilding, because Rebuild may queue more roots and that would grow the
    // vector being looped over.
    roots.swap(r.dirty);
    for (const auto& root : roots) {
      if (GameObject* o = root.get()) Rebuild(o);
    }
  }
  // Whatever is still queued after four rounds is dropped, so layouts that keep marking each other
  // can't hang the frame.
  r.dirty.clear();
}

// Runs at once from exactly this object, without looking for a higher root or touching the queue.
void LayoutRebuilder::ForceRebuild(GameObject* root) {
  if (root) Rebuild(root);
}

void LayoutRebuilder::Rebuild(GameObject* root) {
  // Arranging can change a child's width and so the height it wants; the second round fits and
  // arranges again with those sizes.
  for (int round = 0; round < 2; ++round) {
    FitPass(root);
    ArrangePass(root);
  }
}

void LayoutRebuilder::FitPass(GameObject* object) {
  if (!object->activeSelf()) return;
  // Children come first, so a parent's fitter measures them at their fitted sizes.
  for (int i = 0; i < object->childCount(); ++i) FitPass(object->GetChild(i));
  for (auto* fitter : object->GetComponents<ContentSizeFitter>()) {
    if (fitter->enabled()) fitter->Fit();
  }
}

void LayoutRebuilder::ArrangePass(GameObject* object) {
  if (!object->activeSelf()) return;
  for (auto* group : object->GetComponents<LayoutGroup>()) {
    if (!group->enabled()) continue;
    group->SetLayout();
    // Must follow SetLayout: placing writes the children's anchors and sizes, which are part of
    // the signature, and an earlier digest would look changed at the next check.
    group->RememberSignature();
  }
  // Children come after, as their own groups arrange within the rectangles just given to them.
  for (int i = 0; i < object->childCount(); ++i) ArrangePass(object->GetChild(i));
}

// Each axis is decided on its own, starting from the current size. If a priority 1 element answers
// 120 × -1 and a priority 0 element 80 × 30, the result is 120 × 30. On equal priority the earlier
// component wins.
Vector2 LayoutRebuilder::PreferredSize(GameObject* object, float availableWidth) {
  Vector2 result = object->transform().rect().size();
  int bestX = -1000000, bestY = -1000000;
  for (int i = 0; i < object->componentCount(); ++i) {
    Component* c = object->GetComponentAt(i);
    auto* element = dynamic_cast<ILayoutElement*>(c);
    if (!element || !c->enabled()) continue;
    const int priority = element->layoutPriority();
    // An element that can't win on either axis is not asked, which saves measuring it.
    if (priority <= bestX && priority <= bestY) continue;
    const Vector2 size = element->PreferredLayoutSize(availableWidth);
    if (size.x >= 0 && priority > bestX) {
      result.x = size.x;
      bestX = priority;
    }
    if (size.y >= 0 && priority > bestY) {
      result.y = size.y;
      bestY = priority;
    }
  }
  return result;
}

void LayoutRebuilder::SetSize(GameObject* object, int axis, float size) {
  RectTransform& t = object->transform();
  const GameObject* parent = object->parent();
  const Rect parentRect = parent ? parent->transform().rect() : Rect();
  Vector2 delta = t.sizeDelta();
  if (axis == 0) {
    // A size is the anchored share of the parent plus sizeDelta, so that share is taken off:
    // anchors 0 to 1 in a parent 400 wide need -100 for a width of 300. With both anchors at one
    // point, the delta is the size itself.
    delta.x = size - parentRect.width * (t.anchorMax().x - t.anchorMin().x);
  } else {
    delta.y = size - parentRect.height * (t.anchorMax().y - t.anchorMin().y);
  }
  t.SetSizeDelta(delta);
}

}  // namespace engine
