#pragma once
// The list of interface pictures: for each its folder and name below Graphics/Interface/<Folder>/
// <AltA|AltB>/, the size it is drawn at in the 1920 × 1080 layout, and, for pictures the engine
// stretches by nine slices, the unstretched border.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/assets/Diagnostics.h"

namespace assets {

// Border widths in pixels of the rasterised picture, in the engine's order.
struct SliceBorder {
  int left = 0, bottom = 0, right = 0, top = 0;
};

struct InterfaceImage {
  std::string folder;
  std::string name;
  int width = 0;
  int height = 0;
  std::optional<SliceBorder> slice;
  // Further screen folders that get the same picture: a screen's images load only from its own
  // folder, so a button several screens show is drawn once and written to each.
  std::vector<std::string> alsoIn;

  // `folder` followed by `alsoIn`.
  std::vector<std::string> Folders() const;

  // "Folder/Name", how messages and the contact sheet name a picture.
  std::string Id() const { return folder + "/" + name; }
};

class InterfaceManifest {
 public:
  // The two art sets every picture exists in, in the order of the game's art-set values.
  static const std::vector<std::string>& ArtSets();

  // Nothing, with an error, when the file is unreadable or not a manifest. An entry with an unsafe
  // folder or name, a size outside 1 to 4096, borders that do not fit or a repeated id is an error
  // too: the build must not quietly drop a picture a template loads.
  static std::optional<std::vector<InterfaceImage>> Read(const std::filesystem::path& path, Diagnostics& diag);
};

}  // namespace assets
