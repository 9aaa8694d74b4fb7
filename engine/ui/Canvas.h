#pragma once
// Canvas: the root of a user-interface tree. A canvas on a root object is a root canvas: each
// frame the UI system sizes it to the window through its CanvasScaler (if any; scale 1
// otherwise) and places it so that world positions below it are layout units with the origin at
// the window's bottom-left corner, y up. Root canvases draw in order of sortingOrder, then of
// the scene's roots; later ones lie on top and take pointer hits first.
//
// A canvas on a nested object with overrideSorting is drawn as a layer of its own, ordered by its
// sortingOrder among the root canvases (e.g. a top bar above every screen); without it a nested
// canvas is an ordinary part of its parent's tree.

#include "engine/core/Component.h"
#include "engine/ui/CanvasSpace.h"

namespace engine {

class Canvas : public Component {
  PLATEFUL_COMPONENT(Canvas, Component)

  int sortingOrder = 0;
  bool overrideSorting = false;

  // On a root object.
  bool isRootCanvas() const;
  // Sizes and places a root canvas for a window of `pixels` (called by the UI system each frame
  // before layout and hit tests). Does nothing on a nested canvas.
  void ApplyScreenSize(Vector2 pixels);
  // Layout units to pixels; the root canvas's for a nested one.
  float scaleFactor() const;
  // The mapping of this canvas's tree to the window, as last applied.
  CanvasSpace space() const;

  // The root canvas above (or on) the object; nullptr when it is not under one.
  static Canvas* RootCanvasOf(const GameObject* object);

 private:
  float scale_ = 1;
  float outputHeight_ = 0;
};

}  // namespace engine
