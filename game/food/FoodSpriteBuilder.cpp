/*
 * Prepares the food pictures ahead of play: for each food and art set it finds the picture,
 * computes the fill lookup, writes a mask file and records the result in a JSON catalog. BuildAll
 * walks the foods and calls BuildSpriteInfo for each pair. Masks reach the disk as the walk goes
 * on, while the catalog is gathered in memory and written at the end, so a failure to write it
 * leaves the new masks in place.
 */
#include "game/food/FoodSpriteBuilder.h"

#include <memory>
#include <system_error>

#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/JsonTextWriter.h"
#include "engine/render/Texture.h"
#include "game/food/FoodSpriteCatalog.h"
#include "game/food/FoodTextureUtils.h"

namespace plateful {

namespace {

std::filesystem::path FileOf(const std::filesystem::path& root, std::string_view resourcePath,
                             std::string_view extension) {
  // Joins the extension as text instead of replacing one, so a dot inside the resource path
  // survives.
  return root / (std::string(resourcePath) + std::string(extension));
}

// The picture at `resourcePath`, or null without a report when there is no such file.
std::shared_ptr<engine::Texture> LoadIfPresent(const std::filesystem::path& root, std::string_view resourcePath) {
  const auto file = FileOf(root, resourcePath, ".png");
  if (!engine::Files::FileExists(file)) return nullptr;
  return engine::Texture::LoadPng(file.string());
}

}  // namespace

std::string FoodSpriteBuilder::PicturePath(std::string_view key, std::string_view artSet) {
  return std::string(graphicsFoodItems) + std::string(artSet) + "/" + std::string(key);
}

FoodSpriteInfo FoodSpriteBuilder::BuildSpriteInfo(const std::filesystem::path& resourceRoot, const FoodItemData& food,
                                                  std::string_view artSet) {
  FoodSpriteInfo info;
  const std::string path = PicturePath(food.name(), artSet);
  std::shared_ptr<engine::Texture> picture = LoadIfPresent(resourceRoot, path);
  info.hasProperSprite = picture != nullptr;
  info.sprite = path;
  if (!picture) {
    // A food that no mini-game uses may lack a picture without an error, though BuildAll still
    // counts it as missing.
    if (!food.inMiniGames.empty()) engine::Debug::LogError("No sprite:" + path);
    picture = LoadIfPresent(resourceRoot, defaultPicture);
    info.sprite = std::string(defaultPicture);
  }
  if (!picture) {
    engine::Debug::LogError("No default food picture " + FileOf(resourceRoot, defaultPicture, ".png").string() + ": " +
                            food.name() + " in " + std::string(artSet) + " has no picture and no mask");
    // The empty path is how BuildAll recognises the failure.
    info.sprite.clear();
    return info;
  }

  const auto lookup = FoodTextureUtils::GetFillPercentageLookup(*picture);
  info.verticalFillPercentageLookup.assign(lookup.begin(), lookup.end());

  // An old mask must not survive a failed write and pass for this picture's.
  const std::string maskPath = path + "_Mask";
  const auto maskFile = FileOf(resourceRoot, maskPath, ".png");
  std::error_code ignored;
  std::filesystem::remove(maskFile, ignored);
  FoodTextureUtils::CreateMaskTexture(*picture, (resourceRoot / path).string());
  // The file's presence is the test of success; otherwise maskSprite stays empty and BuildAll
  // counts a failure.
  if (engine::Files::FileExists(maskFile)) info.maskSprite = maskPath;
  return info;
}

engine::Status FoodSpriteBuilder::BuildAll(const std::filesystem::path& resourceRoot,
                                           const FoodItemData::Instances& foods,
                                           const std::filesystem::path& catalogFile, Summary& summary) {
  summary = {};
  std::string out = "{";
  for (const auto& food : foods) {
    // Tests the count before it is raised, so the first food gets no comma in front of it.
    out += summary.foods == 0 ? "\n" : ",\n";
    ++summary.foods;
    engine::JsonTextWriter::AppendString(out, food->name());
    out += ": {";
    for (std::size_t i = 0; i < FoodSpriteCatalog::artSets.size(); ++i) {
      const std::string_view artSet = FoodSpriteCatalog::artSets[i];
      const FoodSpriteInfo info = BuildSpriteInfo(resourceRoot, *food, artSet);
      if (!info.hasProperSprite) ++summary.missingPictures;
      // Both counters go by food and art set, so one food can add several. A default picture with
      // a written mask counts as missing but not as a failure; a pair without even the default
      // counts as both.
      if (info.sprite.empty() || info.maskSprite.empty()) ++summary.failures;
      if (i > 0) out += ", ";
      engine::JsonTextWriter::AppendString(out, artSet);
      out += ": ";
      engine::Json::AppendTo(out, info);
    }
    out += "}";
  }
  // With no foods the text is still a valid, empty JSON object.
  out += "\n}\n";

  // A bare file name has no parent folder to create.
  if (catalogFile.has_parent_path()) {
    if (auto made = engine::Files::CreateFolders(catalogFile.parent_path()); !made) return made;
  }
  return engine::Files::WriteAllText(catalogFile, out);
}

}  // namespace plateful
