#pragma once
// One typeface at one pixel size, with its glyphs rasterised on first use and kept. Code points
// the face lacks come from the colour emoji font, scaled so an emoji's em matches the text's.
// Fonts belong to a FontCache and live as long as it.

#include <memory>
#include <unordered_map>

#include "engine/text/Glyph.h"

struct FT_FaceRec_;
struct FT_SizeRec_;

namespace engine {

enum class FontStyle { Regular, Bold };

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int pixelSize() const { return pixelSize_; }
  // Distances from the baseline, in pixels, both positive.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineHeight() const { return ascent_ + descent_; }

  // The glyph for a code point; never null. Zero-width marks (joiners, variation selectors)
  // give an empty glyph with no advance.
  const Glyph& GetGlyph(char32_t codepoint);
  // True when the text face or the emoji face has the code point.
  bool HasGlyph(char32_t codepoint) const;

 private:
  friend class FontCache;
  Font(FT_FaceRec_* face, bool syntheticBold, FT_FaceRec_* emoji, int pixelSize);
  Glyph RenderOutline(unsigned index, bool missing);
  Glyph RenderEmoji(unsigned index);

  FT_FaceRec_* face_ = nullptr;
  FT_SizeRec_* size_ = nullptr;
  bool syntheticBold_ = false;
  FT_FaceRec_* emoji_ = nullptr;
  int pixelSize_ = 0;
  float ascent_ = 0, descent_ = 0;
  std::unordered_map<char32_t, std::unique_ptr<Glyph>> glyphs_;
};

}  // namespace engine
