#pragma once
// Food game screens of the tests in the game's scene: a template of a test class in the screen
// template store, with a LogManager and a FoodItemContainer "Items" (its pivot in the middle of
// the screen), filled by the template building step from the real food item templates; then a
// live instance of it, as the menu opens one.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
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

// Closes the screen, which writes its whole log out, and returns the log's lines once the
// background writer has written the screen's "close" (time and frame fields masked as "#").
inline std::vector<std::string> CloseAndReadLog(GameHarness& g, ScreenBase* screen) {
  const std::string name = screen->name();
  screen->Close();
  g.h().Step(2);
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) {
    lines = g.LogLines(name, 1);
    if (std::any_of(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.find(R"("eventName":"close")") != std::string::npos; })) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return lines;
}

// A masked log line's JSON object; null when the line holds none.
inline nlohmann::json LineJson(const std::string& line) {
  const std::size_t brace = line.find('{');
  if (brace == std::string::npos) return nullptr;
  std::string json = line.substr(brace);
  for (std::size_t at; (at = json.find(":#")) != std::string::npos;) json.replace(at, 2, ":0");
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  return j.is_object() ? j : nlohmann::json();
}

// The JSON of the lines whose record has the type tag `tag`, in order.
inline std::vector<nlohmann::json> RecordsOfType(const std::vector<std::string>& lines, std::string_view tag) {
  std::vector<nlohmann::json> found;
  for (const std::string& line : lines) {
    if (line.size() > tag.size() && line.compare(0, tag.size(), tag) == 0 && line[tag.size()] == '{') {
      found.push_back(LineJson(line));
    }
  }
  return found;
}

// The (event, data) pairs of the screen events among the lines, in order.
inline std::vector<std::pair<std::string, std::string>> ScreenEvents(const std::vector<std::string>& lines) {
  std::vector<std::pair<std::string, std::string>> events;
  for (const nlohmann::json& j : RecordsOfType(lines, ScreenBase::LogEvent::kTypeTag)) {
    if (j.is_object()) events.emplace_back(j["eventName"].get<std::string>(), j.value("data", std::string()));
  }
  return events;
}

inline std::vector<std::string> EventNames(const std::vector<std::pair<std::string, std::string>>& events) {
  std::vector<std::string> names;
  for (const auto& e : events) names.push_back(e.first);
  return names;
}

}  // namespace plateful::testing
