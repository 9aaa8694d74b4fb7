#pragma once
// Builds the game's scene and runs its start-up in order:
//  1. the template store (switched off at once) is filled with the screen templates and the food
//     item templates, then the template building step rebuilds the screens (the food games clone
//     food items into theirs) at the reference resolution;
//  2. the size manager fits the layout to 1920 × 1080 (its start step);
//  3. the top bar wires its buttons and hides the settings panel (its start step);
//  4. GameControl writes the game state to the debug log and
//  5. creates the start screen (its start step, after the two above).
// The scene: "AudioControl" (started first: the menu music), "GameControl" (GameControl,
// BuildUtils) and the root canvas "Canvas" (scaler, ScreenSizeManager) holding
// "ScreenPrefabManager" (with the food item templates in "FoodItemPrefabish"), "ScreenStack" and
// "TopCanvas" (with "Heart" and "SpeechBubble" below its buttons and "Arrow" in "ArrowPlace").

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "game/core/GraphicAlternative.h"
#include "game/core/LanguageCode.h"

namespace plateful {

class Language;

struct GameSceneOptions {
  // Unset: the build's table, code and art set.
  std::shared_ptr<const Language> language;
  std::optional<LanguageCode> langCode;
  std::optional<GraphicAlternative> graphicAlternative;
};

class GameScene {
 public:
  // Builds into the current scene; returns the root canvas.
  static engine::GameObject* Build(const GameSceneOptions& options = {});
  // The language table <resource root>/Languages/<en|sv>.json, for runs that show another
  // language than the build's (compiled-in) one; null, with an error, when it cannot be read.
  static std::shared_ptr<const Language> LoadLanguageTable(LanguageCode code);
};

}  // namespace plateful
