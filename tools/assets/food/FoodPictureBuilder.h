#pragma once
// Writes the food pictures of both art sets into a resource folder:
//   Graphics/FoodItems/AltA/<Key>.png   colour emoji from the emoji font
//   Graphics/FoodItems/AltB/<Key>.png   the SVG of the same emoji from the second set
//   Graphics/FoodItems/Default.png      the picture every food without its own one shows
// A drawing of the food for one set, <drawings>/<Alt>/<Key>.svg, wins over its emoji there (an
// emoji can show the wrong thing, such as a pumpkin with a face). A food without an emoji and
// without a drawing for a set shows <drawings>/<Key>.svg, its drawing for both sets, there.
// A missing glyph, SVG or drawing is a warning (the game then shows the food's name on the
// default picture); unreadable data, fonts or folders and files that cannot be written are errors.

#include <filesystem>
#include <optional>
#include <string>

#include "tools/assets/Diagnostics.h"

namespace assets {

struct FoodPictureOptions {
  std::filesystem::path data;            // the food data (foods.json)
  std::filesystem::path emojiFont;       // the colour emoji font of art set A
  std::filesystem::path svgDir;          // folder of <sequence>.svg files of art set B
  std::filesystem::path defaultPicture;  // SVG of the default picture
  std::filesystem::path drawings;        // folder of the food drawings: <Alt>/<Key>.svg and <Key>.svg
  std::filesystem::path resources;       // resource root to write into
  int size = 256;
};

class FoodPictureBuilder {
 public:
  static constexpr const char* kFoodItemsFolder = "Graphics/FoodItems/";
  static constexpr const char* kDefaultPictureName = "Default";

  // True when no error was reported (warnings allowed).
  static bool Build(const FoodPictureOptions& options, Diagnostics& diag);

  // The picture of art set `alt` ("AltA" or "AltB") of food `key` below `resources`.
  static std::filesystem::path PicturePath(const std::filesystem::path& resources, const std::string& alt,
                                           const std::string& key);
  static std::filesystem::path DefaultPicturePath(const std::filesystem::path& resources);
  // The drawing of food `key` in the folder `drawings` for both sets, and the one for set `alt`.
  static std::filesystem::path DrawingPath(const std::filesystem::path& drawings, const std::string& key);
  static std::filesystem::path DrawingPath(const std::filesystem::path& drawings, const std::string& alt,
                                           const std::string& key);
  // The drawing set `alt` shows for a food, if it shows one rather than an emoji or nothing.
  static std::optional<std::filesystem::path> DrawingFor(const std::filesystem::path& drawings,
                                                         const std::filesystem::path& defaultPicture,
                                                         const std::string& alt, const std::string& key, bool hasEmoji);
};

}  // namespace assets
