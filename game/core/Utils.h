#pragma once
// The game's stateless helpers under the one name the code reaches them by: Utils::X. Each topic
// lives in its own class (time, rounding, JSON files, the scene tree, shuffles, sprites, buttons,
// paths, text); Utils is built from them and adds nothing but the food texture forwards.

#include <memory>
#include <string>

#include "game/core/ButtonUtils.h"
#include "game/core/JsonFiles.h"
#include "game/core/NumberUtils.h"
#include "game/core/PathUtils.h"
#include "game/core/SceneTreeUtils.h"
#include "game/core/ShuffleUtils.h"
#include "game/core/SpriteUtils.h"
#include "game/core/TextUtils.h"
#include "game/core/TimeUtils.h"
#include "game/food/FoodTextureUtils.h"

namespace plateful {

class Utils : public TimeUtils,
              public NumberUtils,
              public JsonFiles,
              public SceneTreeUtils,
              public ShuffleUtils,
              public SpriteUtils,
              public ButtonUtils,
              public PathUtils,
              public TextUtils {
 public:
  // The food pictures' fill lookup and mask; computed in FoodTextureUtils, which the build step
  // that makes the food item data calls.
  static FoodTextureUtils::FillLookup GetFillPercentageLookup(const engine::Texture& srcTexture) {
    return FoodTextureUtils::GetFillPercentageLookup(srcTexture);
  }
  static std::shared_ptr<engine::Texture> CreateMaskTexture(const engine::Texture& srcTexture,
                                                            const std::string& filenamePrefix) {
    return FoodTextureUtils::CreateMaskTexture(srcTexture, filenamePrefix);
  }
};

}  // namespace plateful
