/*
 * Opens a font, draws text with it into an SDL surface and copies the pixels into an Image. Open
 * returns either a painter that holds a loaded font or nothing with an error reported, so Render
 * and LineHeight use the font without checking it. The Font holder ties the start and stop of
 * SDL_ttf to the painter's life.
 */
#include "tools/assets/image/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace assets {

struct TextPainter::Font {
  TTF_Font* font = nullptr;
  bool ttfStarted = false;

  // The font must be closed while SDL_ttf is still running, so TTF_Quit comes last. `ttfStarted`
  // pairs it with a TTF_Init that succeeded, also when opening the font fails.
  ~Font() {
    if (font) TTF_CloseFont(font);
    if (ttfStarted) TTF_Quit();
  }
};

TextPainter::TextPainter(std::unique_ptr<Font> font_) : font(std::move(font_)) {}
TextPainter::~TextPainter() = default;

std::unique_ptr<TextPainter> TextPainter::Open(const std::filesystem::path& fontPath, int pointSize,
                                               Diagnostics& diag) {
  auto font = std::make_unique<Font>();
  if (TTF_Init() != 0) {
    diag.Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    return nullptr;
  }
  font->ttfStarted = true;
  font->font = TTF_OpenFont(fontPath.c_str(), pointSize);
  if (!font->font) {
    diag.Error(fontPath.string() + ": " + TTF_GetError());
    return nullptr;
  }
  return std::unique_ptr<TextPainter>(new TextPainter(std::move(font)));
}

int TextPainter::LineHeight() const { return TTF_FontLineSkip(font->font); }

std::optional<Image> TextPainter::Render(const std::string& text, Rgba8 colour, int maxWidth) const {
  if (text.empty()) return std::nullopt;
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended(font->font, text.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255});
  if (!rendered) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return std::nullopt;
  const int width = std::min(rgba->w, std::max(maxWidth, 1));
  Image image(width, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // A surface row may be padded, so its start comes from `pitch` and not from the width times 4.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::memcpy(&image.At(0, y), row, static_cast<std::size_t>(width) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace assets
