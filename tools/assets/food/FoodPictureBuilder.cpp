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

}  // namespace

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

  int madeA = 0, madeB = 0, without = 0;
  for (const FoodEntry& food : *foods) {
    const fs::path pathA = PicturePath(options.resources, "AltA", food.name);
    const fs::path pathB = PicturePath(options.resources, "AltB", food.name);
    if (!food.emoji) {
      ++without;
      RemoveStale(pathA);
      RemoveStale(pathB);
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
            std::to_string(madeB) + " in AltB, " + std::to_string(without) + " without an emoji");
  return diag.ErrorCount() == errorsBefore;
}

}  // namespace assets
