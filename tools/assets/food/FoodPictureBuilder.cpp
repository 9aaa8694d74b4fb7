#include "tools/assets/food/FoodPictureBuilder.h"

#include <optional>
#include <system_error>

#include "tools/assets/emoji/EmojiRenderer.h"
#include "tools/assets/food/FoodList.h"
#include "tools/assets/image/PngFile.h"
#include "tools/assets/svg/SvgRasterizer.h"

namespace assets {

namespace fs = std::filesystem;

namespace {

bool WritePicture(const fs::path& path, const Image& image, Diagnostics& diag) {
  std::string error;
  if (PngFile::Write(path, image, error)) return true;
  diag.Error(error);
  return false;
}

// A food that has no picture in a set this time must not keep one from an earlier build.
void RemoveStale(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// The SVG file of `seq`: its exact name, or the name without FE0F, which the second art set
// leaves out of most file names.
std::optional<fs::path> FindSvg(const fs::path& dir, const EmojiSequence& seq) {
  std::error_code ec;
  fs::path exact = dir / (seq.Text() + ".svg");
  if (fs::is_regular_file(exact, ec)) return exact;
  fs::path plain = dir / (seq.TextWithoutVariationSelectors() + ".svg");
  if (fs::is_regular_file(plain, ec)) return plain;
  return std::nullopt;
}

// Both sets of a food without an emoji show its drawing. A missing or broken drawing is that
// food's problem: a warning, and the food keeps the default picture. Returns the pictures written.
int WriteDrawing(const FoodPictureOptions& options, const FoodEntry& food, const fs::path& pathA, const fs::path& pathB,
                 Diagnostics& diag) {
  const fs::path drawing = FoodPictureBuilder::DrawingPath(options.drawings, food.name);
  std::error_code ec;
  // The default picture lives in the same folder; it is nobody's own drawing.
  const bool isDefault = fs::equivalent(drawing, options.defaultPicture, ec);
  std::optional<Image> image;
  if (options.drawings.empty() || isDefault || !fs::is_regular_file(drawing, ec)) {
    diag.Warning(food.name + ": no emoji and no drawing " + drawing.string() + "; it shows the default picture");
  } else {
    std::string error;
    image = SvgRasterizer::Render(drawing, options.size, error);
    if (!image) diag.Warning(food.name + ": " + error);
  }
  if (!image) {
    RemoveStale(pathA);
    RemoveStale(pathB);
    return 0;
  }
  return (WritePicture(pathA, *image, diag) ? 1 : 0) + (WritePicture(pathB, *image, diag) ? 1 : 0);
}

}  // namespace

fs::path FoodPictureBuilder::DrawingPath(const fs::path& drawings, const std::string& key) {
  return drawings / (key + ".svg");
}

fs::path FoodPictureBuilder::PicturePath(const fs::path& resources, const std::string& alt, const std::string& key) {
  return resources / kFoodItemsFolder / alt / (key + ".png");
}

fs::path FoodPictureBuilder::DefaultPicturePath(const fs::path& resources) {
  return resources / kFoodItemsFolder / (std::string(kDefaultPictureName) + ".png");
}

bool FoodPictureBuilder::Build(const FoodPictureOptions& options, Diagnostics& diag) {
  const int errorsBefore = diag.ErrorCount();
  if (options.size < 1) {
    diag.Error("picture size must be positive, not " + std::to_string(options.size));
    return false;
  }
  const std::optional<std::vector<FoodEntry>> foods = FoodList::Read(options.data, diag);
  if (!foods) return false;
  std::unique_ptr<EmojiRenderer> emoji = EmojiRenderer::Open(options.emojiFont, diag);
  if (!emoji) return false;
  std::error_code ec;
  if (!fs::is_directory(options.svgDir, ec)) {
    diag.Error(options.svgDir.string() + ": no such folder of SVG pictures");
    return false;
  }

  const std::optional<Image> fallback = SvgRasterizer::Render(options.defaultPicture, options.size, diag);
  if (!fallback || !WritePicture(DefaultPicturePath(options.resources), *fallback, diag)) return false;

  int madeA = 0, madeB = 0, drawn = 0, without = 0;
  for (const FoodEntry& food : *foods) {
    const fs::path pathA = PicturePath(options.resources, "AltA", food.name);
    const fs::path pathB = PicturePath(options.resources, "AltB", food.name);
    if (!food.emoji) {
      if (WriteDrawing(options, food, pathA, pathB, diag) > 0) {
        ++drawn;
      } else {
        ++without;
      }
      continue;
    }
    if (std::optional<Image> a = emoji->Render(*food.emoji, options.size, diag)) {
      if (WritePicture(pathA, *a, diag)) ++madeA;
    } else {
      diag.Warning(food.name + ": no art set A picture");
      RemoveStale(pathA);
    }
    const std::optional<fs::path> svg = FindSvg(options.svgDir, *food.emoji);
    std::optional<Image> b;
    if (!svg) {
      diag.Warning(food.name + ": no " + food.emoji->Text() + ".svg in " + options.svgDir.string());
    } else {
      // A broken SVG of one food is that food's problem, not the build's: report it as a warning.
      std::string error;
      b = SvgRasterizer::Render(*svg, options.size, error);
      if (!b) diag.Warning(food.name + ": " + error);
    }
    if (b) {
      if (WritePicture(pathB, *b, diag)) ++madeB;
    } else {
      RemoveStale(pathB);
    }
  }
  diag.Note(std::to_string(foods->size()) + " foods: " + std::to_string(madeA) + " pictures in AltA, " +
            std::to_string(madeB) + " in AltB, " + std::to_string(drawn) + " drawn in both, " +
            std::to_string(without) + " without any picture");
  return diag.ErrorCount() == errorsBefore;
}

}  // namespace assets
