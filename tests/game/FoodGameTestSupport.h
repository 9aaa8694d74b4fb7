#pragma once
// Food game screens of the tests in the game's scene: a template of a test class in the screen
// template store, with a LogManager and a FoodItemContainer "Items" (its pivot in the middle of
// the screen), filled by the template building step from the real food item templates; then a
// live instance of it, as the menu opens one.

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/UiFactory.h"
#include "game/food/FoodItemContainer.h"
#include "game/screens/ScreenPrefabManager.h"
#include "tests/game/ScreenTestSupport.h"

namespace plateful::testing {

// A screen template of class T named like T below the store; the caller adds its parts and
// then runs Rebuild (the template building step).
template <class T>
T* AddFoodGameTemplate() {
  const std::string name(T::StaticType().name());
  engine::GameObject* t = engine::UiFactory::CreateObject(name, ScreenPrefabManager::instance()->gameObject());
  engine::UiFactory::Stretch(t);
  auto* game = t->AddComponent<T>();
  t->AddComponent<LogManager>();
  engine::GameObject* items = engine::UiFactory::CreateObject("Items", t);
  engine::UiFactory::Place(items, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  items->AddComponent<FoodItemContainer>();
  return game;
}

// A live instance of the template of T, started.
template <class T>
T* OpenFoodGame(GameHarness& g) {
  ScreenBase* screen = ScreenPrefabManager::CreateInstance(T::StaticType().name());
  g.h().Step(2);
  return dynamic_cast<T*>(screen);
}

// The (event, data) pairs of the screen events in the screen's log, in order.
inline std::vector<std::pair<std::string, std::string>> ScreenEvents(GameHarness& g, const std::string& screen,
                                                                     std::size_t atLeastLines) {
  std::vector<std::pair<std::string, std::string>> events;
  for (const std::string& line : g.LogLines(screen, atLeastLines)) {
    if (line.rfind("ScreenBase+LogEvent", 0) != 0) continue;
    std::string json = line.substr(line.find('{'));
    for (std::size_t at; (at = json.find(":#")) != std::string::npos;) json.replace(at, 2, ":0");
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) continue;
    events.emplace_back(j["eventName"].get<std::string>(), j.value("data", std::string()));
  }
  return events;
}

}  // namespace plateful::testing
