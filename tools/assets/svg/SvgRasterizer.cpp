/*
 * Draws an SVG with librsvg onto a cairo surface and converts the pixels into an Image with
 * straight alpha. The Render overloads funnel into the one that takes a width and height, which
 * does the work; the others add a square size or pass the error text to Diagnostics. Aspect loads
 * the document in the same way but only measures it. Each call owns its handles through a local
 * RenderResources, so nothing is kept between calls.
 */
#include "tools/assets/svg/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>
#include <string>

#include "tools/assets/image/PixelMath.h"

namespace assets {

namespace {

// Owns the handles of one render so that every early return releases them.
struct RenderResources {
  RsvgHandle* handle = nullptr;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  GError* error = nullptr;

  // The context goes before the surface it draws on. Each pointer is tested because a return can
  // come before the later ones are set.
  ~RenderResources() {
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
    if (handle) g_object_unref(handle);
    if (error) g_error_free(error);
  }
};

}  // namespace

std::optional<Image> SvgRasterizer::Render(const std::filesystem::path& svgPath, int size, Diagnostics& diag) {
  std::string error;
  // Passing a string as the last argument picks the overload below, not this one again.
  std::optional<Image> image = Render(svgPath, size, error);
  if (!image) diag.Error(error);
  return image;
}

std::optional<Image> SvgRasterizer::Render(const std::filesystem::path& svgPath, int size, std::string& error) {
  return Render(svgPath, size, size, error);
}

std::optional<Image> SvgRasterizer::Render(const std::filesystem::path& svgPath, int width, int height,
                                           std::string& error) {
  const std::string name = svgPath.string();
  if (width < 1 || height < 1) {
    error = "picture size must be positive, not " + std::to_string(width) + " x " + std::to_string(height);
    return std::nullopt;
  }
  RenderResources res;
  res.handle = rsvg_handle_new_from_file(svgPath.c_str(), &res.error);
  if (!res.handle) {
    error = name + ": " + (res.error ? res.error->message : "cannot read the SVG");
    return std::nullopt;
  }
  // A new image surface starts with all bytes zero, so whatever the document leaves unpainted
  // stays transparent.
  res.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  res.cr = cairo_create(res.surface);
  // Cairo reports failure through an object in an error state rather than a null pointer, so both
  // statuses are asked for.
  if (cairo_surface_status(res.surface) != CAIRO_STATUS_SUCCESS || cairo_status(res.cr) != CAIRO_STATUS_SUCCESS) {
    error = name + ": cannot make a drawing surface of " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels";
    return std::nullopt;
  }
  // The viewport is the whole picture; librsvg fits the document into it by its
  // preserveAspectRatio, which by default keeps the aspect ratio and centres.
  const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
  if (!rsvg_handle_render_document(res.handle, res.cr, &viewport, &res.error)) {
    error = name + ": " + (res.error ? res.error->message : "cannot draw the SVG");
    return std::nullopt;
  }
  // Drawing may still be pending until the flush; the pixel memory must not be read before it.
  cairo_surface_flush(res.surface);

  // Cairo's ARGB32 is premultiplied, one native-endian 32-bit word a pixel.
  const unsigned char* data = cairo_image_surface_get_data(res.surface);
  const int stride = cairo_image_surface_get_stride(res.surface);
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t word = 0;
      // Rows are found by the stride, which may be larger than 4 * width, and memcpy reads the
      // word without assuming its alignment or type.
      std::memcpy(&word, data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x, sizeof word);
      // Alpha is in the top byte, then red, green and blue: 0x80402010 gives red 0x40, green 0x20,
      // blue 0x10 and alpha 0x80.
      const Rgba8 premultiplied{static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                                static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 24)};
      image.At(x, y) = Unpremultiply(premultiplied);
    }
  }
  return image;
}

std::optional<double> SvgRasterizer::Aspect(const std::filesystem::path& svgPath, std::string& error) {
  RenderResources res;
  res.handle = rsvg_handle_new_from_file(svgPath.c_str(), &res.error);
  if (!res.handle) {
    error = svgPath.string() + ": " + (res.error ? res.error->message : "cannot read the SVG");
    return std::nullopt;
  }
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength w{}, h{};
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(res.handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
  // The viewBox comes first, and both sides must be positive so that the division is meaningful:
  // 400 x 200 gives 2.0.
  if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) return viewBox.width / viewBox.height;
  double pw = 0, ph = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(res.handle, &pw, &ph) && pw > 0 && ph > 0) return pw / ph;
  error = svgPath.string() + ": has neither a viewBox nor a size in pixels";
  return std::nullopt;
}

}  // namespace assets
