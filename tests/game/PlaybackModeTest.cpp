// The log player's playback mode: the switches it moves at the player's steps, what they do to
// the game state and the logs, and who may move them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "game/log/LogManager.h"
#include "game/log/LogPlayback.h"
#include "game/log/PlaybackMode.h"
#include "game/screens/ScreenBase.h"
#include "game/state/GameState.h"
#include "game/state/ScreenStats.h"
#include "tests/game/GameTestSupport.h"

namespace plateful::testing {

// Holds a playback mode as a log player does: begun (and a log loaded) at its start.
class PlaybackModeHolder : public engine::Component {
  PLATEFUL_COMPONENT(PlaybackModeHolder, engine::Component)
 public:
  PlaybackMode playback;

 protected:
  void Start() override {
    playback.Begin();
    playback.LogLoading();
  }
};

namespace {

class PlaybackModeTest : public GameCoreTest {
 protected:
  struct Effects {
    bool saved;    // a save wrote the state file
    bool counted;  // a statistic took its new value
    bool logged;   // a record on a screen without a file yet made its log file
    bool operator==(const Effects&) const = default;
  };
  Effects Try(const std::string& screen) {
    GameState::WaitUntilSaved();
    std::filesystem::remove(GameState::filePath());
    GameState::Save();
    ScreenStats& stats = ScreenStats::Get("MenuMiniGame");
    const int before = stats.ViewCnt();
    stats.SetViewCnt(before + 1);
    auto* log = engine::GameObject::Create(screen)->AddComponent<LogManager>();
    log->AddEvent(ScreenBase::LogEvent("note", screen, ""));
    GameState::WaitUntilSaved();
    return {std::filesystem::exists(GameState::filePath()), stats.ViewCnt() != before, log->filename().has_value()};
  }
};

TEST_F(PlaybackModeTest, ThePlayersStepsMoveTheSwitchesTogether) {
  PlaybackMode playback;
  const struct Step {
    const char* name;
    void (PlaybackMode::*step)();
    bool running, disabled;
    Effects effects;
  } steps[] = {
      {"BeforeThePlayer", nullptr, false, false, {true, true, true}},
      // The player screen's own start is still logged, but nothing it causes is saved.
      {"PlayerStarted", &PlaybackMode::Begin, true, false, {false, false, true}},
      {"LogLoaded", &PlaybackMode::LogLoading, true, true, {false, false, false}},
      {"NextLogLoaded", &PlaybackMode::LogLoading, true, true, {false, false, false}},
      {"PlayerClosed", &PlaybackMode::End, false, false, {true, true, true}},
  };
  for (const Step& s : steps) {
    if (s.step) (playback.*s.step)();
    EXPECT_EQ(LogPlayback::running, s.running) << s.name;
    EXPECT_EQ(GameState::readOnly, s.running) << s.name;
    EXPECT_EQ(LogManager::disabled, s.disabled) << s.name;
    const Effects e = Try(s.name);
    EXPECT_EQ(e.saved, s.effects.saved) << s.name;
    EXPECT_EQ(e.counted, s.effects.counted) << s.name;
    EXPECT_EQ(e.logged, s.effects.logged) << s.name;
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Message, "Gamestate sparas inte vid log playback"));
}

TEST_F(PlaybackModeTest, OnlyThePlayerThatBeganLoadsAndEnds) {
  PlaybackMode stray;
  stray.LogLoading();
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "without a started log player"));
  EXPECT_FALSE(LogManager::disabled);

  PlaybackMode player, second;
  player.Begin();
  second.Begin();
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "a log player already runs"));
  EXPECT_TRUE(player.held());
  EXPECT_FALSE(second.held());
  second.LogLoading();
  second.End();
  EXPECT_TRUE(LogPlayback::running) << "the second ended nothing";
  EXPECT_FALSE(LogManager::disabled) << "the second loaded nothing";

  player.End();
  EXPECT_FALSE(LogPlayback::running);
  second.Begin();
  EXPECT_TRUE(second.held()) << "once the first has ended, another may begin";
}

TEST_F(PlaybackModeTest, ACopyOfAPlayerHoldsNothingAndAPlayerGoneWithoutClosingEndsThePlayback) {
  auto* player = engine::GameObject::Create("LogPlayback")->AddComponent<PlaybackModeHolder>();
  scene.Step();
  ASSERT_TRUE(player->playback.held());
  PlaybackModeHolder* copy = engine::Object::Instantiate(player);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->playback.held());
  engine::Object::DestroyImmediate(copy->gameObject());
  EXPECT_TRUE(LogManager::disabled) << "the copy ended nothing";

  engine::Object::DestroyImmediate(player->gameObject());
  EXPECT_FALSE(LogPlayback::running);
  EXPECT_FALSE(LogManager::disabled);
  EXPECT_EQ(Try("AfterThePlayer"), (Effects{true, true, true}));
}

}  // namespace
}  // namespace plateful::testing
