#pragma once
// Registers the code-built templates with the engine's resource store: the screens
// ("Screens/StartScreen", "Screens/MenuMiniGame", "Screens/Journal" and the mini-games built so
// far, "Screens/NameTheFood", "Screens/FoodSorter", "Screens/SugarRush", "Screens/SaltSeeker",
// "Screens/FatBuster", "Screens/MasterChef" and "Screens/Activate" with its card template
// "Prefabs/Activity"), the top bar ("TopCanvas"), the menu's
// button ("Prefabs/ButtonMiniGame"), the scene's widgets (heart, speech bubble, arrow, audio
// control) and the panels ("Prefabs/...": settings, dialogs, test menu, result panel), built for
// one art set. Their texts come from the language table when the screens start or are built by
// the template building step. Registering again replaces them, so the next load builds them
// anew.

#include <string>
#include <vector>

#include "game/templates/TemplateKit.h"

namespace plateful {

class Templates {
 public:
  static void RegisterAll(const TemplateContext& ctx);
  // The resource paths of the screen templates, in the order the store holds them.
  static std::vector<std::string> screenPaths();
};

}  // namespace plateful
