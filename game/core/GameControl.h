#pragma once
// The application's controller: the build-time configuration (art set, language code and
// language table), the fixed order of the mini-games, the items per play and going home.
// One instance lives in the scene; at the scene's start it loads the game state and opens the
// start screen.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/CultureCode.h"
#include "game/core/GraphicAlternative.h"
#include "game/core/LanguageCode.h"

namespace engine {
class TypeInfo;
}

namespace plateful {

class Language;

class GameControl : public engine::Component {
  PLATEFUL_COMPONENT(GameControl, engine::Component)

  // A mini-game class named by its type name. The classes are built by later work and register
  // themselves with the engine's type registry; until a class exists, type() is nullptr and the
  // name alone keys statistics, texts, templates and buttons.
  struct MiniGameType {
    std::string_view typeName;
    const engine::TypeInfo* type() const;
    bool operator==(const MiniGameType&) const = default;
  };

  // What this program was built with (PLATEFUL_ART_SET, PLATEFUL_LANGUAGE: defined in
  // BuildConfig.cpp); what a fresh GameControl carries.
  static GraphicAlternative ConfiguredGraphicAlternative();
  static LanguageCode ConfiguredLangCode();
  // The language table of the build (assets/lang/<en|sv>.json, compiled in), as JSON text.
  static std::string_view ConfiguredLanguageTableText();
  // That table, read once; an empty table (with an error in the debug log) when it is unreadable.
  static std::shared_ptr<const Language> ConfiguredLanguage();

  // The scene's instance, switched off or not, cached; nullptr when the scene has none.
  static GameControl* instance();
  // The instance's table, or the build's table when there is no instance.
  static const Language& language();
  static CultureCode localizationCode() { return CultureCode::SE; }
  // A new list on every call, in menu order.
  static std::vector<MiniGameType> orderedMiniGameTypes();
  static std::vector<std::string> orderedMiniGameTypeNames();
  // Food items presented in one play of the mini-game class named `gameType`.
  static int GetNumberOfFoodItemsPerSession(std::string_view gameType);
  // The same for the class of `game`.
  static int GetNumberOfFoodItemsPerSession(const engine::Component& game);
  // The art set in use: the instance's, or the build's when there is no instance.
  static GraphicAlternative CurrentGraphicAlternative();
  // Sets the art set of the configuration and tells every screen template (authoring only).
  static void SetGraphicAlternative(GraphicAlternative alt);
  // Closes top screens until a menu or start screen is on top.
  static void GoHome();
  // Asks the program to end after the current frame (the start screen's close).
  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  static void ClearQuitRequest() { quitRequested_ = false; }

  // Replaces the instance's language table (e.g. to show the other language's texts).
  void SetLanguage(std::shared_ptr<const Language> table, LanguageCode code);

  GraphicAlternative graphicAlternative = ConfiguredGraphicAlternative();
  LanguageCode langCode = ConfiguredLangCode();

 protected:
  // Start step of the scene: loads the game state, writes it to the debug log and opens the
  // start screen.
  void Start() override;

 private:
  static inline bool quitRequested_ = false;
  std::shared_ptr<const Language> _language = ConfiguredLanguage();
};

}  // namespace plateful
