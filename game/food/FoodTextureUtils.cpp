#include "game/food/FoodTextureUtils.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/io/Debug.h"
#include "engine/io/Files.h"

namespace plateful {

namespace {

constexpr uint8_t kLookupAlpha = 128;  // visible for the lookup: alpha above this
constexpr uint8_t kMaskAlpha = 250;    // inside the mask: alpha above this

// Alpha of the pixel with bottom-up index row * width + column.
uint8_t AlphaAt(const engine::Texture& t, int row, int column) {
  const int y = t.height() - 1 - row;  // texture rows run top-down
  return t.pixels()
      [(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width()) + static_cast<std::size_t>(column)) * 4 + 3];
}

}  // namespace

FoodTextureUtils::FillLookup FoodTextureUtils::GetFillPercentageLookup(const engine::Texture& srcTexture) {
  FillLookup lookup{};
  if (srcTexture.empty()) return lookup;
  const int width = srcTexture.width();
  const int height = srcTexture.height();

  std::vector<int64_t> visible;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      if (AlphaAt(srcTexture, row, column) > kLookupAlpha) {
        visible.push_back(static_cast<int64_t>(row) * width + column);
      }
    }
  }

  // Single precision and truncation on purpose: the lookups must match the ones the game's
  // pictures were tuned with. k < n keeps p within 0..100 (float rounding is monotone).
  const auto n = static_cast<float>(visible.size());
  float h = 0;
  int prev = 0;
  for (std::size_t k = 0; k < visible.size(); ++k) {
    const int p = static_cast<int>(static_cast<float>(k) / n * 100.0f);
    const int64_t row = visible[k] / width;
    h = static_cast<float>(row) / static_cast<float>(height);
    if (p != prev) {
      lookup[static_cast<std::size_t>(p)] = h;
      prev = p;
    }
  }
  lookup[100] = h;
  return lookup;
}

std::shared_ptr<engine::Texture> FoodTextureUtils::CreateMaskTexture(const engine::Texture& srcTexture,
                                                                     const std::string& filenamePrefix) {
  // Each mask pixel depends only on the source pixel at the same place, so the walk order of
  // the lookup does not matter here.
  auto mask = std::make_shared<engine::Texture>(srcTexture.width(), srcTexture.height());
  if (!srcTexture.empty()) {
    const std::size_t count =
        static_cast<std::size_t>(srcTexture.width()) * static_cast<std::size_t>(srcTexture.height());
    const uint8_t* in = srcTexture.pixels();
    uint8_t* out = mask->MutablePixels();
    for (std::size_t i = 0; i < count; ++i, in += 4, out += 4) {
      out[0] = 255;
      out[1] = 0;
      out[2] = 0;
      out[3] = in[3] > kMaskAlpha ? 255 : 0;
    }
  }

  const std::string file = filenamePrefix + "_Mask.png";
  const std::vector<uint8_t> png = mask->EncodePng();
  if (png.empty()) {
    engine::Debug::LogError("Mask " + file + " not written: the picture cannot be encoded as PNG");
    return mask;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
  if (const engine::Status written = engine::Files::WriteAllText(file, bytes); !written) {
    engine::Debug::LogError("Mask " + file + " not written: " + written.message());
  }
  return mask;
}

}  // namespace plateful
