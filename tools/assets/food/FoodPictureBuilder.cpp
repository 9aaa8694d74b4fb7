/*
 * Renders a PNG for each food and art set, plus the default picture, from the emoji font, the SVG
 * folder and the drawings. Build checks its inputs and writes the default picture first, and gives
 * up at the first of these steps that fails. For each food it then chooses a source per set, warns
 * about what is missing, and writes or removes the files. The path functions hold the naming rule,
 * which FoodPictureCheck uses to find the files again.
 */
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

// A failed write becomes an error in `diag`. For a food's picture, Build carries on with the
// remaining foods and returns false at the end.
bool WritePicture(const fs::path& path, const Image& image, Diagnostics& diag) {
  std::string error;
  if (PngFile::Write(path, image, error)) return true;
  diag.Error(error);
  return false;
}

// A food that has no picture in a set this time must not keep one from an earlier build.
void RemoveStale(const fs::path& path) {
  // Removing a path that does not exist is no failure, so no check is needed first.
  std::error_code ec;
  fs::remove(path, ec);
}

// The SVG file of `seq`: its exact name, or the name without FE0F, which the second art set
// leaves out of most file names.
std::optional<fs::path> FindSvg(const fs::path& dir, const EmojiSequence& seq) {
  // The exact name is tried first, so it wins when the folder holds both.
  std::error_code ec;
  fs::path exact = dir / (seq.Text() + ".svg");
  if (fs::is_regular_file(exact, ec)) return exact;
  fs::path plain = dir / (seq.TextWithoutVariationSelectors() + ".svg");
  if (fs::is_regular_file(plain, ec)) return plain;
  return std::nullopt;
}

// The emoji picture of `food` in set `alt`: set A's from the font, set B's from its SVG file. A
// problem of one food is a warning.
std::optional<Image> EmojiPicture(const FoodPictureOptions& options, const FoodEntry& food, const std::string& alt,
                                  EmojiRenderer& emoji, Diagnostics& diag) {
  // Needs food.emoji to hold a value, as both branches dereference it; Build tests that before
  // calling. Any `alt` other than "AltA" takes the SVG route.
  if (alt == "AltA") {
    std::optional<Image> image = emoji.Render(*food.emoji, options.size, diag);
    if (!image) diag.Warning(food.name + ": no art set A picture");
    return image;
  }
  const std::optional<fs::path> svg = FindSvg(options.svgDir, *food.emoji);
  if (!svg) {
    diag.Warning(food.name + ": no " + food.emoji->Text() + ".svg in " + options.svgDir.string());
    return std::nullopt;
  }
  std::string error;
  std::optional<Image> image = SvgRasterizer::Render(*svg, options.size, error);
  if (!image) diag.Warning(food.name + ": " + error);
  return image;
}

// When a drawing fails to render, Build does not turn to the emoji instead: the set gets no
// picture and its earlier file is removed.
std::optional<Image> DrawnPicture(const FoodPictureOptions& options, const FoodEntry& food, const fs::path& drawing,
                                  Diagnostics& diag) {
  std::string error;
  std::optional<Image> image = SvgRasterizer::Render(drawing, options.size, error);
  if (!image) diag.Warning(food.name + ": " + error);
  return image;
}

}  // namespace

fs::path FoodPictureBuilder::DrawingPath(const fs::path& drawings, const std::string& key) {
  return drawings / (key + ".svg");
}

fs::path FoodPictureBuilder::DrawingPath(const fs::path& drawings, const std::string& alt, const std::string& key) {
  return drawings / alt / (key + ".svg");
}

// The set's own drawing is looked for first and wins even over an emoji. The shared drawing is
// considered only for a food without one. For a food Plum with an emoji, AltB/Plum.svg is used in
// AltB, but Plum.svg is ignored in both sets.
std::optional<fs::path> FoodPictureBuilder::DrawingFor(const fs::path& drawings, const fs::path& defaultPicture,
                                                       const std::string& alt, const std::string& key, bool hasEmoji) {
  // Joining names to an empty path would give relative paths and search the working directory.
  if (drawings.empty()) return std::nullopt;
  std::error_code ec;
  const fs::path own = DrawingPath(drawings, alt, key);
  if (fs::is_regular_file(own, ec)) return own;
  if (hasEmoji) return std::nullopt;
  const fs::path shared = DrawingPath(drawings, key);
  // The default picture lives in the same folder; it is nobody's own drawing.
  if (!fs::is_regular_file(shared, ec) || fs::equivalent(shared, defaultPicture, ec)) return std::nullopt;
  return shared;
}

