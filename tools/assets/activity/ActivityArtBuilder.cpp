/*
 * Turns a folder of SVG drawings into PNG files for the game. List first works out the full set of
 * pictures, pairing each card name with each art set and choosing which drawing serves it; Build
 * then renders them one by one and writes each to the place PngPath gives. Problems go to the
 * shared Diagnostics, and a failed picture does not stop the rest.
 */
#include "tools/assets/activity/ActivityArtBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "tools/assets/image/PngFile.h"
#include "tools/assets/interface/InterfaceManifest.h"
#include "tools/assets/svg/SvgRasterizer.h"

namespace assets {

namespace fs = std::filesystem;

namespace {

// The names of the .svg files directly in `folder`, mapped to their paths; none when it is absent.
std::map<std::string, fs::path> DrawingsIn(const fs::path& folder) {
  // Sorted by name, so the result does not depend on the order in which the file system lists the
  // folder. The extension must be lower-case ".svg".
  std::map<std::string, fs::path> found;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return found;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    if (e.is_regular_file() && e.path().extension() == ".svg") found[e.path().stem().string()] = e.path();
  }
  return found;
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool IsClock(const std::string& name) { return name.rfind(ActivityArtBuilder::kClockPrefix, 0) == 0; }

}  // namespace

std::vector<ActivityArtBuilder::Picture> ActivityArtBuilder::List(const fs::path& drawings, Diagnostics& diag) {
  std::error_code ec;
  if (!fs::is_directory(drawings, ec)) {
    diag.Error(drawings.string() + ": no folder of activity drawings");
    return {};
  }
  const std::map<std::string, fs::path> shared = DrawingsIn(drawings);
  std::vector<Picture> cards, clocks;
  std::set<std::string> names;
  for (const auto& [name, path] : shared) {
    if (IsClock(name)) {
      clocks.push_back({name, "", path});
    } else {
      names.insert(name);
    }
  }
  std::map<std::string, std::map<std::string, fs::path>> own;
  for (const std::string& set : InterfaceManifest::ArtSets()) {
    own[set] = DrawingsIn(drawings / set);
    // A name found in just one set's folder still joins the list, so that the loop below can
    // notice the set that lacks it.
    for (const auto& entry : own[set]) names.insert(entry.first);
  }
  for (const std::string& name : names) {
    for (const std::string& set : InterfaceManifest::ArtSets()) {
      const auto mine = own[set].find(name);
      const auto common = shared.find(name);
      // The set's own drawing wins over the shared one of the same name.
      if (mine != own[set].end()) {
        cards.push_back({name, set, mine->second});
      } else if (common != shared.end()) {
        cards.push_back({name, set, common->second});
      } else {
        diag.Error(name + ": drawn for one art set only; " + set + " has no " + name + ".svg");
      }
    }
  }
  cards.insert(cards.end(), clocks.begin(), clocks.end());
  return cards;
}

fs::path ActivityArtBuilder::PngPath(const fs::path& resources, const Picture& picture) {
  const fs::path folder = resources / kActivitiesFolder;
  // Clocks have an empty set and go straight into the activities folder; cards go one level
  // deeper.
  return (picture.set.empty() ? folder : folder / picture.set) / (picture.name + ".png");
}

bool ActivityArtBuilder::Build(const ActivityArtOptions& options, Diagnostics& diag) {
  const std::vector<Picture> pictures = List(options.drawings, diag);
  if (pictures.empty()) {
    diag.Error(options.drawings.string() + ": no activity drawings");
    return false;
  }
  bool ok = true;
  for (const Picture& picture : pictures) {
    std::string error;
    const std::optional<double> aspect = SvgRasterizer::Aspect(picture.drawing, error);
    // With no aspect the drawing is tried as a square, and Render decides whether it is usable.
    const double a = aspect.value_or(1.0);
    // The longer side gets the full size: at 256, an aspect of 2 gives 256 by 128 and 0.5 gives
    // 128 by 256. The minimum of 1 keeps a very thin drawing from rounding to zero pixels.
    const int width = a >= 1 ? options.size : std::max(1, static_cast<int>(std::lround(options.size * a)));
    const int height = a >= 1 ? std::max(1, static_cast<int>(std::lround(options.size / a))) : options.size;
    const std::optional<Image> image = SvgRasterizer::Render(picture.drawing, width, height, error);
    if (!image) {
      diag.Error(picture.drawing.string() + ": " + error);
      ok = false;
      continue;
    }
    const fs::path out = PngPath(options.resources, picture);
    std::error_code ec;
    // The result is not checked here, since a folder that could not be made shows up as a failed
    // write just below.
    fs::create_directories(out.parent_path(), ec);
    if (!PngFile::Write(out, *image, error)) {
      diag.Error(error);
      ok = false;
    }
  }
  if (ok) diag.Note(std::to_string(pictures.size()) + " activity pictures written below " + options.resources.string());
  return ok;
}

}  // namespace assets
