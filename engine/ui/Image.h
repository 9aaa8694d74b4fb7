#pragma once
// Image: draws a sprite tinted by its colour — whole (Simple), or nine-sliced (Sliced: the
// sprite's borders keep their size, edges and centre stretch) — or, without a sprite, a filled
// rectangle of its colour, with rounded corners when cornerRadius is set. preserveAspect fits the
// sprite inside the rectangle without distorting it.
//
// Hits: anywhere in the rectangle, unless alphaHitTestMinimumThreshold is above 0, in which case
// only where the sprite's alpha reaches it.

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced };

class Image : public Graphic {
  PLATEFUL_COMPONENT(Image, Graphic)

  Sprite sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  // Layout units per sprite pixel of a sliced sprite's borders.
  float pixelsPerUnitMultiplier = 1;
  // Layout units; only for an image without a sprite.
  float cornerRadius = 0;
  // 0..1: the sprite alpha a point needs to take a hit; 0 keeps the whole rectangle.
  float alphaHitTestMinimumThreshold = 0;

  // The part of the object's rectangle (own space) the image covers.
  Rect DrawRect() const;

  void Draw(UiDrawContext& ctx) override;
  bool AcceptsHit(Vector2 worldPoint, Vector2 screenPoint) const override;

  // A 1 × 1 white texture, for fills that must turn with their object.
  static const Texture& WhiteTexture();
};

}  // namespace engine
