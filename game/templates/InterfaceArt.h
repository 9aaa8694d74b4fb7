#pragma once
// Interface pictures drawn by code: what the templates show where the art set's rasterised
// pictures (Graphics/Interface/..., loaded by TemplateKit::LoadPicture) are not in the resource
// folder, and the palette of each art set. Shapes are white on transparent unless said
// otherwise, so an image's colour tints them.

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/core/GraphicAlternative.h"

namespace plateful {

class InterfaceArt {
 public:
  struct Palette {
    engine::Color background;
    engine::Color backgroundBand;
    engine::Color button;
    engine::Color buttonLocked;
    engine::Color accent;
    engine::Color ink;
    engine::Color inkOnButton;
    engine::Color star;
    engine::Color starEmpty;
  };
  static const Palette& PaletteOf(GraphicAlternative alt);

  // A rounded panel, sliced at the corners.
  static const engine::Sprite& Panel();
  // Five stars in a row, `cnt` of them filled (coloured, not tinted).
  static engine::Sprite StarRow(int cnt, GraphicAlternative alt);
  // Icons.
  static const engine::Sprite& PlayIcon();
  static const engine::Sprite& BookIcon();
  static const engine::Sprite& CloseIcon();
  static const engine::Sprite& GearIcon();
  static const engine::Sprite& LockIcon();
  static const engine::Sprite& ArrowIcon(bool up);
  static const engine::Sprite& ClockIcon();
  // A vertical fade from the colour to transparent (towards the bottom when `down`).
  static const engine::Sprite& Fade(bool down);
  // A soft blob for the background's decoration.
  static const engine::Sprite& Circle();
};

}  // namespace plateful
