// The values that live for one run: every scene starts with all of them off, and each scene
// keeps its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/log/LogManager.h"
#include "game/log/LogPlayback.h"
#include "game/log/PlaybackMode.h"
#include "game/screens/TestManager.h"
#include "game/state/GameState.h"

namespace plateful::testing {
namespace {

// Every run switch, read by the name the program knows it by.
std::vector<bool> Switches() {
  return {TestManager::shortGames,
          TestManager::overrideGameLock,
          TestManager::masterChefCheatTables,
          !(TestManager::curUnlockSequence == ""),
          TestManager::unlocked,
          LogPlayback::wantsResultPanel,
          LogPlayback::running,
          GameState::readOnly,
          LogManager::disabled};
}

void SwitchAllOn(PlaybackMode& playback) {
  TestManager::shortGames = TestManager::overrideGameLock = TestManager::masterChefCheatTables = true;
  TestManager::curUnlockSequence = "hs";
  TestManager::unlocked = true;
  LogPlayback::wantsResultPanel = true;
  playback.Begin();
  playback.LogLoading();
}

TEST(RunSwitchesTest, EachSceneStartsWithEverySwitchOffAndKeepsItsOwn) {
  const std::vector<bool> off(9, false), on(9, true);
  engine::Scene first;
  PlaybackMode playback;
  EXPECT_EQ(Switches(), off);
  SwitchAllOn(playback);
  EXPECT_EQ(Switches(), on);
  {
    engine::Scene next;
    EXPECT_EQ(Switches(), off) << "a new scene starts with everything off";
    PlaybackMode nextPlayback;
    SwitchAllOn(nextPlayback);
    EXPECT_TRUE(nextPlayback.held()) << "the older scene's playback is not this scene's";
  }
  EXPECT_EQ(Switches(), on) << "the older scene, current again, kept its own";
  EXPECT_EQ(std::string(TestManager::curUnlockSequence), "hs");
  {
    engine::Scene later;
    EXPECT_EQ(Switches(), off) << "nothing of a scene before reaches the next";
  }
}

}  // namespace
}  // namespace plateful::testing
