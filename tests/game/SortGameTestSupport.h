#pragma once
// The two sorting games in the game's real scene: opening them from the store, the item on show,
// dragging it onto a zone through real pointer events, and the screen events of their logs.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "game/core/Utils.h"
#include "game/minigames/ResultPanel.h"
#include "game/minigames/sortthefood/STFDropZone.h"
#include "game/minigames/sortthefood/SortTheFood.h"
#include "tests/engine/MediaTestSupport.h"
#include "tests/game/ScreenTestSupport.h"

namespace plateful::testing {

// A fresh instance of the screen template named `type`, started (two frames).
template <class Game>
Game* OpenSortGame(GameHarness& g, std::string_view type) {
  ScreenPrefabManager::CreateInstance(type);
  g.h().Step(2);
  return dynamic_cast<Game*>(g.top());
}

inline FoodItem* ShownItem(const SortTheFood& game) { return game.provider ? game.provider->curItem() : nullptr; }

// Also in a template, which lies in the switched-off store.
inline STFDropZone* ZoneNamed(const SortTheFood& game, std::string_view name) {
  for (STFDropZone* zone : game.GetComponentsInChildren<STFDropZone>(true))
    if (zone->gameObject()->name() == name) return zone;
  return nullptr;
}

// Presses on the item, moves in `steps` frames to the middle of the zone's trigger, holds it
// there a frame and, unless `release` is false, lets go.
inline void DragOnto(GameHarness& g, FoodItem& item, STFDropZone& zone, bool release = true, int steps = 12) {
  const engine::Vector2 from = g.h().ScreenPointOf(item.gameObject());
  const engine::Vector2 to = g.h().ScreenPointOf(zone.gameObject());
  g.h().PointerDown(from);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    g.h().PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    g.h().Step();
  }
  // A frame over the zone before letting go, as a finger rests there: the trigger pass of the
  // frame that moved the item has run before the move.
  g.h().Step();
  if (release) g.h().PointerUp(to);
}

// The lines of the screen's newest log once one of them contains `needle`. The log writer
// flushes as the frames go by, so this runs frames while it waits (at most 300).
inline std::vector<std::string> LogLinesWith(GameHarness& g, const std::string& screen, std::string_view needle) {
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) {
    lines = g.LogLines(screen, 1);
    for (const std::string& line : lines)
      if (line.find(needle) != std::string::npos) return lines;
    g.h().Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ADD_FAILURE() << screen << " never logged " << needle;

  return lines;
}

inline nlohmann::json RecordOf(const std::string& line) {
  std::string json = line.substr(line.find('{'));
  for (std::size_t at; (at = json.find(":#")) != std::string::npos;) json.replace(at, 2, ":0");
  return nlohmann::json::parse(json, nullptr, false);
}

// The (event, data) pairs of the screen's own events, in order, up to one named `until`.
inline std::vector<std::pair<std::string, std::string>> ScreenEvents(GameHarness& g, const std::string& screen,
                                                                     const std::string& until) {
  std::vector<std::pair<std::string, std::string>> events;
  for (const std::string& line : LogLinesWith(g, screen, "\"eventName\":\"" + until + "\"")) {
    if (line.rfind("ScreenBase+LogEvent", 0) != 0) continue;
    const nlohmann::json j = RecordOf(line);
    if (j.is_object()) events.emplace_back(j["eventName"].get<std::string>(), j.value("data", std::string()));
  }
  return events;
}

// The drop records ("SortTheFood+DropEvent") of the screen's newest log, once there is one.
inline std::vector<nlohmann::json> DropEvents(GameHarness& g, const std::string& screen) {
  std::vector<nlohmann::json> drops;
  for (const std::string& line : LogLinesWith(g, screen, "SortTheFood+DropEvent"))
    if (line.rfind("SortTheFood+DropEvent", 0) == 0) drops.push_back(RecordOf(line));
  return drops;
}

// Taps the home button of the one result panel over the game (ASSERTs inside: call it through
// ASSERT_NO_FATAL_FAILURE) and runs the frames that take the child back to the menu.
inline void TapHomeOnResultPanel(GameHarness& g) {
  const std::vector<ResultPanel*> panels = g.h().scene().FindObjectsOfType<ResultPanel>();
  ASSERT_EQ(panels.size(), 1u);
  auto* home = Utils::GetChildComponentByName<engine::Button>(panels[0], "ButtonHome");
  ASSERT_NE(home, nullptr);
  g.h().TapAt(g.h().ScreenPointOf(home->gameObject()));
  g.h().Step(2);
}

// The game opened over the menu as a child would see it (the top bar hides the settings panel in
// a game; the harness's hooks keep it open, so it is hidden here), its first item settled.
template <class Game>
Game* OpenForScreenshots(GameHarness& g, std::string_view type) {
  if (!g.h().Tap("ButtonStart")) return nullptr;
  g.h().Step();
  Game* game = OpenSortGame<Game>(g, type);
  if (engine::GameObject* panel = g.h().Find("SettingsPanel")) panel->SetActive(false);
  g.h().Step(30);
  return game;
}

// build/test/<file>_<AltX>_<EN|SV>, to which a screenshot adds its moment and ".png".
inline std::string ScreenshotStem(const std::string& file, GraphicAlternative alt, LanguageCode lang) {
  return engine::test::TestOutputDir() + "/" + file + "_" + std::string(ToName(alt)) + "_" +
         (lang == LanguageCode::SV ? "SV" : "EN");
}

}  // namespace plateful::testing
