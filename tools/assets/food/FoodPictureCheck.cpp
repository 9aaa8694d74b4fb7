/*
 * Reads the built pictures back and reduces each to a digest, so that comparing pictures becomes a
 * lookup of one number. Each set has its own map from a digest to the first food that had it, and
 * later foods are tested against that map. The two digests of one food are then compared with each
 * other.
 */
#include "tools/assets/food/FoodPictureCheck.h"

#include <cstdint>
#include <map>
#include <optional>

#include "tools/assets/food/FoodPictureBuilder.h"
#include "tools/assets/image/PngFile.h"

namespace assets {

namespace {

// FNV-1a over the size and the pixels: equal pictures give equal digests, and two different
// pictures of a few hundred foods practically never share one.
std::uint64_t PixelDigest(const Image& image) {
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](std::uint8_t byte) {
    hash ^= byte;
    hash *= 1099511628211ull;
  };
  // The size goes in first, so a 2 x 8 and a 4 x 4 picture of one flat colour differ although
  // their pixel bytes are the same.
  for (int v : {image.Width(), image.Height()}) {
    for (int shift = 0; shift < 32; shift += 8) add(static_cast<std::uint8_t>(v >> shift));
  }
  for (const Rgba8& p : image.Pixels()) {
    add(p.r);
    add(p.g);
    add(p.b);
    add(p.a);
  }
  return hash;
}

}  // namespace

std::vector<std::string> FoodPictureCheck::Problems(const std::filesystem::path& resources,
                                                    const std::vector<FoodEntry>& foods) {
  std::vector<std::string> problems;
  const char* sets[2] = {"AltA", "AltB"};
  std::map<std::uint64_t, std::string> firstWithPicture[2];
  for (const FoodEntry& food : foods) {
    std::optional<std::uint64_t> digests[2];
    for (int s = 0; s < 2; ++s) {
      std::string error;
      const std::optional<Image> picture =
          PngFile::Read(FoodPictureBuilder::PicturePath(resources, sets[s], food.name), error);
      if (!picture) {
        problems.push_back(food.name + " has no picture in " + sets[s]);
        continue;
      }
      digests[s] = PixelDigest(*picture);
      // emplace leaves an existing entry alone, so a third copy is reported against the first
      // food, not the second.
      const auto [it, isNew] = firstWithPicture[s].emplace(*digests[s], food.name);
      if (!isNew) problems.push_back(food.name + " has the same picture as " + it->second + " in " + sets[s]);
    }
    // Two empty optionals compare equal, so without the first test a food missing in both sets
    // would be reported as having the same picture.
    if (digests[0] && digests[0] == digests[1]) {
      problems.push_back(food.name + " has the same picture in AltA and AltB");
    }
  }
  return problems;
}

}  // namespace assets
