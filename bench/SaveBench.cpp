// The frame thread's time for a game state save (each shown food item saves) while every disk
// sync is made slow on purpose: the longest time the save as it is now (handed to the background
// writer) keeps the frame, against a frame (the floor of one: clear, one full-screen copy,
// present), against the disk's sync delay (a save that waited for one sync would take as long)
// and against the same save written on the frame thread, as it was before, in the same run.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/WriterThread.h"
#include "game/core/Paths.h"
#include "game/core/Utils.h"
#include "game/state/GameState.h"
#include "game/state/MiniGameStats.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFoods = 60;  // about a naming game's items, each with its count in the state

std::string Food(int i) { return "Food" + std::to_string(i % kFoods); }

// A state like a child's after some weeks: four games with their items shown, in a data folder
// of its own.
class SavedStateFolder {
 public:
  SavedStateFolder()
      : folder_(std::filesystem::temp_directory_path() / ("plateful-bench-save-" + std::to_string(::getpid()))) {
    engine::DataFolder::SetRoot(folder_);
    engine::Files::CreateFolders(plateful::Paths::persistentData());
    engine::Files::CreateFolders(plateful::Paths::saveTempFolder());
    plateful::GameState::ResetForTests();
    plateful::GameState::GetPlayerId();
    for (const char* game : {"NameTheFood", "FoodSorter", "MasterChef", "Activate"}) {
      for (int i = 0; i < kFoods; ++i) plateful::MiniGameStats::Get(game).SetItemExposeCnt(Food(i), i % 7);
    }
    plateful::GameState::WaitUntilSaved();
  }
  ~SavedStateFolder() {
    plateful::GameState::WaitUntilSaved();
    plateful::GameState::ResetForTests();
    engine::DataFolder::ResetRoot();
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path folder_;
};

struct Frames {
  double longestMs = 0;
  double totalMs = 0;
  void Add(Clock::time_point from) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    longestMs = std::max(longestMs, ms);
    totalMs += ms;
  }
};

// Each iteration shows a food item (which saves the state) twice, once with the save handed to
// the background writer, once with the state also written on the frame thread the way every
// save was before, and draws one floor frame.
void BM_SaveOnASlowDisk_Ratio(benchmark::State& state) {
  const auto syncDelay = std::chrono::milliseconds(state.range(0));
  SavedStateFolder folder;
  engine::Files::SetSyncDelay(syncDelay);
  plateful::MiniGameStats& stats = plateful::MiniGameStats::Get("NameTheFood");
  plateful_bench::CopyBaseline copy;
  Frames background, copyFrame, onFrameThread;
  int shown = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    stats.IncreaseItemExposeCnt(Food(shown++));
    background.Add(t0);

    t0 = Clock::now();
    copy.FrameOnce();
    copyFrame.Add(t0);

    t0 = Clock::now();
    stats.IncreaseItemExposeCnt(Food(shown++));
    plateful::Utils::SaveToJsonFile(plateful::GameState::instance(), plateful::GameState::filePath(),
                                    plateful::Paths::saveTempFolder());
    onFrameThread.Add(t0);
  }
  // The writes still queued are waited for outside the measured frames.
  engine::WriterThread::Instance().WaitUntilDone();
  engine::Files::SetSyncDelay(std::chrono::microseconds(0));
  const double frames = static_cast<double>(state.iterations());
  state.counters["disk_sync_ms"] = static_cast<double>(syncDelay.count());
  state.counters["longest_frame_ms_background_save"] = background.longestMs;
  state.counters["mean_copy_frame_ms"] = copyFrame.totalMs / frames;
  state.counters["longest_frame_ms_frame_thread_save"] = onFrameThread.longestMs;
  state.counters["mean_frame_ms_background_save"] = background.totalMs / frames;
  state.counters["mean_frame_ms_frame_thread_save"] = onFrameThread.totalMs / frames;
  state.counters["ratio_longest_background_vs_copy_frame"] = background.longestMs / (copyFrame.totalMs / frames);
  state.counters["ratio_longest_background_vs_disk_sync"] =
      background.longestMs / static_cast<double>(syncDelay.count());
  state.counters["ratio_longest_background_vs_frame_thread"] = background.longestMs / onFrameThread.longestMs;
}
BENCHMARK(BM_SaveOnASlowDisk_Ratio)->Arg(20)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
