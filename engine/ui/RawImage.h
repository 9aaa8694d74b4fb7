#pragma once
// RawImage: a texture (not a sprite) drawn over the object's rectangle; uvRect picks the part of
// it, normalised, from the texture's top-left corner (y down).

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
  PLATEFUL_COMPONENT(RawImage, Graphic)

  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  void Draw(UiDrawContext& ctx) override;
};

}  // namespace engine
