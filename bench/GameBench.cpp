// The game's own frames, in its real scene (GameScene in the headless harness, 1920 × 1080):
//  - a drawn frame of the start screen, the mini-game menu and the journal at rest, and of each
//    mini-game with a food (or activity, or slider handle) held mid-drag, each against the floor
//    of a frame in plain SDL (clear, one full-screen same-format copy, present);
//  - a mascot record sent to the top screen's log (LogManager::TryAddEvent, which finds the top
//    screen first) against the same record written straight to that screen's log manager.
// Each reports engine/baseline in the "ratio" counter.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/RandomStream.h"
#include "engine/harness/Harness.h"
#include "engine/input/PointerScript.h"
#include "engine/resources/Resources.h"
#include "game/GameScene.h"
#include "game/autoplay/AutoplayOptions.h"
#include "game/autoplay/AutoplayStrategy.h"
#include "game/core/GameControl.h"
#include "game/log/LogManager.h"
#include "game/minigames/MiniGame.h"
#include "game/screens/ModalFullScreenPanel.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenPrefabManager.h"
#include "game/screens/ScreenStack.h"
#include "game/state/GameState.h"
#include "game/widgets/Heart.h"

namespace {

using plateful_bench::BenchClock;
using plateful_bench::CopyBaseline;
using plateful_bench::MeasureRatio;

engine::HarnessOptions OptionsFor(bool draw) {
  engine::HarnessOptions options;
  options.render = draw;
  options.resourceRoot = PLATEFUL_RESOURCES_DIR;
  return options;
}

// The game's scene with one screen opened above the start screen (or the start screen alone, for
// "StartScreen") and left to come to rest (the bubble open, the music on), in a data folder of
// its own.
class GameFixture {
 public:
  GameFixture(std::string_view screen, bool draw) : h_(OptionsFor(draw)) {
    plateful::GameState::ResetForTests();
    plateful::GameScene::Build();
    h_.Step(2);  // the start screen opens
    if (screen != "StartScreen") plateful::ScreenPrefabManager::CreateInstance(screen);
    h_.Step(180);
    top_ = plateful::ScreenStack::top();
    if (!top_ || top_->TypeName() != screen) {
      error_ = "the scene did not open " + std::string(screen);
    }
  }
  ~GameFixture() {
    plateful::ModalFullScreenPanel::ClearInstances();
    plateful::GameControl::ClearQuitRequest();
    engine::Resources::Reset();
    plateful::GameState::ResetForTests();
  }
  GameFixture(const GameFixture&) = delete;
  GameFixture& operator=(const GameFixture&) = delete;

  engine::Harness& h() { return h_; }
  plateful::ScreenBase* top() const { return top_; }
  const std::string& error() const { return error_; }

