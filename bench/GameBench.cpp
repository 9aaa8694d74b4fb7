// The game's own frames, in its real scene (GameScene in the headless harness, 1920 × 1080):
//  - a frame of the mini-game menu at rest and of the food sorter waiting for a drag, each
//    against the floor of a frame (clear, one full-screen copy, present);
//  - a mascot record sent to the top screen's log (LogManager::TryAddEvent, which finds the top
//    screen first) against the same record written straight to that screen's log manager.
// Each reports engine/baseline in the "ratio" counter.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <chrono>
#include <string>
#include <string_view>

#include "engine/harness/Harness.h"
#include "engine/resources/Resources.h"
#include "game/GameScene.h"
#include "game/core/GameControl.h"
#include "game/log/LogManager.h"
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

// The game's scene with one screen opened above the start screen and left to come to rest (the
// bubble open, the music on), in a data folder of its own.
class GameFixture {
 public:
  GameFixture(std::string_view screen, bool draw) : h_(OptionsFor(draw)) {
    plateful::GameState::ResetForTests();
    plateful::GameScene::Build();
    h_.Step(2);  // the start screen opens
    plateful::ScreenPrefabManager::CreateInstance(screen);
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

void FrameRatio(benchmark::State& state, std::string_view screen) {
  GameFixture f(screen, true);
  if (!f.error().empty()) {
    state.SkipWithError(f.error().c_str());
    return;
  }
  CopyBaseline baseline;
  MeasureRatio(
      state, [&] { f.h().Step(); }, [&] { baseline.FrameOnce(); });
}

void BM_MenuFrame_Ratio(benchmark::State& state) { FrameRatio(state, "MenuMiniGame"); }
BENCHMARK(BM_MenuFrame_Ratio)->Unit(benchmark::kMicrosecond);

void BM_FoodSorterFrame_Ratio(benchmark::State& state) { FrameRatio(state, "FoodSorter"); }
BENCHMARK(BM_FoodSorterFrame_Ratio)->Unit(benchmark::kMicrosecond);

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
