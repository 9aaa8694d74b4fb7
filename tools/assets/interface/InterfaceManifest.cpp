/*
 * Parses the JSON manifest into a list of validated pictures, all or nothing. Read checks the
 * document and hands each entry to ReadEntry, which tests types before reading values and fills
 * `why` on failure; Read then checks that no two entries would write the same folder and name. Bad
 * entries are skipped rather than ending the loop, so one run reports them all, but a single one
 * makes the result empty. Callers can therefore rely on sizes of at least 1, borders that fit and
 * distinct output names.
 */
#include "tools/assets/interface/InterfaceManifest.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/assets/food/FoodList.h"

namespace assets {

namespace {

constexpr int kMaxSide = 4096;

// Accepts whole numbers from 0 to kMaxSide and leaves `out` alone otherwise; 12.0 parses as a
// float and is refused. The range is checked in long long before narrowing, so a huge value cannot
// wrap into a valid int.
bool ReadInt(const nlohmann::json& v, int& out) {
  if (!v.is_number_integer()) return false;
  const auto n = v.get<long long>();
  if (n < 0 || n > kMaxSide) return false;
  out = static_cast<int>(n);
  return true;
}

// One entry, or nothing with the reason in `why`.
std::optional<InterfaceImage> ReadEntry(const nlohmann::json& item, std::string& why) {
  if (!item.is_object()) {
    why = "is not an object";
    return std::nullopt;
  }
  InterfaceImage image;
  const auto folder = item.find("folder"), name = item.find("name"), size = item.find("size");
  if (folder == item.end() || !folder->is_string() || name == item.end() || !name->is_string()) {
    why = "needs text members \"folder\" and \"name\"";
    return std::nullopt;
  }
  image.folder = folder->get<std::string>();
  image.name = name->get<std::string>();
  // Both become path components of files the build writes.
  if (!FoodList::IsSafeKey(image.folder) || !FoodList::IsSafeKey(image.name)) {
    why = "folder \"" + image.folder + "\" or name \"" + image.name + "\" is not a plain file name";
    return std::nullopt;
  }
  if (size == item.end() || !size->is_array() || size->size() != 2 || !ReadInt((*size)[0], image.width) ||
      !ReadInt((*size)[1], image.height) || image.width < 1 || image.height < 1) {
    why = "\"size\" must be [width, height], each from 1 to " + std::to_string(kMaxSide);
    return std::nullopt;
  }
  if (const auto slice = item.find("slice"); slice != item.end()) {
    SliceBorder b;
    if (!slice->is_array() || slice->size() != 4 || !ReadInt((*slice)[0], b.left) || !ReadInt((*slice)[1], b.bottom) ||
        !ReadInt((*slice)[2], b.right) || !ReadInt((*slice)[3], b.top)) {
      why = "\"slice\" must be [left, bottom, right, top] in pixels";
      return std::nullopt;
    }
    // The middle must keep at least one pixel in each direction to stretch.
    if (b.left + b.right >= image.width || b.bottom + b.top >= image.height) {
      // Left and right borders of 10 each in a width of 20 end here; a width of 21 leaves one
      // pixel and passes.
      why = "slice borders leave no middle in " + std::to_string(image.width) + " x " + std::to_string(image.height);
      return std::nullopt;
    }
    image.slice = b;
  }
  if (const auto also = item.find("alsoIn"); also != item.end()) {
    if (!also->is_array()) {
      why = "\"alsoIn\" must be a list of folder names";
      return std::nullopt;
    }
    for (const nlohmann::json& f : *also) {
      // The type test has to come first, because get<std::string> throws on another type. A folder
      // listed twice within `alsoIn` passes here and is caught by the `seen` check in Read.
      if (!f.is_string() || !FoodList::IsSafeKey(f.get<std::string>()) || f.get<std::string>() == image.folder) {
        why = "\"alsoIn\" holds a folder that is not a plain file name, or repeats \"folder\"";
        return std::nullopt;
      }
      image.alsoIn.push_back(f.get<std::string>());
    }
  }
  return image;
}

}  // namespace

std::vector<std::string> InterfaceImage::Folders() const {
  std::vector<std::string> folders{folder};
  folders.insert(folders.end(), alsoIn.begin(), alsoIn.end());
  return folders;
}

const std::vector<std::string>& InterfaceManifest::ArtSets() {
  static const std::vector<std::string> sets{"AltA", "AltB"};
  return sets;
}

std::optional<std::vector<InterfaceImage>> InterfaceManifest::Read(const std::filesystem::path& path,
                                                                   Diagnostics& diag) {
  std::ifstream in(path);
  if (!in) {
    diag.Error(path.string() + ": cannot open the interface manifest");
    return std::nullopt;
  }
  // The final false turns exceptions off, so bad syntax gives a discarded value to test instead of
  // a throw.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    diag.Error(path.string() + ": not valid JSON");
    return std::nullopt;
  }
  if (!doc.is_object() || !doc.contains("images") || !doc.at("images").is_array()) {
    diag.Error(path.string() + ": no \"images\" array");
    return std::nullopt;
  }
  std::vector<InterfaceImage> out;
  std::set<std::string> seen;
  bool ok = true;
  const nlohmann::json& images = doc.at("images");
  for (std::size_t i = 0; i < images.size(); ++i) {
    std::string why;
    std::optional<InterfaceImage> image = ReadEntry(images[i], why);
    if (!image) {
      diag.Error(path.filename().string() + " image " + std::to_string(i) + ": " + why);
      ok = false;
      continue;
    }
    bool repeated = false;
    // Every target folder is claimed, so a clash through `alsoIn` counts too. The insert stands
    // before || so that it still runs once a repeat is found.
    for (const std::string& folder : image->Folders())
      repeated = !seen.insert(folder + "/" + image->name).second || repeated;
    if (repeated) {
      diag.Error(path.filename().string() + " image " + std::to_string(i) + ": " + image->Id() +
                 " is written where another picture already is");
      ok = false;
      continue;
    }
    out.push_back(std::move(*image));
  }
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace assets
