#pragma once
// LayoutRebuilder: runs the layout of layout groups and content size fitters.
//
// Anything that changes what a layout depends on asks for a rebuild (MarkLayoutForRebuild: text
// that changes, a group switched on or off, the canvas resized); layout groups also notice by
// themselves when their settings or their children (which are active, their sizes and anchors)
// changed since their last rebuild. The UI system rebuilds what is dirty before hit tests and
// before drawing; ForceRebuild does it at once for code that needs the result now.
//
// A rebuild of a subtree runs two rounds of: fitters bottom-up (children before parents, so a
// parent's fitter sees its children's new sizes), then groups top-down (a parent places its
// children before they place theirs). The second round settles fitters whose width a parent group
// has just set (wrapping text).

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class LayoutGroup;

class LayoutRebuilder {
 public:
  // Marks the layout that contains `object` (its topmost ancestor with a layout group or fitter,
  // or the object itself) for the next rebuild.
  static void MarkLayoutForRebuild(GameObject* object);
  // Rebuilds the subtree of `root` now.
  static void ForceRebuild(GameObject* root);
  // Rebuilds every marked layout and every group whose inputs changed; called by the UI system
  // before hit tests and before drawing.
  static void RebuildDirty();
  // True when something waits for a rebuild (after a scan of the live groups).
  static bool HasDirty();

  // The object's preferred size in layout units: on each axis the opinion of its highest-priority
  // layout element, else its rectangle's current size. `availableWidth` limits wrapping text.
  static Vector2 PreferredSize(GameObject* object, float availableWidth);
  // Sets the size of the object's rectangle on one axis (0: x, 1: y), whatever its anchors.
  static void SetSize(GameObject* object, int axis, float size);

 private:
  friend class LayoutGroup;
  static void Register(LayoutGroup* group);
  static void Unregister(LayoutGroup* group);
  static void Rebuild(GameObject* root);
  static void FitPass(GameObject* object);
  static void ArrangePass(GameObject* object);
};

}  // namespace engine