// The folder constant must stay relative, because joining an absolute path would discard
// `resources`.
fs::path FoodPictureBuilder::PicturePath(const fs::path& resources, const std::string& alt, const std::string& key) {
  return resources / kFoodItemsFolder / alt / (key + ".png");
}

fs::path FoodPictureBuilder::DefaultPicturePath(const fs::path& resources) {
  return resources / kFoodItemsFolder / (std::string(kDefaultPictureName) + ".png");
}

bool FoodPictureBuilder::Build(const FoodPictureOptions& options, Diagnostics& diag) {
  // `diag` may already hold errors from earlier work; comparing with this count at the end makes
  // the result depend on this run alone.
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

  // Written before any food, since foods without a picture rely on it. If this fails, no food's
  // file has been touched yet.
  const std::optional<Image> fallback = SvgRasterizer::Render(options.defaultPicture, options.size, diag);
  if (!fallback || !WritePicture(DefaultPicturePath(options.resources), *fallback, diag)) return false;

  // `made` counts the files written per set, `drawn` those of them that came from drawings, and
  // `without` the foods that got no file in either set.
  int made[2] = {0, 0}, drawn = 0, without = 0;
  const char* sets[2] = {"AltA", "AltB"};
  for (const FoodEntry& food : *foods) {
    std::optional<fs::path> drawings[2];
    std::optional<Image> pictures[2];
    for (int s = 0; s < 2; ++s) {
      drawings[s] = DrawingFor(options.drawings, options.defaultPicture, sets[s], food.name, food.emoji.has_value());
      // Equal paths mean that both sets fell back to the shared drawing, as a set's own drawing
      // lies in its own folder. The copy needs AltA to be handled first, and it also passes on a
      // failed render as no picture.
      if (s == 1 && drawings[1] && drawings[1] == drawings[0]) {
        pictures[1] = pictures[0];  // one drawing for both sets: drawn (and reported) once
      } else if (drawings[s]) {
        pictures[s] = DrawnPicture(options, food, *drawings[s], diag);
      } else if (food.emoji) {
        pictures[s] = EmojiPicture(options, food, sets[s], *emoji, diag);
      }
    }
    // Only foods without an emoji are reported here; for the others, EmojiPicture or DrawnPicture
    // has already warned about a failure.
    if (!food.emoji && !drawings[0] && !drawings[1]) {
      diag.Warning(food.name + ": no emoji and no drawing " + DrawingPath(options.drawings, food.name).string() +
                   "; it shows the default picture");
    } else if (!food.emoji && drawings[0].has_value() != drawings[1].has_value()) {
      // The index picks the set that lacks a drawing: when drawings[0] exists, it names sets[1],
      // AltB.
      diag.Warning(food.name + ": no emoji and no drawing for " + sets[drawings[0] ? 1 : 0] +
                   "; it shows the default picture there");
    }
    bool any = false;
    for (int s = 0; s < 2; ++s) {
      const fs::path path = PicturePath(options.resources, sets[s], food.name);
      if (!pictures[s]) {
        RemoveStale(path);
      } else if (WritePicture(path, *pictures[s], diag)) {
        ++made[s];
        // A drawing shared by both sets adds two, one for each file written.
        drawn += drawings[s].has_value();
        any = true;
      }
    }
    // `any` is set only after a successful write, so a food whose writes all failed counts as
    // having no picture.
    without += !any;
  }
  diag.Note(std::to_string(foods->size()) + " foods: " + std::to_string(made[0]) + " pictures in AltA, " +
            std::to_string(made[1]) + " in AltB, " + std::to_string(drawn) + " of them drawings, " +
            std::to_string(without) + " foods without any picture");
  return diag.ErrorCount() == errorsBefore;
}

}  // namespace assets
