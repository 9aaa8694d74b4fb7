/*
 * Turns code points into rasterised glyphs through FreeType, for one typeface at one pixel size.
 * GetGlyph looks in the map first, then takes the outline or the colour emoji path and stores
 * whatever comes back, failures included. Fonts of different sizes share one face, so each holds
 * its own FT_Size and makes it active before loading an outline. Emoji come from a fixed-size
 * strike and go through Resample to match the text's pixel size.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>

#include "engine/render/MediaLog.h"

namespace engine {
namespace {

// Control characters below 0x20 count too, so a tab or newline that reaches GetGlyph gives an
// empty glyph that is not marked missing.
bool IsZeroWidth(char32_t cp) {
  return cp == 0x200B || cp == 0x200C || cp == 0x200D || cp == 0x2060 || cp == 0xFEFF ||
         (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0020 && cp <= 0xE007F) || cp < 0x20;
}

// Resamples premultiplied 4-channel pixels. Shrinking averages each destination pixel's
// footprint (the emoji strike is drawn much smaller than it is); growing interpolates.
std::vector<uint8_t> Resample(const uint8_t* src, int sw, int sh, int pitch, int dw, int dh) {
  std::vector<uint8_t> out(static_cast<size_t>(dw) * dh * 4);
  // Source pixels per destination pixel; dw and dh must be at least 1, which RenderEmoji ensures.
  float fx = static_cast<float>(sw) / static_cast<float>(dw);
  float fy = static_cast<float>(sh) / static_cast<float>(dh);
  auto at = [&](int x, int y, int c) {
    // Clamping repeats the edge pixels, because interpolation reads outside the picture: growing 2
    // pixels to 4 puts x = 0 at -0.25, so ix is -1.
    x = std::clamp(x, 0, sw - 1);
    y = std::clamp(y, 0, sh - 1);
    return static_cast<float>(src[static_cast<ptrdiff_t>(y) * pitch + x * 4 + c]);
  };
  for (int y = 0; y < dh; ++y) {
    for (int x = 0; x < dw; ++x) {
      float acc[4] = {0, 0, 0, 0};
      // Averaging needs both axes to shrink or keep their size; if either grows, the whole picture
      // is interpolated.
      if (fx >= 1 && fy >= 1) {
        float x0 = static_cast<float>(x) * fx, x1 = x0 + fx;
        float y0 = static_cast<float>(y) * fy, y1 = y0 + fy;
        float total = 0;
        // Each source pixel weighs as much as the footprint overlaps it. Shrinking 5 pixels to 2
        // gives fx = 2.5, so x = 1 covers 2.5 to 5: pixel 2 weighs 0.5, pixels 3 and 4 weigh 1
        // each.
        for (int sy = static_cast<int>(y0); sy < static_cast<int>(std::ceil(y1)) && sy < sh; ++sy) {
          float wy = std::min(y1, static_cast<float>(sy + 1)) - std::max(y0, static_cast<float>(sy));
          for (int sx = static_cast<int>(x0); sx < static_cast<int>(std::ceil(x1)) && sx < sw; ++sx) {
            float w = wy * (std::min(x1, static_cast<float>(sx + 1)) - std::max(x0, static_cast<float>(sx)));
            for (int c = 0; c < 4; ++c) acc[c] += w * at(sx, sy, c);
            total += w;
          }
        }
        for (float& a : acc) a = total > 0 ? a / total : 0;
      } else {
        // The half-pixel shifts line up pixel centres rather than corners: growing 2 to 4, x = 1
        // lands at 1.5 * 0.5 - 0.5 = 0.25, a quarter of the way from pixel 0 to pixel 1.
        float sxf = (static_cast<float>(x) + 0.5f) * fx - 0.5f;
        float syf = (static_cast<float>(y) + 0.5f) * fy - 0.5f;
        int ix = static_cast<int>(std::floor(sxf)), iy = static_cast<int>(std::floor(syf));
        float ax = sxf - static_cast<float>(ix), ay = syf - static_cast<float>(iy);
        for (int c = 0; c < 4; ++c) {
          acc[c] = (at(ix, iy, c) * (1 - ax) + at(ix + 1, iy, c) * ax) * (1 - ay) +
                   (at(ix, iy + 1, c) * (1 - ax) + at(ix + 1, iy + 1, c) * ax) * ay;
        }
      }
      uint8_t* o = out.data() + (static_cast<size_t>(y) * dw + x) * 4;
      for (int c = 0; c < 4; ++c) o[c] = static_cast<uint8_t>(std::clamp(acc[c] + 0.5f, 0.0f, 255.0f));
      // Rounding must not leave colour brighter than the alpha allows.
      for (int c = 0; c < 3; ++c) o[c] = std::min(o[c], o[3]);
    }
  }
  return out;
}

}  // namespace

Font::Font(FT_Face face, bool syntheticBold, FT_Face emoji, int pixelSize)
    : face_(face), syntheticBold_(syntheticBold), emoji_(emoji), pixelSize_(pixelSize) {
  // A face has one active size at a time, so setting pixels on a private FT_Size leaves the other
  // fonts of this face alone. If it cannot be created, size_ stays null and RenderOutline gives
  // blank glyphs.
  if (FT_New_Size(face_, &size_) == 0 && FT_Activate_Size(size_) == 0 &&
      FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize_)) == 0) {
    // FreeType's metrics are in 1/64 pixel and its descender is negative below the baseline: 1216
    // and -320 become an ascent of 19 and a descent of 5.
    ascent_ = static_cast<float>(face_->size->metrics.ascender) / 64.0f;
    descent_ = -static_cast<float>(face_->size->metrics.descender) / 64.0f;
  } else {
    ReportMediaProblem("text", "cannot set font size " + std::to_string(pixelSize_));
    // With descent left at 0, lineHeight is still the pixel size, so lines do not collapse onto
    // each other.
    ascent_ = static_cast<float>(pixelSize_);
  }
}

Font::~Font() {
  // The size belongs to the face, so this must run before the face is closed; FontCache destroys
  // its fonts first.
  if (size_) FT_Done_Size(size_);
}

bool Font::HasGlyph(char32_t codepoint) const {
  return FT_Get_Char_Index(face_, codepoint) != 0 || (emoji_ && FT_Get_Char_Index(emoji_, codepoint) != 0);
}

// The reference stays good as more glyphs are added, since each glyph has its own allocation and
// none is removed before the font goes.
const Glyph& Font::GetGlyph(char32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return *it->second;
  Glyph glyph;
  if (!IsZeroWidth(codepoint)) {
    FT_UInt index = FT_Get_Char_Index(face_, codepoint);
    // The emoji face is asked only when the text face gives index 0, so a symbol found in both is
    // drawn as an outline. With neither, outline 0 is the text face's missing-glyph box.
    FT_UInt emojiIndex = (!index && emoji_) ? FT_Get_Char_Index(emoji_, codepoint) : 0;
    glyph = emojiIndex ? RenderEmoji(emojiIndex) : RenderOutline(index, index == 0);
  }
  return *glyphs_.emplace(codepoint, std::make_unique<Glyph>(std::move(glyph))).first->second;
}

Glyph Font::RenderOutline(unsigned index, bool missing) {
  Glyph g;
  g.missing = missing;
  // Another font may have switched the shared face to its own size since the last call.
  if (!size_ || FT_Activate_Size(size_) != 0) return g;
  // Light hinting: vertical only, keeps Andika's shapes and gives crisp baselines and x-heights.
  if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_LIGHT) != 0) return g;
  FT_GlyphSlot slot = face_->glyph;
  // Emboldening has to come before the advance is read, because it widens slot->advance but not
  // linearHoriAdvance.
  if (syntheticBold_) FT_GlyphSlot_Embolden(slot);
  g.advance = static_cast<float>(slot->advance.x) / 64.0f;
  // The unhinted advance is 16.16 fixed point and keeps fractions of a pixel: 688128 / 65536 =
  // 10.5.
  if (!syntheticBold_) g.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return g;
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  g.coverage.resize(static_cast<size_t>(g.width) * g.height);
  for (int y = 0; y < g.height; ++y) {
    // FreeType's rows are pitch bytes apart, which can be more than the width, while coverage is
    // packed, so rows are copied one at a time.
    const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
    std::copy(row, row + g.width, g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.width);
  }
  return g;
}

Glyph Font::RenderEmoji(unsigned index) {
  Glyph g;
  g.color = true;
  // Every pixel size shares this face and its first strike; the scaling to pixelSize_ happens
  // below.
  if (emoji_->num_fixed_sizes > 0) FT_Select_Size(emoji_, 0);
  if (FT_Load_Glyph(emoji_, index, FT_LOAD_COLOR) != 0 || FT_Render_Glyph(emoji_->glyph, FT_RENDER_MODE_NORMAL) != 0) {
    ReportMediaProblem("text", "cannot load emoji glyph " + std::to_string(index));
    g.color = false;
    g.missing = true;
    return g;
  }
  FT_GlyphSlot slot = emoji_->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  float ppem = emoji_->size ? static_cast<float>(emoji_->size->metrics.y_ppem) : 109.0f;
  // A ppem of zero would make the scale infinite. At 24 pixels and 109 ppem the scale is about
  // 0.22, so a bitmap 136 wide becomes 30.
  if (ppem <= 0) ppem = 109.0f;
  float scale = static_cast<float>(pixelSize_) / ppem;
  g.advance = static_cast<float>(slot->advance.x) / 64.0f * scale;
  // Without a colour bitmap the glyph has no picture but still moves the pen by its advance.
  if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) return g;
  int sw = static_cast<int>(bm.width), sh = static_cast<int>(bm.rows);
  g.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(sw) * scale)));
  g.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(sh) * scale)));
  g.left = static_cast<int>(std::lround(static_cast<float>(slot->bitmap_left) * scale));
  g.top = static_cast<int>(std::lround(static_cast<float>(slot->bitmap_top) * scale));
  // FreeType's colour glyphs are premultiplied BGRA: scale them as they are (filtering
  // premultiplied pixels is what keeps edges from darkening), then make them straight.
  std::vector<uint8_t> scaled = Resample(bm.buffer, sw, sh, bm.pitch, g.width, g.height);
  g.image = Texture::FromPremultiplied(g.width, g.height, scaled.data(), g.width * 4, PixelOrder::Bgra);
  return g;
}

}  // namespace engine
