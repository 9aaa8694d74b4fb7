/*
 * Holds the program-wide choices of art set and language and answers questions about the
 * mini-games. The static getters prefer the scene's instance and fall back to the build's
 * configuration, so they also work before a scene exists. Start opens the first screen, and GoHome
 * unwinds the screen stack back to a menu.
 */
#include "game/core/GameControl.h"

#include <array>

#include "engine/core/TypeRegistry.h"
#include "engine/io/Debug.h"
#include "engine/io/Json.h"
#include "game/core/GameServices.h"
#include "game/localization/Language.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenPrefabManager.h"
#include "game/screens/ScreenStack.h"
#include "game/screens/TestManager.h"
#include "game/state/GameState.h"

namespace plateful {

namespace {

// The order here is the menu order. The names are also the keys for the type registry and the item
// counts, so each must match its class's type name exactly.
constexpr std::array<std::string_view, 7> kMiniGameOrder{"NameTheFood", "FoodSorter", "SugarRush", "SaltSeeker",
                                                         "FatBuster",   "MasterChef", "Activate"};

}  // namespace

const engine::TypeInfo* GameControl::MiniGameType::type() const { return engine::TypeRegistry::Find(typeName); }

// The static local runs the lambda on the first call only. A failed read is kept too: the empty
// table is returned from then on and the error is logged once.
std::shared_ptr<const Language> GameControl::ConfiguredLanguage() {
  static const std::shared_ptr<const Language> table = [] {
    engine::Result<Language> read = Language::FromJson(ConfiguredLanguageTableText());
    if (!read) {
      engine::Debug::LogError("language table " + std::string(ToName(ConfiguredLangCode())) + ": " + read.message());
      return std::make_shared<const Language>();
    }
    return std::make_shared<const Language>(std::move(read).value());
  }();
  return table;
}

GameControl* GameControl::instance() {
  GameServices* services = GameServices::current();
  return services ? services->gameControl() : nullptr;
}

// The reference points into a shared table. SetLanguage may release the instance's table, so do
// not hold the reference across a language change.
const Language& GameControl::language() {
  if (GameControl* control = instance(); control && control->_language) return *control->_language;
  return *ConfiguredLanguage();
}

std::vector<GameControl::MiniGameType> GameControl::orderedMiniGameTypes() {
  std::vector<MiniGameType> types;
  for (std::string_view name : kMiniGameOrder) types.push_back({name});
  return types;
}

std::vector<std::string> GameControl::orderedMiniGameTypeNames() {
  return {kMiniGameOrder.begin(), kMiniGameOrder.end()};
}

// The order of the tests matters: MasterChef keeps its 22 items even with short games on, while
// NameTheFood drops from 25 to 5 and the others from 10 to 5.
int GameControl::GetNumberOfFoodItemsPerSession(std::string_view gameType) {
  if (gameType == "MasterChef") return 22;
  if (TestManager::shortGames) return 5;
  if (gameType == "NameTheFood") return 25;
  return 10;
}

int GameControl::GetNumberOfFoodItemsPerSession(const engine::Component& game) {
  return GetNumberOfFoodItemsPerSession(game.TypeName());
}

GraphicAlternative GameControl::CurrentGraphicAlternative() {
  const GameControl* control = instance();
  return control ? control->graphicAlternative : ConfiguredGraphicAlternative();
}

void GameControl::SetGraphicAlternative(GraphicAlternative alt) {
  if (GameControl* control = instance()) control->graphicAlternative = alt;
  if (ScreenPrefabManager* store = ScreenPrefabManager::instance()) {
    // The `true` includes switched-off objects; the store itself is always off, so its templates
    // would be missed without it.
    for (ScreenBase* screen : store->GetComponentsInChildren<ScreenBase>(true)) {
      screen->SetGraphicAlternative(alt);
    }
  }
}

// Also ends when the stack runs empty. Each round relies on Close having changed the top by the
// time it returns; an unchanged top ends the loop, which would otherwise never finish.
void GameControl::GoHome() {
  while (ScreenBase* top = ScreenStack::top()) {
    if (top->IsA("MenuMiniGame") || top->IsA("StartScreen")) return;
    top->Close();
    if (ScreenStack::top() == top) return;  // the bottom screen: nothing below to go to
  }
}

void GameControl::SetLanguage(std::shared_ptr<const Language> table, LanguageCode code) {
  // A null table leaves the code unchanged as well, so table and code always change together.
  if (!table) return;
  _language = std::move(table);
  langCode = code;
}

void GameControl::Start() {
  Super::Start();
  // Reading the game state here, ahead of the next line, means it is loaded before the start
  // screen is created.
  engine::Debug::Log(engine::Json::Write(GameState::instance(), engine::JsonStyle::Indented));
  ScreenPrefabManager::CreateInstance("StartScreen");
}

}  // namespace plateful
