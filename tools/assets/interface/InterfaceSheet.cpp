/*
 * Lays the pictures out as a grid of labelled cells and writes the grid as one PNG. Build reads
 * the manifest, opens a text painter for each of two sizes, derives the cell measures from the
 * tile size and line heights, then fills the cells from the PNGs that InterfaceArtBuilder::PngPath
 * names, so the art has to be built first. An unreadable picture or a failed label does not stop
 * the sheet; a bad option, manifest, font or output file does.
 */
#include "tools/assets/interface/InterfaceSheet.h"

#include <algorithm>
#include <optional>
#include <string>

#include "tools/assets/image/LinearImage.h"
#include "tools/assets/image/PngFile.h"
#include "tools/assets/image/Resampler.h"
#include "tools/assets/image/TextPainter.h"
#include "tools/assets/interface/InterfaceArtBuilder.h"
#include "tools/assets/interface/InterfaceManifest.h"

namespace assets {

namespace {

constexpr Rgba8 kSheetColour{255, 255, 255, 255};
constexpr Rgba8 kCellColour{228, 228, 224, 255};
constexpr Rgba8 kCheckLight{250, 250, 250, 255};
constexpr Rgba8 kCheckDark{214, 214, 214, 255};
constexpr Rgba8 kMissingColour{200, 40, 40, 255};
constexpr Rgba8 kTextColour{20, 20, 20, 255};
constexpr Rgba8 kNoteColour{90, 90, 90, 255};

// Clips on all four sides, so the part of a rectangle that lies outside the image is left out.
void FillRect(Image& image, int x, int y, int w, int h, Rgba8 colour) {
  for (int py = std::max(y, 0); py < std::min(y + h, image.Height()); ++py) {
    for (int px = std::max(x, 0); px < std::min(x + w, image.Width()); ++px) image.At(px, py) = colour;
  }
}

// Clips only on the right and bottom, so `x` and `y` must not be negative. The parity of column
// plus row picks the shade: pixel (0, 0) is light, (10, 0) dark, (10, 10) light.
void Checkerboard(Image& image, int x, int y, int side) {
  constexpr int kSquare = 10;
  for (int py = 0; py < side; ++py) {
    for (int px = 0; px < side; ++px) {
      const bool light = ((px / kSquare) + (py / kSquare)) % 2 == 0;
      if (x + px < image.Width() && y + py < image.Height())
        image.At(x + px, y + py) = light ? kCheckLight : kCheckDark;
    }
  }
}

// The picture scaled to fit a side × side square (never enlarged), or nothing when unreadable.
std::optional<Image> Thumbnail(const std::filesystem::path& png, int side) {
  std::string error;
  const std::optional<Image> picture = PngFile::Read(png, error);
  if (!picture) return std::nullopt;
  // The tighter side decides: 440 x 110 into a side of 220 gives min(1, 0.5, 2) = 0.5, hence 220 x
  // 55.
  const double scale = std::min(
      1.0, std::min(static_cast<double>(side) / picture->Width(), static_cast<double>(side) / picture->Height()));
  // Each side is kept at 1 or more, since a very thin picture could round to 0 and come out empty:
  // 4096 x 4 at 220 has a scaled height of about 0.2.
  const int w = std::max(1, static_cast<int>(picture->Width() * scale + 0.5));
  const int h = std::max(1, static_cast<int>(picture->Height() * scale + 0.5));
  return Resampler(ResampleFilter::CatmullRom).Resample(LinearImage::FromImage(*picture), w, h).ToImage();
}

}  // namespace

bool InterfaceSheet::Build(const InterfaceSheetOptions& options, Diagnostics& diag) {
  if (options.tile < 16 || options.columns < 1) {
    diag.Error("interface sheet: tile size and column count are too small");
    return false;
  }
  const std::optional<std::vector<InterfaceImage>> images = InterfaceManifest::Read(options.manifest, diag);
  if (!images) return false;
  const std::unique_ptr<TextPainter> text = TextPainter::Open(options.font, 16, diag);
  const std::unique_ptr<TextPainter> title = TextPainter::Open(options.font, 24, diag);
  if (!text || !title) return false;

  const std::vector<std::string>& sets = InterfaceManifest::ArtSets();
  const int pad = 10, t = options.tile, line = text->LineHeight();
  const int setCount = static_cast<int>(sets.size());
  // One pad stands before, between and after the tiles: two sets at tile 220 give 3 * 10 + 440 =
  // 470. The height holds the tile, a gap of 4 and two text lines between two pads.
  const int cellW = (setCount + 1) * pad + setCount * t, cellH = 2 * pad + t + 4 + 2 * line;
  const int headerH = 2 * pad + title->LineHeight() + line;
  const int count = static_cast<int>(images->size());
  // Rounds up: 11 pictures in 5 columns take 3 rows. An empty manifest still gets one row.
  const int rows = std::max((count + options.columns - 1) / options.columns, 1);
  Image sheet(options.columns * cellW, headerH + rows * cellH, kSheetColour);

  if (auto heading =
          title->Render("Plateful interface art: " + std::to_string(count) + " pictures", kTextColour, sheet.Width())) {
    sheet.BlendOver(*heading, pad, pad);
  }
  if (auto legend = text->Render("left: art set A   right: art set B   red tile: picture missing   [9] nine-slice",
                                 kNoteColour, sheet.Width())) {
    sheet.BlendOver(*legend, pad, pad + title->LineHeight());
  }

  int missing = 0;
  for (int i = 0; i < count; ++i) {
    const InterfaceImage& image = (*images)[static_cast<std::size_t>(i)];
    const int cx = (i % options.columns) * cellW, cy = headerH + (i / options.columns) * cellH;
    FillRect(sheet, cx + 2, cy + 2, cellW - 4, cellH - 4, kCellColour);
    for (int s = 0; s < setCount; ++s) {
      const int tx = cx + pad + s * (t + pad), ty = cy + pad;
      // Looks only in the picture's main folder; the `alsoIn` copies are named in the note below
      // but not read.
      const std::optional<Image> thumb = Thumbnail(
          InterfaceArtBuilder::PngPath(options.resources, sets[static_cast<std::size_t>(s)], image.folder, image), t);
      if (!thumb) {
        FillRect(sheet, tx, ty, t, t, kMissingColour);
        // Counts tiles, so a picture absent from both sets adds 2.
        ++missing;
        continue;
      }
      Checkerboard(sheet, tx, ty, t);
      sheet.BlendOver(*thumb, tx + (t - thumb->Width()) / 2, ty + (t - thumb->Height()) / 2);
    }
    if (auto label = text->Render(image.Id(), kTextColour, cellW - 2 * pad)) {
      sheet.BlendOver(*label, cx + pad, cy + pad + t + 4);
    }
    std::string size =
        std::to_string(image.width) + " x " + std::to_string(image.height) + (image.slice ? "  [9]" : "");
    for (const std::string& folder : image.alsoIn) size += "  +" + folder;
    if (auto note = text->Render(size, kNoteColour, cellW - 2 * pad))
      sheet.BlendOver(*note, cx + pad, cy + pad + t + 4 + line);
  }

  std::string error;
  if (!PngFile::Write(options.out, sheet, error)) {
    diag.Error(error);
    return false;
  }
  diag.Note("interface sheet of " + std::to_string(count) + " pictures written to " + options.out.string());
  if (missing) diag.Warning("interface sheet: " + std::to_string(missing) + " pictures are missing (red tiles)");
  return true;
}

}  // namespace assets
