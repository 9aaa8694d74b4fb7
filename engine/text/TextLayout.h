#pragma once
// Lays rich text out in a box: styles from the markup, words wrapped to the box width, lines
// aligned left/centre/right and the block top/middle/bottom. Coordinates are pixels from the
// box's top-left, y down. Also measures the preferred size and finds the best-fit font size.
//
// The result points at glyphs owned by the FontCache's fonts: it is valid while the cache lives.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/FontCache.h"
#include "engine/text/RichText.h"

namespace engine {

enum class VerticalAlign { Top, Middle, Bottom };

struct TextSettings {
  float fontSize = 32;  // pixels; <size=N%> is relative to it
  Color color = Color::Black();
  bool bold = false;
  TextAlign align = TextAlign::Left;  // lines without an <align> tag
  VerticalAlign verticalAlign = VerticalAlign::Top;
  bool wrap = true;
  bool richText = true;  // false: tags are plain text
  float lineSpacing = 1;
  bool operator==(const TextSettings&) const = default;
};

struct PositionedGlyph {
  const Glyph* glyph = nullptr;
  float x = 0;         // pen position
  float baseline = 0;  // y of the baseline
};

// Consecutive glyphs of one font and colour.
struct GlyphRun {
  const Font* font = nullptr;
  Color color;
  std::vector<PositionedGlyph> glyphs;
};

struct TextLine {
  float x = 0, baseline = 0, width = 0, ascent = 0, descent = 0;
};

struct TextLayoutResult {
  std::vector<GlyphRun> runs;
  std::vector<TextLine> lines;
  Vector2 preferredSize;  // the widest line by the height of all lines
  Vector2 boxSize;        // the box it was laid out in (the preferred size where that was 0)
  float fontSize = 0;     // the base size used
  bool fits = true;       // inside the box both ways
};

class TextLayout {
 public:
  // A box side of 0 or less means "as large as the text needs" (no wrapping for the width).
  static TextLayoutResult Layout(FontCache& fonts, std::string_view markup, const TextSettings& settings, Vector2 box);
  static Vector2 PreferredSize(FontCache& fonts, std::string_view markup, const TextSettings& settings,
                               float maxWidth = 0);
  // The largest whole pixel size between minSize and maxSize at which the text fits the box;
  // minSize when even that does not fit.
  static float BestFitSize(FontCache& fonts, std::string_view markup, const TextSettings& settings, Vector2 box,
                           float minSize, float maxSize);
};

}  // namespace engine
