// Peak memory of a session that visits the start screen, the mini-game menu, the journal and a
// game (the food sorter), every frame drawn at 1920 × 1080 in the headless harness. The session
// runs in a fresh child process each time; its peak resident memory is the kernel's count for
// that child (wait4), so nothing of this program is in the figure. The child also prints its
// resident memory after each screen and the longest frame of each visit (the frame that opens a
// screen decodes the pictures it shows first).
// A measurement printed for a person:  plateful_session_memory [RUNS]   (default 3; the largest)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "bench/ChildProcess.h"
#include "engine/harness/Harness.h"
#include "engine/resources/Resources.h"
#include "game/GameScene.h"
#include "game/core/GameControl.h"
#include "game/screens/ModalFullScreenPanel.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenPrefabManager.h"
#include "game/screens/ScreenStack.h"
#include "game/state/GameState.h"

namespace {

constexpr double kGoalMiB = 120;

// VmRSS and VmHWM of this process, in KiB.
std::pair<long, long> ResidentKb() {
  std::ifstream status("/proc/self/status");
  long rss = -1, hwm = -1;
  for (std::string key; status >> key;) {
    if (key == "VmRSS:") status >> rss;
    if (key == "VmHWM:") status >> hwm;
    status.ignore(1 << 12, '\n');
  }
  return {rss, hwm};
}

void Report(std::string_view stage, double longestFrameMs) {
  const auto [rss, hwm] = ResidentKb();
  std::printf("  %-10s resident %6.1f MiB, peak so far %6.1f MiB, longest frame %5.1f ms\n", std::string(stage).c_str(),
              rss / 1024.0, hwm / 1024.0, longestFrameMs);
}

// Runs `frames` frames one by one; the longest, in milliseconds.
double LongestOf(engine::Harness& h, int frames) {
  double longest = 0;
  for (int i = 0; i < frames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    h.Step();
    longest =
        std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  return longest;
}

bool Opened(std::string_view screen) {
  const plateful::ScreenBase* top = plateful::ScreenStack::top();
  if (top && top->TypeName() == screen) return true;
  std::fprintf(stderr, "the session did not reach %s\n", std::string(screen).c_str());
  return false;
}

int RunSession() {
  std::printf("session\n");
  std::fflush(stdout);
  bool ok = true;
  {
    engine::HarnessOptions options;
    options.resourceRoot = PLATEFUL_RESOURCES_DIR;
    engine::Harness h(options);
    plateful::GameState::ResetForTests();
    plateful::GameScene::Build();
    double longest = LongestOf(h, 120);
    ok = ok && Opened("StartScreen");
    Report("start", longest);
    ok = ok && h.Tap("ButtonStart");
    longest = LongestOf(h, 120);
    ok = ok && Opened("MenuMiniGame");
    Report("menu", longest);
    ok = ok && h.Tap("ButtonJournal");
    longest = LongestOf(h, 120);
    ok = ok && Opened("Journal");
    Report("journal", longest);
    h.PressBack();
    h.Step(30);
    plateful::ScreenPrefabManager::CreateInstance("FoodSorter");
    longest = LongestOf(h, 240);
    ok = ok && Opened("FoodSorter");
    Report("game", longest);
    plateful::ModalFullScreenPanel::ClearInstances();
    plateful::GameControl::ClearQuitRequest();
    engine::Resources::Reset();
  }
  plateful::GameState::ResetForTests();
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--session-child") return RunSession();
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  long peakKb = 0;
  for (int run = 0; run < runs; ++run) {
    const std::string errors = "/tmp/plateful-session-memory-" + std::to_string(getpid()) + ".txt";
    const plateful_bench::ChildResult r =
        plateful_bench::RunChild({plateful_bench::SelfProgram().string(), "--session-child"}, errors);
    if (!r.ok()) {
      std::fprintf(stderr, "plateful_session_memory: the session failed (status %d), its errors in %s:\n%s\n",
                   r.exitStatus, errors.c_str(), r.output.c_str());
      return 1;
    }
    std::remove(errors.c_str());
    if (run == 0) std::fputs(r.output.substr(r.output.find('\n') + 1).c_str(), stdout);
    peakKb = std::max(peakKb, r.peakRssKb);
  }
  const double peakMiB = peakKb / 1024.0;
  std::printf(
      "peak memory of the session (start, menu, journal, food sorter; largest of %d): %.1f MiB, "
      "goal %.0f MiB, ratio %.2f\n",
      runs, peakMiB, kGoalMiB, peakMiB / kGoalMiB);
  return 0;
}
