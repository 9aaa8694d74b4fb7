#pragma once
// Text: a label in the object's rectangle. Rich-text tags (<b>, <size=N%>, <size=N>,
// <color=#rrggbb>, <color=#rrggbbaa>, <align=left|center|right>) style parts of it; anything else
// in angle brackets shows as written. Lines wrap at the rectangle's width (when `wrap`), align
// left/centre/right and sit at the top, middle or bottom. The glyphs are rasterised at the
// window's pixel size, so text stays sharp at every canvas scale.
//
// Sizes are layout units. With bestFit the font size shrinks (between minSize and fontSize) until
// the text fits the rectangle. As a layout element the text prefers the size its content needs;
// a ContentSizeFitter on the object grows the rectangle to it.

#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
  PLATEFUL_COMPONENT(Text, Graphic)

  Text();

  const std::string& text() const { return text_; }
  // Marks the layout for a rebuild when the text changes.
  void SetText(std::string text);

  float fontSize = 32;
  bool bold = false;
  TextAlign alignment = TextAlign::Left;
  VerticalAlign verticalAlignment = VerticalAlign::Top;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1;
  bool bestFit = false;
  float minSize = 10;

  void Draw(UiDrawContext& ctx) override;
  Vector2 PreferredLayoutSize(float availableWidth) override;

  // The settings the text is laid out with at `pixelsPerUnit` pixels per layout unit.
  TextSettings Settings(float pixelsPerUnit) const;

 private:
  std::string text_;
};

}  // namespace engine
