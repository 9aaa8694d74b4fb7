#pragma once
// What the replay tests share: a play recorded by the autoplayer with a fixed seed into the
// harness's fresh data folder, the log files once the background writer has written them, and
// every log of the folder replayed and checked (HeadlessReplay, as `--verify-replay` does).
//
// A game built later replays through the same path: its test is one more name in
// RecordedPlayReplays' list (ReplayFidelityTest.cpp).

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/WriterThread.h"
#include "game/autoplay/Autoplayer.h"
#include "game/log/HeadlessReplay.h"
#include "game/screens/MascotHooks.h"
#include "tests/game/ScreenTestSupport.h"

namespace plateful::testing {

// Returns once the background writer has written everything handed to it so far.
inline void WaitForLogWriter() {
  std::promise<void> written;
  std::future<void> done = written.get_future();
  engine::WriterThread::Instance().Post([&written] { written.set_value(); });
  done.wait();
}

// The autoplayer plays `game` once from the start screen with `seed` (every game unlocked) and
// goes home; a failure says why.
inline ::testing::AssertionResult RecordWithAutoplay(GameHarness& g, const std::string& game, uint64_t seed = 3) {
  TestManager::overrideGameLock = true;
  // The real settings panel, which the top bar hides in a game: the harness's stand-in would
  // stay open over the slider games' right side.
  MascotHooks::overrides().showSettingsPanel = nullptr;
  MascotHooks::overrides().isSettingsPanelShown = nullptr;
  AutoplayOptions options;
  options.game = game;
  options.seed = seed;
  options.outShare = 0.2f;
  Autoplayer player(g.h().ui(), options);
  for (int i = 0; i < 200000 && player.Tick() == Autoplayer::State::Running; ++i) g.h().Step();
  if (player.state() != Autoplayer::State::Finished) {
    return ::testing::AssertionFailure() << "autoplay of " << game << " did not finish: " << player.message();
  }
  g.h().Step(5);
  WaitForLogWriter();
  return ::testing::AssertionSuccess();
}

// The event logs in the harness's data folder.
inline std::vector<std::string> LogsOf(GameHarness& g) { return HeadlessReplay::FindLogs(g.h().dataFolder().string()); }

// The newest log of a screen type.
inline std::string NewestLog(const std::string& screen) {
  std::vector<std::string> files = engine::Files::ListFiles(LogManager::GetLogDir(screen), "*.log");
  std::sort(files.begin(), files.end());
  return files.empty() ? std::string() : files.back();
}

// Every log of the harness's folder replayed in its scene and compared with its recording.
inline std::vector<HeadlessReplay::Verdict> VerifyAllLogs(GameHarness& g) {
  HeadlessReplay replay([&g] { g.h().Step(); }, g.h().options().fixedStep);
  std::vector<HeadlessReplay::Verdict> verdicts;
  for (const std::string& log : LogsOf(g)) verdicts.push_back(replay.Verify(log));
  return verdicts;
}

// Every file below `folder` with its content.
inline std::map<std::string, std::string> FolderSnapshot(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& file : engine::Files::ListFiles(folder, "*", true)) {
    engine::Result<std::string> text = engine::Files::ReadAllText(file);
    files[file] = text ? text.value() : "<unreadable>";
  }
  return files;
}

}  // namespace plateful::testing
