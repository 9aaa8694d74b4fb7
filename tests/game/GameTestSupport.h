#pragma once
// What the game core tests share: a fresh data folder, a fresh game state, a fake wall clock,
// a seeded random source, a scene with a fixed frame step (and so the test menu's and the log
// player's switches off) and the debug log captured.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "game/core/Settings.h"
#include "game/state/GameState.h"
#include "tests/engine/TempFolder.h"

namespace plateful::testing {

class GameCoreTest : public ::testing::Test {
 protected:
  static constexpr int64_t kStartMillis = 1712345678901;

  GameCoreTest() : clockOverride_(clock) {
    engine::DataFolder::SetRoot(temp.path());
    engine::Random::Seed(1234);
    GameState::ResetForTests();
    Settings::Reload();
    scene.SetFixedDeltaTime(1.0f / 60);
    engine::Debug::SetEchoToStderr(false);
    engine::Debug::StartCapture();
  }
  ~GameCoreTest() override {
    engine::Debug::StopCapture();
    engine::Debug::SetEchoToStderr(true);
    GameState::ResetForTests();
    engine::DataFolder::ResetRoot();
  }

  bool Logged(engine::LogLevel level, std::string_view fragment) const {
    return engine::Debug::Captured(level, fragment);
  }
  std::string ReadFile(const std::string& file) const {
    engine::Result<std::string> text = engine::Files::ReadAllText(file);
    return text ? text.value() : std::string("<unreadable: ") + text.message() + ">";
  }

  engine::testing::TempFolder temp;
  engine::FakeClock clock{kStartMillis};
  engine::Scene scene;

 private:
  engine::Clock::Override clockOverride_;
};

}  // namespace plateful::testing
