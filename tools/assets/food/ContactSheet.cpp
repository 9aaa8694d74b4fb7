/*
 * Paints all foods of the data file into one labelled PNG, with the pictures of both art sets side
 * by side. The food list decides the cells and the resource folder supplies the pictures, while
 * the drawings folder only affects the mark after a name. Build works out the sheet size first,
 * paints each cell, then adds warnings from FoodPictureCheck and writes the file. Missing pictures
 * are shown and counted but do not make it fail.
 */
#include "tools/assets/food/ContactSheet.h"

#include <optional>
#include <string>
#include <vector>

#include "tools/assets/food/FoodList.h"
#include "tools/assets/food/FoodPictureBuilder.h"
#include "tools/assets/food/FoodPictureCheck.h"
#include "tools/assets/image/LinearImage.h"
#include "tools/assets/image/PngFile.h"
#include "tools/assets/image/Resampler.h"
#include "tools/assets/image/TextPainter.h"

namespace assets {

namespace fs = std::filesystem;

namespace {

constexpr Rgba8 kSheetColour{255, 255, 255, 255};
constexpr Rgba8 kCellColour{232, 232, 228, 255};
constexpr Rgba8 kTileColour{255, 255, 255, 255};
constexpr Rgba8 kTextColour{20, 20, 20, 255};
constexpr Rgba8 kGroupColour{90, 90, 90, 255};
constexpr Rgba8 kMissingColour{190, 30, 30, 255};

// Limits the loops to the image, so parts of a rectangle outside it are ignored rather than
// written out of bounds.
void FillRect(Image& image, int x, int y, int w, int h, Rgba8 colour) {
  for (int py = std::max(y, 0); py < std::min(y + h, image.Height()); ++py) {
    for (int px = std::max(x, 0); px < std::min(x + w, image.Width()); ++px) image.At(px, py) = colour;
  }
}

// Returns nothing for a file that cannot be read and drops the reader's message; the caller shows
// the gap on the sheet instead.
std::optional<Image> Thumbnail(const fs::path& png, int size) {
  std::string error;
  const std::optional<Image> picture = PngFile::Read(png, error);
  if (!picture) return std::nullopt;
  return Resampler(ResampleFilter::Lanczos3).FitIntoSquare(LinearImage::FromImage(*picture), size).ToImage();
}

// Which of the food's pictures are our drawings rather than emoji: " (drawn)", " (A drawn)", ...
std::string DrawnMark(const fs::path& drawings, const FoodEntry& food) {
  // The default picture is looked up in the same drawings folder and passed along for both sets,
  // so A and B are judged by the same rule.
  const fs::path defaultPicture = FoodPictureBuilder::DrawingPath(drawings, FoodPictureBuilder::kDefaultPictureName);
  const bool a =
      FoodPictureBuilder::DrawingFor(drawings, defaultPicture, "AltA", food.name, food.emoji.has_value()).has_value();
  const bool b =
      FoodPictureBuilder::DrawingFor(drawings, defaultPicture, "AltB", food.name, food.emoji.has_value()).has_value();
  // Both sets drawn gives the short mark, one set names its letter, and neither gives an empty
  // string, so the label is then just the food's name.
  return a && b ? " (drawn)" : a ? " (A drawn)" : b ? " (B drawn)" : "";
}

}  // namespace

bool ContactSheet::Build(const ContactSheetOptions& options, Diagnostics& diag) {
  // The column count is a divisor below, so zero has to be stopped here.
  if (options.thumbnail < 8 || options.columns < 1) {
    diag.Error("contact sheet: thumbnail size and column count are too small");
    return false;
  }
  const std::optional<std::vector<FoodEntry>> foods = FoodList::Read(options.data, diag);
  if (!foods) return false;
  const std::unique_ptr<TextPainter> text = TextPainter::Open(options.font, 15, diag);
  const std::unique_ptr<TextPainter> title = TextPainter::Open(options.font, 22, diag);
  if (!text || !title) return false;

  // Loaded once and used for every gap. The sheet can be made without it, so its absence is only a
  // warning.
  const std::optional<Image> fallback =
      Thumbnail(FoodPictureBuilder::DefaultPicturePath(options.resources), options.thumbnail);
  if (!fallback) diag.Warning("contact sheet: no default picture in " + options.resources.string());

  const int pad = 10, t = options.thumbnail, line = text->LineHeight();
  // A cell holds two thumbnails with three gaps: a thumbnail of 100 gives a width of 3 * 10 + 2 *
  // 100 = 230. The height leaves room for two text lines, name and food group.
  const int cellW = 3 * pad + 2 * t, cellH = 2 * pad + t + 4 + 2 * line;
  const int headerH = 2 * pad + title->LineHeight() + line;
  const int count = static_cast<int>(foods->size());
  // Rounds up: 10 foods in 4 columns need (10 + 3) / 4 = 3 rows. The minimum of one row keeps a
  // blank grid under the header when there are no foods.
  const int rows = std::max((count + options.columns - 1) / options.columns, 1);
  Image sheet(options.columns * cellW, headerH + rows * cellH, kSheetColour);

  if (auto heading =
          title->Render("Plateful food pictures: " + std::to_string(count) + " foods", kTextColour, sheet.Width())) {
    sheet.BlendOver(*heading, pad, pad);
  }
  if (auto legend = text->Render(
          "left: art set A (colour emoji font)   right: art set B (SVG set)   red key: a picture is missing",
          kGroupColour, sheet.Width())) {
    sheet.BlendOver(*legend, pad, pad + title->LineHeight());
  }

  int missing = 0;
  for (int i = 0; i < count; ++i) {
    const FoodEntry& food = (*foods)[static_cast<std::size_t>(i)];
    // Cells fill row by row. In 4 columns, food 5 lands in column 5 % 4 = 1 and row 5 / 4 = 1,
    // both counted from zero.
    const int cx = (i % options.columns) * cellW, cy = headerH + (i / options.columns) * cellH;
    FillRect(sheet, cx + 2, cy + 2, cellW - 4, cellH - 4, kCellColour);
    bool complete = true;
    // The order fixes the sides: the first set goes left and the second right, as the legend says.
    const char* sets[] = {"AltA", "AltB"};
    for (int s = 0; s < 2; ++s) {
      const int tx = cx + pad + s * (t + pad), ty = cy + pad;
      // Painted first so that see-through parts of a picture show white and not the cell colour.
      FillRect(sheet, tx, ty, t, t, kTileColour);
      // A food without an emoji has its pictures from its drawing, so it is judged the same way.
      std::optional<Image> thumb = Thumbnail(FoodPictureBuilder::PicturePath(options.resources, sets[s], food.name), t);
      if (!thumb) {
        complete = false;
        // The gap is recorded before the default picture fills it, so a filled tile still turns
        // the name red. If the default picture is absent too, the tile stays white.
        thumb = fallback;
      }
      if (thumb) sheet.BlendOver(*thumb, tx, ty);
    }
    // Counts foods, not pictures: a food that lacks both still adds one.
    if (!complete) ++missing;
    const std::string label = food.name + DrawnMark(options.drawings, food);
    if (auto key = text->Render(label, complete ? kTextColour : kMissingColour, cellW - 2 * pad)) {
      sheet.BlendOver(*key, cx + pad, cy + pad + t + 4);
    }
    if (auto group =
            text->Render(food.foodGroup.empty() ? "(no food group)" : food.foodGroup, kGroupColour, cellW - 2 * pad)) {
      // One text line below the name, in the space the cell height reserves for it.
      sheet.BlendOver(*group, cx + pad, cy + pad + t + 4 + line);
    }
  }

  // The sheet shows what is missing; pictures a child could not tell apart need saying too.
  for (const std::string& problem : FoodPictureCheck::Problems(options.resources, *foods)) {
    diag.Warning("contact sheet: " + problem);
  }

  std::string error;
  if (!PngFile::Write(options.out, sheet, error)) {
    diag.Error(error);
    return false;
  }
  diag.Note("contact sheet of " + std::to_string(count) + " foods written to " + options.out.string() +
            (missing ? " (" + std::to_string(missing) + " with a missing picture)" : ""));
  // True as soon as the file is written, even with gaps; unlike ActivitySheet::Build, which
  // returns false when pictures are missing.
  return true;
}

}  // namespace assets
