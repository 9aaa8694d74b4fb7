#pragma once
// Resource folder names (relative to the resource root) and the persistent data folders.

#include <string>
#include <string_view>

namespace plateful {

class Paths {
 public:
  static constexpr std::string_view prefabs = "Prefabs/";
  static constexpr std::string_view graphics = "Graphics/";
  static constexpr std::string_view graphicsInterface = "Graphics/Interface/";
  static constexpr std::string_view graphicsFoodItems = "Graphics/FoodItems/";
  static constexpr std::string_view graphicsActivities = "Graphics/Activities/";
  static constexpr std::string_view resourcesRoot = "Assets/Resources/";
  static constexpr std::string_view audio = "Audio/";
  static constexpr std::string_view audioSfx = "Audio/Sfx/";
  // The language tables of every language, <code>.json ("en.json", "sv.json").
  static constexpr std::string_view languages = "Languages/";

  // The data folder "<persistent folder>/data/", ending in "/". Every read creates it when it is
  // missing; a failure is written to the debug log and the path is returned all the same, so the
  // write that follows fails with its own message.
  static std::string persistentData();
  // persistentData() + "log/"; created by the log writer, not here.
  static std::string log();
  // Where whole-file saves into persistentData() keep their temporary files: the persistent
  // folder itself, beside data/, so that a save cut short by a crash never leaves a part file
  // among what an upload packs.
  static std::string saveTempFolder();
};

}  // namespace plateful
