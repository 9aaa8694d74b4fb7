/*
 * Draws one emoji from a colour font through FreeType. Open loads the font and fixes its glyph
 * size once; after that each Render turns the sequence into a glyph index, loads that glyph's
 * bitmap and scales it into a square. With HarfBuzz built in, the whole sequence is shaped;
 * otherwise only its first codepoint is looked up. The FreeType face is shared state, and loading
 * a glyph replaces the one loaded before, so one renderer should not be used from several threads
 * at once.
 */
#include "tools/assets/emoji/EmojiRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#ifdef PLATEFUL_HAVE_HARFBUZZ
#include <hb-ft.h>
#include <hb.h>
#endif

#include <vector>

#include "tools/assets/image/Resampler.h"

namespace assets {

// Owns the FreeType handles. Both start as null, so a font that was only partly opened can be
// destroyed at any point.
struct EmojiRenderer::Font {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::string name;

  ~Font() {
    // The face has to go first, because closing the library also destroys the faces that belong to
    // it.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

EmojiRenderer::EmojiRenderer(std::unique_ptr<Font> font_) : font(std::move(font_)) {}
// Defined here because the header only declares Font, and unique_ptr needs the complete type to
// delete it.
EmojiRenderer::~EmojiRenderer() = default;

// Settled when the program is built, not by the font that is loaded.
bool EmojiRenderer::CanShapeSequences() {
#ifdef PLATEFUL_HAVE_HARFBUZZ
  return true;
#else
  return false;
#endif
}

// Each early return drops the Font object, whose destructor releases whatever was opened so far.
std::unique_ptr<EmojiRenderer> EmojiRenderer::Open(const std::filesystem::path& fontPath, Diagnostics& diag) {
  auto font = std::make_unique<Font>();
  font->name = fontPath.string();
  if (FT_Init_FreeType(&font->library) != 0) {
    diag.Error("FreeType could not start");
    return nullptr;
  }
  if (FT_New_Face(font->library, fontPath.c_str(), 0, &font->face) != 0) {
    diag.Error(font->name + ": cannot open the font");
    return nullptr;
  }
  if (!FT_HAS_COLOR(font->face)) {
    diag.Error(font->name + ": the font has no colour glyphs");
    return nullptr;
  }
  // A bitmap colour font only has fixed strikes: take the largest. Scalable colour fonts are
  // rasterised at a comparable size and scaled like a strike.
  FT_Error err = 0;
  if (font->face->num_fixed_sizes > 0) {
    int best = 0;
    for (int i = 1; i < font->face->num_fixed_sizes; ++i) {
      // Strikes of equal height keep the earlier one.
      if (font->face->available_sizes[i].height > font->face->available_sizes[best].height) best = i;
    }
    err = FT_Select_Size(font->face, best);
  } else {
    // A width of 0 tells FreeType to use the height for both, so this asks for 128 × 128.
    err = FT_Set_Pixel_Sizes(font->face, 0, 128);
  }
  if (err != 0) {
    diag.Error(font->name + ": cannot select a glyph size");
    return nullptr;
  }
  return std::unique_ptr<EmojiRenderer>(new EmojiRenderer(std::move(font)));
}

std::optional<unsigned> EmojiRenderer::GlyphFor(const EmojiSequence& seq, Diagnostics& diag) {
  const std::vector<char32_t>& cps = seq.Codepoints();
  if (cps.empty()) return std::nullopt;
#ifdef PLATEFUL_HAVE_HARFBUZZ
  // Holds its own reference to the face, which hb_font_destroy gives back below.
  hb_font_t* hbFont = hb_ft_font_create_referenced(font->face);
  hb_buffer_t* buffer = hb_buffer_create();
  std::vector<std::uint32_t> text(cps.begin(), cps.end());
  hb_buffer_add_utf32(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
  // Sets script, direction and language from the text, so it must come after the codepoints are
  // added and before shaping.
  hb_buffer_guess_segment_properties(buffer);
  // Joiners and variation selectors that the font does not draw vanish instead of showing up
  // as extra glyphs.
  hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
  hb_shape(hbFont, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  std::vector<unsigned> glyphs;
  bool missing = false;
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, this field holds a glyph index and no longer a codepoint. Index 0 is the
    // font's "missing glyph" entry.
    if (infos[i].codepoint == 0)
      missing = true;
    else
      glyphs.push_back(infos[i].codepoint);
  }
  // The infos array belongs to the buffer, so the indexes have to be copied out before this.
  hb_buffer_destroy(buffer);
  hb_font_destroy(hbFont);
  // One missing part rejects the whole sequence, so no half-matched emoji is drawn.
  if (missing || glyphs.empty()) {
    diag.Warning(font->name + ": no glyph for emoji " + seq.Text());
    return std::nullopt;
  }
  if (glyphs.size() > 1) {
    diag.Warning(font->name + ": emoji " + seq.Text() + " does not combine into one glyph; drawing its first");
  }
  return glyphs.front();
#else
  std::size_t drawn = 0;
  for (char32_t cp : cps) {
    // The presentation selector draws nothing itself: 2764-fe0f counts as 1 and gives no warning,
    // while 1f9d1-200d-1f373 counts as 3 and does.
    if (cp != 0xFE0F) ++drawn;
  }
  if (drawn > 1) {
    diag.Warning("built without a text shaper: emoji " + seq.Text() + " is drawn as its first codepoint");
  }
  const FT_UInt glyph = FT_Get_Char_Index(font->face, cps.front());
  if (glyph == 0) {
    diag.Warning(font->name + ": no glyph for emoji " + seq.Text());
    return std::nullopt;
  }
  return glyph;
#endif
}

std::optional<LinearImage> EmojiRenderer::LoadGlyph(unsigned glyphIndex, Diagnostics& diag) {
  FT_Face face = font->face;
  if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_COLOR) != 0) {
    diag.Warning(font->name + ": cannot load glyph " + std::to_string(glyphIndex));
    return std::nullopt;
  }
  // Glyphs from a strike arrive as bitmaps already; other formats have to be rasterised first.
  if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
    diag.Warning(font->name + ": cannot render glyph " + std::to_string(glyphIndex));
    return std::nullopt;
  }
  const FT_Bitmap& bm = face->glyph->bitmap;
  // Also turns away glyphs that came out as plain grey coverage and empty ones such as a space.
  if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) {
    diag.Warning(font->name + ": glyph " + std::to_string(glyphIndex) + " has no colour picture");
    return std::nullopt;
  }
  // A negative pitch means the rows are stored bottom first; start at the top row either way.
  const int rows = static_cast<int>(bm.rows);
  // With 3 rows and a pitch of -8 the top row starts 16 bytes in. The pitch is handed on with its
  // sign, so adding it leads one row down in both layouts.
  const std::uint8_t* top = bm.pitch >= 0 ? bm.buffer : bm.buffer + static_cast<std::ptrdiff_t>(rows - 1) * -bm.pitch;
  return LinearImage::FromPremultipliedBgra(top, static_cast<int>(bm.width), rows, bm.pitch);
}

std::optional<LinearImage> EmojiRenderer::RenderStrike(const EmojiSequence& seq, Diagnostics& diag) {
  const std::optional<unsigned> glyph = GlyphFor(seq, diag);
  if (!glyph) return std::nullopt;
  return LoadGlyph(*glyph, diag);
}

std::optional<Image> EmojiRenderer::Render(const EmojiSequence& seq, int size, Diagnostics& diag) {
  if (size < 1) {
    diag.Error("picture size must be positive, not " + std::to_string(size));
    return std::nullopt;
  }
  const std::optional<LinearImage> strike = RenderStrike(seq, diag);
  if (!strike) return std::nullopt;
  // The scaling works on linear, premultiplied pixels, and the conversion to an ordinary image
  // comes last.
  return Resampler(ResampleFilter::Lanczos3).FitIntoSquare(*strike, size).ToImage();
}

}  // namespace assets
