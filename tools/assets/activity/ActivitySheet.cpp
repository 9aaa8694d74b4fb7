/*
 * Lays finished picture files out in a labelled grid and writes the grid as one PNG. The list of
 * drawings decides which names get a cell, but the pixels come from the PNGs under the resource
 * root, so those have to be built before the sheet can show them. Build opens the fonts, sizes the
 * whole sheet from the number of names, then paints cell by cell: cell colour, card background,
 * picture, label. A picture that cannot be read becomes a red tile and adds to a count that
 * decides the result.
 */
#include "tools/assets/activity/ActivitySheet.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tools/assets/activity/ActivityArtBuilder.h"
#include "tools/assets/image/LinearImage.h"
#include "tools/assets/image/PngFile.h"
#include "tools/assets/image/Resampler.h"
#include "tools/assets/image/TextPainter.h"
#include "tools/assets/interface/InterfaceManifest.h"

namespace assets {

namespace {

constexpr Rgba8 kSheetColour{255, 255, 255, 255};
constexpr Rgba8 kCellColour{228, 228, 224, 255};
constexpr Rgba8 kMissingColour{200, 40, 40, 255};
constexpr Rgba8 kTextColour{20, 20, 20, 255};
constexpr Rgba8 kNoteColour{90, 90, 90, 255};
constexpr const char* kBackgroundName = "ActivityBackground";

// Clips the rectangle to the image, so a caller may pass one that hangs over an edge. The right
// and bottom edges are exclusive, and a width or height of zero or less paints nothing.
void FillRect(Image& image, int x, int y, int w, int h, Rgba8 colour) {
  for (int py = std::max(y, 0); py < std::min(y + h, image.Height()); ++py) {
    for (int px = std::max(x, 0); px < std::min(x + w, image.Width()); ++px) image.At(px, py) = colour;
  }
}

// The picture scaled to fit a w × h box, or nothing when it is unreadable.
std::optional<Image> Fitted(const std::filesystem::path& png, int w, int h) {
  std::string error;
  const std::optional<Image> picture = PngFile::Read(png, error);
  if (!picture) return std::nullopt;
  // The smaller ratio wins, so the whole picture fits and keeps its shape: 200 × 100 in a 134 ×
  // 134 box gives scale 0.67 and a result of 134 × 67. Small pictures are enlarged the same way.
  const double scale = std::min(static_cast<double>(w) / picture->Width(), static_cast<double>(h) / picture->Height());
  // Rounds to the nearest pixel, and keeps a very flat or narrow picture at least one pixel thick.
  const int tw = std::max(1, static_cast<int>(picture->Width() * scale + 0.5));
  const int th = std::max(1, static_cast<int>(picture->Height() * scale + 0.5));
  return Resampler(ResampleFilter::CatmullRom).Resample(LinearImage::FromImage(*picture), tw, th).ToImage();
}

}  // namespace

bool ActivitySheet::Build(const ActivitySheetOptions& options, Diagnostics& diag) {
  if (options.tile < 16 || options.columns < 1) {
    diag.Error("activity sheet: tile size and column count are too small");
    return false;
  }
  // The list and both fonts are tried before the check below, so one run can report problems with
  // more than one of them.
  const std::vector<ActivityArtBuilder::Picture> pictures = ActivityArtBuilder::List(options.drawings, diag);
  const std::unique_ptr<TextPainter> text = TextPainter::Open(options.font, 18, diag);
  const std::unique_ptr<TextPainter> title = TextPainter::Open(options.font, 26, diag);
  if (pictures.empty() || !text || !title) return false;

  // One cell per name: the card in each art set side by side (a clock alone).
  std::vector<std::string> names;
  // Names keep the order of their first appearance. The background is left out because it is
  // painted under the other pictures, not shown as one of its own.
  for (const auto& p : pictures) {
    if (p.name != kBackgroundName && std::find(names.begin(), names.end(), p.name) == names.end()) {
      names.push_back(p.name);
    }
  }
  const std::vector<std::string>& sets = InterfaceManifest::ArtSets();
  const int pad = 10, t = options.tile, line = text->LineHeight();
  // A card is 200 × 124 in the game; its picture takes the left 104 of it.
  const int cardW = t * 200 / 124, cardH = t;
  // With the default tile of 160, a card is 160 * 200 / 124 = 258 wide. Two sets would then make a
  // cell 3 * 10 + 2 * 258 = 546 wide.
  const int setCount = static_cast<int>(sets.size());
  const int cellW = (setCount + 1) * pad + setCount * cardW, cellH = 2 * pad + cardH + 4 + line;
  const int headerH = 2 * pad + title->LineHeight() + line;
  const int count = static_cast<int>(names.size());
  // Rounds up, so 9 names in 4 columns take (9 + 3) / 4 = 3 rows. An empty list still gets one
  // blank row.
  const int rows = std::max((count + options.columns - 1) / options.columns, 1);
  Image sheet(options.columns * cellW, headerH + rows * cellH, kSheetColour);
  if (auto heading =
          title->Render("Plateful activity pictures: " + std::to_string(count), kTextColour, sheet.Width())) {
    sheet.BlendOver(*heading, pad, pad);
  }
  if (auto legend = text->Render("left: art set A   right: art set B (each on its card background)   red: missing",
                                 kNoteColour, sheet.Width())) {
    sheet.BlendOver(*legend, pad, pad + title->LineHeight());
  }

  int missing = 0;
  for (int i = 0; i < count; ++i) {
    const std::string& name = names[static_cast<std::size_t>(i)];
    // True only when the name starts with the prefix; a match further in does not count.
    const bool clock = name.rfind(ActivityArtBuilder::kClockPrefix, 0) == 0;
    const int cx = (i % options.columns) * cellW, cy = headerH + (i / options.columns) * cellH;
    FillRect(sheet, cx + 2, cy + 2, cellW - 4, cellH - 4, kCellColour);
    for (int s = 0; s < (clock ? 1 : setCount); ++s) {
      const std::string set = clock ? "" : sets[static_cast<std::size_t>(s)];
      const int tx = cx + pad + s * (cardW + pad), ty = cy + pad;
      if (!clock) {
        // A background that cannot be read is skipped without being counted, and the picture then
        // lies directly on the cell colour.
        if (auto card =
                Fitted(ActivityArtBuilder::PngPath(options.resources, {kBackgroundName, set, {}}), cardW, cardH)) {
          sheet.BlendOver(*card, tx, ty);
        }
      }
      // Multiplying before dividing keeps the integer result close: 160 * 104 / 124 = 134. A clock
      // has no card around it and gets the full height.
      const int side = clock ? cardH : cardH * 104 / 124;
      const std::optional<Image> picture =
          Fitted(ActivityArtBuilder::PngPath(options.resources, {name, set, {}}), side, side);
      if (!picture) {
        // Covers the card that was just painted, so a missing picture cannot pass for an empty
        // card. The count is of pictures, so one name can add one for each art set.
        FillRect(sheet, tx, ty, clock ? side : cardW, cardH, kMissingColour);
        ++missing;
        continue;
      }
      // The left margin scales with the card, 160 * 10 / 124 = 12, and a flat picture is centred
      // vertically: one 67 high starts (160 - 67) / 2 = 46 down.
      sheet.BlendOver(*picture, tx + (clock ? 0 : cardH * 10 / 124), ty + (cardH - picture->Height()) / 2);
    }
    if (auto label = text->Render(name, kTextColour, cellW - 2 * pad))
      sheet.BlendOver(*label, cx + pad, cy + pad + cardH + 4);
  }

  std::string error;
  if (!PngFile::Write(options.out, sheet, error)) {
    diag.Error(error);
    return false;
  }
  diag.Note("activity sheet of " + std::to_string(count) + " pictures written to " + options.out.string());
  if (missing) diag.Warning("activity sheet: " + std::to_string(missing) + " pictures are missing (red tiles)");
  // The PNG is on disk by now. With red tiles the caller still gets false, so the command ends
  // with exit code 1 although the sheet can be opened.
  return missing == 0;
}

}  // namespace assets
