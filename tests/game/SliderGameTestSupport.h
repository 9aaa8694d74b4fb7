#pragma once
// The slider games in the game's real scene: opening them from the store, the button, and moving
// the slider's handle through real pointer events to the place of a value.

#include <gtest/gtest.h>

#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/autoplay/FoodSliderStrategy.h"
#include "game/minigames/FoodSliderGame.h"
#include "tests/game/ScreenTestSupport.h"

namespace plateful::testing {

// The settings panel hidden, as the top bar hides it in a game (the harness's hooks keep it open,
// and it would lie over the slider and the button).
inline void HideSettingsPanel(GameHarness& g) {
  if (engine::GameObject* panel = g.h().Find("SettingsPanel")) panel->SetActive(false);
}

// A fresh instance of the screen template named `type`, started (two frames).
template <class Game>
Game* OpenSliderGame(GameHarness& g, std::string_view type) {
  ScreenPrefabManager::CreateInstance(type);
  HideSettingsPanel(g);
  g.h().Step(2);
  return dynamic_cast<Game*>(g.top());
}

inline engine::Slider* WidgetOf(const FoodSliderGame& game) {
  return game.slider.get() ? game.slider->slider.get() : nullptr;
}

// Taps "ButtonNext" (start or next) and runs the frame that shows the item.
inline void TapNext(GameHarness& g, FoodSliderGame& game) {
  ASSERT_NE(game.btnNext.get(), nullptr);
  g.h().TapAt(g.h().ScreenPointOf(game.btnNext->gameObject()));
  g.h().Step(2);
}

enum class Press { Handle, AlreadyHeld };

// Presses the handle where it stands (unless the pointer holds it already), moves it in `steps`
// frames to where it stands for `value` and, unless `release` is false, lets go there (the
// answer).
inline void SlideTo(GameHarness& g, FoodSliderGame& game, float value, bool release = true, int steps = 12,
                    Press press = Press::Handle) {
  engine::Slider* widget = WidgetOf(game);
  ASSERT_NE(widget, nullptr);
  const engine::Vector2 from = g.h().ScreenPointOf(widget->handleRect.get());
  const engine::Vector2 to = FoodSliderStrategy::PixelForValue(*widget, value, g.h().ui());
  if (press == Press::Handle) g.h().PointerDown(from);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    g.h().PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    g.h().Step();
  }
  if (release) {
    g.h().PointerUp(to);
    g.h().Step();
  }
}

}  // namespace plateful::testing
