#pragma once
// Renders colour emoji from a colour font (the first art set's pictures) at any size. The font's
// bitmap strike is small (about 136 × 128), so the glyph is scaled up in linear light with
// premultiplied alpha and centred in a square.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tools/assets/Diagnostics.h"
#include "tools/assets/emoji/EmojiSequence.h"
#include "tools/assets/image/Image.h"
#include "tools/assets/image/LinearImage.h"

namespace assets {

class EmojiRenderer {
 public:
  // Nothing (and an error in `diag`) when the font cannot be opened or has no colour glyphs.
  static std::unique_ptr<EmojiRenderer> Open(const std::filesystem::path& fontPath, Diagnostics& diag);
  ~EmojiRenderer();
  EmojiRenderer(const EmojiRenderer&) = delete;
  EmojiRenderer& operator=(const EmojiRenderer&) = delete;

  // The glyph of `seq` at the font's own size: premultiplied linear. Sequences (ZWJ, FE0F) are
  // shaped so that they become the font's single combined glyph. Nothing, with a warning, when
  // the font has no glyph for it.
  std::optional<LinearImage> RenderStrike(const EmojiSequence& seq, Diagnostics& diag);

  // RenderStrike scaled to fit a size × size square.
  std::optional<Image> Render(const EmojiSequence& seq, int size, Diagnostics& diag);

  // True when sequences are shaped; without a shaper only their first codepoint is drawn.
  static bool CanShapeSequences();

 private:
  struct Font;
  explicit EmojiRenderer(std::unique_ptr<Font> font);

  std::optional<unsigned> GlyphFor(const EmojiSequence& seq, Diagnostics& diag);
  std::optional<LinearImage> LoadGlyph(unsigned glyphIndex, Diagnostics& diag);

  std::unique_ptr<Font> font;
};

}  // namespace assets