 private:
  engine::Harness h_;
  plateful::ScreenBase* top_ = nullptr;
  std::string error_;
};

// Plays the autoplayer's strategy for the game on top until it starts a drag, then stops the
// gesture halfway with the pointer held down: the item stays in the child's finger.
bool HoldMidDrag(GameFixture& f, std::string& error) {
  auto* game = dynamic_cast<plateful::MiniGame*>(f.top());
  if (!game) {
    error = "the top screen is not a mini-game";
    return false;
  }
  plateful::AutoplayOptions options;
  engine::RandomStream random(options.seed);
  std::unique_ptr<plateful::AutoplayStrategy> strategy = plateful::AutoplayStrategy::Create(*game, options, random);
  if (!strategy) {
    error = "no autoplay strategy for " + std::string(game->TypeName());
    return false;
  }
  engine::PointerScript& pointer = f.h().pointer();
  for (int frame = 0; frame < 60 * 60; ++frame) {
    if (pointer.idle()) strategy->Act(*game, pointer, f.h().ui());
    if (pointer.pending() >= plateful::AutoplayStrategy::kMinDragFrames) {
      for (int half = pointer.pending() / 2; half > 0; --half) {
        pointer.Advance();
        f.h().Step();
      }
      pointer.Clear();
      return true;
    }
    pointer.Advance();
    f.h().Step();
  }
  error = "the strategy started no drag in a minute of frames";
  return false;
}

// When PLATEFUL_BENCH_SCREENSHOTS names a folder, each frame benchmark leaves a picture of the
// frame it measures there, for a person to check what was timed.
void MaybeScreenshot(GameFixture& f, std::string_view name) {
  const char* folder = std::getenv("PLATEFUL_BENCH_SCREENSHOTS");
  if (!folder || !*folder) return;
  std::filesystem::create_directories(folder);
  f.h().Screenshot(std::filesystem::path(folder) / (std::string(name) + ".png"));
}

// A drawn frame of `screen` (opened above the start screen; "StartScreen" alone), mid-drag when
// asked, against the plain SDL copy. Mid-drag the held pointer moves a few pixels every frame,
// so the dragged item is drawn somewhere new each time.
void ScreenFrameRatio(benchmark::State& state, std::string_view screen, bool midDrag) {
  GameFixture f(screen, true);
  std::string error = f.error();
  if (error.empty() && midDrag) HoldMidDrag(f, error);
  CopyBaseline baseline;
  if (error.empty() && !baseline.ok()) error = "the plain SDL baseline could not be set up";
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  MaybeScreenshot(f, screen);
  const engine::Vector2 held = f.h().pointer().lastPixel();
  int frame = 0;
  MeasureRatio(
      state,
      [&] {
        if (midDrag) {
          f.h().pointer().Move(held + engine::Vector2{(frame++ % 2) ? -3.0f : 3.0f, 0});
          f.h().pointer().Advance();
        }
        f.h().Step();
      },
      [&] { baseline.FrameOnce(); });
}

void BM_StartFrame_Ratio(benchmark::State& state) { ScreenFrameRatio(state, "StartScreen", false); }
BENCHMARK(BM_StartFrame_Ratio)->Unit(benchmark::kMicrosecond);

void BM_MenuFrame_Ratio(benchmark::State& state) { ScreenFrameRatio(state, "MenuMiniGame", false); }
BENCHMARK(BM_MenuFrame_Ratio)->Unit(benchmark::kMicrosecond);

void BM_JournalFrame_Ratio(benchmark::State& state) { ScreenFrameRatio(state, "Journal", false); }
BENCHMARK(BM_JournalFrame_Ratio)->Unit(benchmark::kMicrosecond);

// Each game of the menu, in its order, mid-drag.
void BM_GameMidDragFrame_Ratio(benchmark::State& state, std::string_view game) { ScreenFrameRatio(state, game, true); }
BENCHMARK_CAPTURE(BM_GameMidDragFrame_Ratio, NameTheFood, "NameTheFood")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameMidDragFrame_Ratio, FoodSorter, "FoodSorter")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameMidDragFrame_Ratio, SugarRush, "SugarRush")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameMidDragFrame_Ratio, SaltSeeker, "SaltSeeker")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameMidDragFrame_Ratio, FatBuster, "FatBuster")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameMidDragFrame_Ratio, MasterChef, "MasterChef")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameMidDragFrame_Ratio, Activate, "Activate")->Unit(benchmark::kMicrosecond);

// Batches of records, each side timed on its own, with a flushing frame between batches (not
// timed) so the buffered lines stay few.
void BM_MascotRecordThroughTopScreen_Ratio(benchmark::State& state) {
  constexpr int kBatch = 200;
  GameFixture f("FoodSorter", false);
  plateful::LogManager* manager = f.top() ? f.top()->GetComponent<plateful::LogManager>() : nullptr;
  if (!manager) {
    state.SkipWithError(f.error().empty() ? "the food sorter has no log manager" : f.error().c_str());
    return;
  }
  const plateful::Heart::LogEvent record(plateful::Heart::State::Happy);
  BenchClock::duration throughTop{}, direct{};
  for (auto _ : state) {
    const auto t0 = BenchClock::now();
    for (int i = 0; i < kBatch; ++i) plateful::LogManager::TryAddEvent(record);
    const auto t1 = BenchClock::now();
    for (int i = 0; i < kBatch; ++i) manager->AddEvent(record);
    const auto t2 = BenchClock::now();
    throughTop += t1 - t0;
    direct += t2 - t1;
    f.h().clock().SetWallMillis(f.h().clock().WallMillis() + 1001);
    f.h().Step();
  }
  const double records = static_cast<double>(state.iterations()) * kBatch;
  const double topNs = std::chrono::duration<double, std::nano>(throughTop).count() / records;
  const double directNs = std::chrono::duration<double, std::nano>(direct).count() / records;
  state.counters["through_top_ns"] = topNs;
  state.counters["direct_ns"] = directNs;
  state.counters["ratio"] = topNs / directNs;
}
BENCHMARK(BM_MascotRecordThroughTopScreen_Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
