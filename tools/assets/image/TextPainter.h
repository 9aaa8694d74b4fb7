#pragma once
// Renders short lines of text into pictures with SDL_ttf, for labels on the contact sheet.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tools/assets/Diagnostics.h"
#include "tools/assets/image/Image.h"

namespace assets {

class TextPainter {
 public:
  static std::unique_ptr<TextPainter> Open(const std::filesystem::path& fontPath, int pointSize, Diagnostics& diag);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // One line of UTF-8 text, anti-aliased, on a transparent background; cut to `maxWidth` pixels
  // when longer. Nothing for empty text or when SDL_ttf fails.
  std::optional<Image> Render(const std::string& text, Rgba8 colour, int maxWidth) const;
  int LineHeight() const;

 private:
  struct Font;
  explicit TextPainter(std::unique_ptr<Font> font);
  std::unique_ptr<Font> font;
};

}  // namespace assets
