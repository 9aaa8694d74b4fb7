#pragma once
// Owns FreeType and the game's typefaces (Andika regular and bold, Noto Color Emoji for code
// points Andika lacks) and hands out one Font per style and pixel size.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/text/Font.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

struct FontFiles {
  std::string regular = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
  std::string bold = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf";
#ifdef __EMSCRIPTEN__
  // The browser build leaves the emoji font out of its download: its pictures are pre-rendered.
  std::string emoji;
#else
  std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
#endif
};

class FontCache {
 public:
  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 1024;

  // A face that cannot be opened is reported once: a missing bold face is made from the regular
  // one, a missing regular face borrows the bold one, a missing emoji face means no emoji.
  explicit FontCache(FontFiles files = {});
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Null only when no text face could be opened. Sizes are clamped to 1..1024 pixels.
  Font* Get(FontStyle style, int pixelSize);
  bool hasText() const { return regular_ || bold_; }
  bool hasEmoji() const { return emoji_ != nullptr; }

 private:
  // Null, reported with the Debian package that brings the font, when `path` cannot be opened.
  FT_FaceRec_* Open(const std::string& path, const char* role, const char* package);

  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* regular_ = nullptr;
  FT_FaceRec_* bold_ = nullptr;
  FT_FaceRec_* emoji_ = nullptr;
  std::map<std::pair<FontStyle, int>, std::unique_ptr<Font>> fonts_;
};

}  // namespace engine
