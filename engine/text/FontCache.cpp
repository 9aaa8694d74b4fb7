/*
 * Starts FreeType, opens the faces and makes a Font the first time a style and size are asked for.
 * The fonts borrow the faces, so what Get returns is good only while the cache lives, and teardown
 * must go from fonts to faces to library.
 */
#include "engine/text/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/render/MediaLog.h"

namespace engine {

FontCache::FontCache(FontFiles files) {
  if (FT_Init_FreeType(&library_) != 0) {
    // All faces stay null too, so hasText is false and Get returns null.
    library_ = nullptr;
    ReportMediaProblem("text", "cannot start FreeType; no text will be drawn");
    return;
  }
  // The typefaces are not shipped with the game: they come from these Debian packages.
  regular_ = Open(files.regular, "regular", "fonts-sil-andika");
  bold_ = Open(files.bold, "bold", "fonts-sil-andika");
  emoji_ = Open(files.emoji, "emoji", "fonts-noto-color-emoji");
  if (emoji_ && emoji_->num_fixed_sizes > 0) FT_Select_Size(emoji_, 0);
}

FontCache::~FontCache() {
  fonts_.clear();  // their sizes belong to the faces
  for (FT_Face face : {regular_, bold_, emoji_})
    if (face) FT_Done_Face(face);
  if (library_) FT_Done_FreeType(library_);
}

FT_Face FontCache::Open(const std::string& path, const char* role, const char* package) {
  // An empty path gives null without a report, as for emoji in the browser build.
  if (path.empty()) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library_, path.c_str(), 0, &face) != 0) {
    ReportMediaProblem("text", std::string("cannot open the ") + role + " font " + path + " (from the Debian package " +
                                   package + ")");
    return nullptr;
  }
  return face;
}

Font* FontCache::Get(FontStyle style, int pixelSize) {
  if (!hasText()) return nullptr;
  // Clamping before the key is made lets sizes 0 and 1 share one Font.
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  auto key = std::make_pair(style, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  FT_Face face = style == FontStyle::Bold ? (bold_ ? bold_ : regular_) : (regular_ ? regular_ : bold_);
  bool synthetic = style == FontStyle::Bold && !bold_;
  std::unique_ptr<Font> font(new Font(face, synthetic, emoji_, pixelSize));
  return fonts_.emplace(key, std::move(font)).first->second.get();
}

}  // namespace engine
