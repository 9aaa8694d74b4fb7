/*
 * Reads the manifest, renders each picture once per art set, writes that PNG to each of its
 * folders, then writes one JSON file of slice borders. PNG paths and JSON keys both come from
 * ResourceName, so a border entry matches its picture by name. A failed picture does not stop the
 * run: the remaining ones are still tried and their errors reported, and the result turns false.
 * An unreadable manifest ends it before anything is written.
 */
#include "tools/assets/interface/InterfaceArtBuilder.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/assets/image/PngFile.h"
#include "tools/assets/svg/SvgRasterizer.h"

namespace assets {

namespace fs = std::filesystem;

namespace {

constexpr const char* kInterfaceFolder = "Graphics/Interface";
// Proportions may differ by this share before a picture counts as letterboxed.
constexpr double kAspectTolerance = 0.01;

std::string ResourceName(const std::string& set, const std::string& folder, const InterfaceImage& image) {
  return std::string(kInterfaceFolder) + "/" + folder + "/" + set + "/" + image.name;
}

bool HasVisiblePixel(const Image& image) {
  for (const Rgba8& p : image.Pixels()) {
    if (p.a > 0) return true;
  }
  return false;
}

// One picture of one set; false only on errors.
bool BuildOne(const InterfaceArtOptions& options, const fs::path& art, const std::string& set,
              const InterfaceImage& image, Diagnostics& diag) {
  const fs::path svg = InterfaceArtBuilder::SvgPath(art, set, image);
  const std::string id = image.Id() + " (" + set + ")";
  if (!fs::is_regular_file(svg)) {
    diag.Error(id + ": no drawing at " + svg.string());
    return false;
  }
  std::string error;
  // No aspect is not reported here: the render below works on the same drawing and its result
  // decides whether the picture fails.
  if (const std::optional<double> aspect = SvgRasterizer::Aspect(svg, error)) {
    const double wanted = static_cast<double>(image.width) / image.height;
    // The manifest reader guarantees a height of at least 1, so `wanted` is well defined. For 200
    // x 100 it is 2.0: a drawing of 2.01 is off by 0.005 and passes, one of 2.03 is off by 0.015
    // and gets the warning.
    if (std::abs(*aspect / wanted - 1.0) > kAspectTolerance) {
      diag.Warning(id + ": the drawing's proportions differ from " + std::to_string(image.width) + " x " +
                   std::to_string(image.height) + "; it is letterboxed");
    }
  }
  const std::optional<Image> picture = SvgRasterizer::Render(svg, image.width, image.height, error);
  if (!picture) {
    diag.Error(id + ": " + error);
    return false;
  }
  if (!HasVisiblePixel(*picture)) diag.Warning(id + ": the picture is fully transparent");
  for (const std::string& folder : image.Folders()) {
    if (!PngFile::Write(InterfaceArtBuilder::PngPath(options.resources, set, folder, image), *picture, error)) {
      diag.Error(error);
      return false;
    }
  }
  return true;
}

bool WriteSlices(const fs::path& resources, const std::vector<InterfaceImage>& images, Diagnostics& diag) {
  nlohmann::json slices = nlohmann::json::object();
  for (const InterfaceImage& image : images) {
    if (!image.slice) continue;
    for (const std::string& set : InterfaceManifest::ArtSets()) {
      for (const std::string& folder : image.Folders()) {
        // One entry for each set and folder, so a picture that goes into two folders adds four
        // entries with the same borders.
        slices[ResourceName(set, folder, image)] = {{"left", image.slice->left},
                                                    {"bottom", image.slice->bottom},
                                                    {"right", image.slice->right},
                                                    {"top", image.slice->top}};
      }
    }
  }
  const fs::path path = InterfaceArtBuilder::SlicesPath(resources);
  std::error_code ec;
  // `ec` is not examined: if the folder cannot be made, the file does not open, the output does
  // nothing and the stream test below reports it.
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::trunc);
  out << slices.dump(2) << "\n";
  if (!out) {
    diag.Error(path.string() + ": cannot write the slice borders");
    return false;
  }
  return true;
}

}  // namespace

fs::path InterfaceArtBuilder::SvgPath(const fs::path& art, const std::string& set, const InterfaceImage& image) {
  return art / image.folder / set / (image.name + ".svg");
}

fs::path InterfaceArtBuilder::PngPath(const fs::path& resources, const std::string& set, const std::string& folder,
                                      const InterfaceImage& image) {
  return resources / (ResourceName(set, folder, image) + ".png");
}

fs::path InterfaceArtBuilder::SlicesPath(const fs::path& resources) {
  return resources / kInterfaceFolder / "slices.json";
}

bool InterfaceArtBuilder::Build(const InterfaceArtOptions& options, Diagnostics& diag) {
  const std::optional<std::vector<InterfaceImage>> images = InterfaceManifest::Read(options.manifest, diag);
  if (!images) return false;
  const fs::path art = options.art.empty() ? options.manifest.parent_path() : options.art;
  bool ok = true;
  for (const InterfaceImage& image : *images) {
    // BuildOne stands left of && so that it runs even after an earlier failure; the other order
    // would skip every picture after the first bad one.
    for (const std::string& set : InterfaceManifest::ArtSets()) ok = BuildOne(options, art, set, image, diag) && ok;
  }
  ok = WriteSlices(options.resources, *images, diag) && ok;
  if (ok) {
    diag.Note(std::to_string(images->size()) + " interface pictures written in " +
              std::to_string(InterfaceManifest::ArtSets().size()) + " art sets");
  }
  return ok;
}

}  // namespace assets
