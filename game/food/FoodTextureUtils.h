#pragma once
// The two picture computations of the food items, run when the templates are built (never during
// play): the fill lookup of the sugar game and the mask its fillers are clipped to.
//
// Both walk the pixels from the bottom row upward and from left to right within a row, so that
// pixel index = row * width + column with row 0 at the bottom.

#include <array>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace plateful {

class FoodTextureUtils {
 public:
  using FillLookup = std::array<float, 101>;

  // Entry p is the height (fraction of the picture's height from its bottom) of the row that
  // holds the first visible pixel (alpha above 128) at which the share of visible pixels passed
  // reaches p per cent; entry 100 is the height of the topmost visible row. Entries that no
  // pixel reaches stay 0 (all of them for a picture without visible pixels).
  static FillLookup GetFillPercentageLookup(const engine::Texture& srcTexture);

  // A picture of the same size, opaque red where the source's alpha is above 250 and fully
  // transparent red elsewhere. Its PNG replaces `filenamePrefix` + "_Mask.png" (written whole
  // or not at all); a failed write goes to the debug log and the mask is returned all the same.
  static std::shared_ptr<engine::Texture> CreateMaskTexture(const engine::Texture& srcTexture,
                                                            const std::string& filenamePrefix);
};

}  // namespace plateful
