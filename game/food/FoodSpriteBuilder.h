#pragma once
// The build step of the food pictures' data: for each food and art set it loads the built
// picture (the default picture when the food has none), writes the mask next to the food's
// picture path and computes the fill lookup, then writes every FoodSpriteInfo into the
// catalog file that the game reads (FoodSpriteCatalog). Run by plateful_foodmasks, never in play.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/Status.h"
#include "game/food/FoodItemData.h"
#include "game/food/FoodSpriteInfo.h"

namespace plateful {

class FoodSpriteBuilder {
 public:
  // Resource paths, relative to the resource root and without extension.
  static constexpr std::string_view graphicsFoodItems = "Graphics/FoodItems/";
  static constexpr std::string_view defaultPicture = "Graphics/FoodItems/Default";

  struct Summary {
    int foods = 0;
    int missingPictures = 0;  // food and art set pairs drawn with the default picture
    int failures = 0;         // pairs without any picture or without their mask file
  };

  // "Graphics/FoodItems/AltA/Banana".
  static std::string PicturePath(std::string_view key, std::string_view artSet);

  // The pictures of `food` in `artSet` under `resourceRoot`; writes <picture path>_Mask.png. A
  // food that has no picture of its own but takes part in a mini-game is reported ("No sprite:").
  static FoodSpriteInfo BuildSpriteInfo(const std::filesystem::path& resourceRoot, const FoodItemData& food,
                                        std::string_view artSet);

  // Every food in both art sets; the catalog goes to `catalogFile`. Fails only when the catalog
  // cannot be written; the summary counts what went wrong per picture.
  static engine::Status BuildAll(const std::filesystem::path& resourceRoot, const FoodItemData::Instances& foods,
                                 const std::filesystem::path& catalogFile, Summary& summary);
};

}  // namespace plateful
