// Cost of the game's event log: a record through LogManager (stamping, tag, JSON, buffer, the
// frame's flush) against the same bytes formatted by hand for each record and written with a
// plain buffered write, in the same loop; and the
// longest time a frame spends logging while the disk is made slow on purpose.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/FakeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FieldVisitor.h"
#include "engine/io/Json.h"
#include "engine/io/LineWriter.h"
#include "game/core/Utils.h"
#include "game/log/LogEventBase.h"
#include "game/log/LogManager.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenStack.h"

namespace {

using plateful_bench::AppendDragLineByHand;
using plateful_bench::DragFields;
using plateful_bench::PlainWriter;

using SteadyClock = std::chrono::steady_clock;
using plateful::LogEventBase;
using plateful::LogManager;

// The shape of a drag record.
class BenchScreen {
 public:
  struct DragEvent final : LogEventBase {
    PLATEFUL_LOG_RECORD(BenchScreen, DragEvent)
    DragEvent() = default;
    DragEvent(std::string_view name, float x) : LogEventBase(name), pos{x, 431.25f, 0} {}
    std::string src = "Banana";
    std::string data = R"({"zone":"Carbs","hit":true})";
    engine::Vector3 pos;
    void Describe(engine::FieldVisitor& v) override {
      LogEventBase::Describe(v);
      v.Field("src", src);
      v.Field("data", data);
      v.Field("pos", pos);
    }
  };
};

constexpr int kRecordsPerFlush = 1000;  // a busy second of dragging

// A scene with one live screen carrying a LogManager, a data folder of its own and a fake wall
// clock that the benchmark moves on by a second whenever a frame should flush.
class LoggingScreen {
 public:
  LoggingScreen()
      : folder_(std::filesystem::temp_directory_path() / ("plateful-logbench-" + std::to_string(::getpid()))),
        clock_(1712345678901),
        use_(clock_) {
    engine::DataFolder::SetRoot(folder_);
    scene_.SetFixedDeltaTime(1.0f / 60);
    engine::GameObject::Create("ScreenStack")->AddComponent<plateful::ScreenStack>();
    engine::GameObject* screen = engine::GameObject::Create("FoodSorter");
    screen->AddComponent<plateful::ScreenBase>();
    log_ = screen->AddComponent<LogManager>();
    scene_.Step();
  }
  ~LoggingScreen() {
    engine::Object::DestroyImmediate(log_->gameObject());
    std::filesystem::remove_all(folder_);
    engine::DataFolder::ResetRoot();
  }
  void Log(float x) { log_->AddEvent(BenchScreen::DragEvent("dragMove", x)); }
  // A frame a second after the last: the manager flushes in it.
  void FlushingFrame() {
    clock_.SetWallMillis(clock_.WallMillis() + 1001);
    scene_.Step();
  }
  // The fields a record made now holds, stamped as LogEventBase stamps them; and the line the log
  // writes for a record made now.
  DragFields Fields(float x) const {
    return {plateful::Utils::currentTimeMillis(), static_cast<int32_t>(scene_.frameCount()), x, 431.25f, 0};
  }
  std::string Line(float x) const {
    BenchScreen::DragEvent record("dragMove", x);
    return std::string(record.typeTag()) + engine::Json::Write(record) + "\n";
  }

 private:
  std::filesystem::path folder_;
  engine::FakeClock clock_;
  engine::Clock::Override use_;
  engine::Scene scene_;
  LogManager* log_;
};

// Both paths timed side by side in the same loop, so the ratio sees the same machine state.
// The by-hand side stamps its records as the log does (the wall clock, the frame number).
void BM_LogManager_RecordVsByHand(benchmark::State& state) {
  LoggingScreen screen;
  for (float x : {0.0f, 0.37f, 812.5f, 36999.63f}) {
    std::string hand;
    AppendDragLineByHand(hand, BenchScreen::DragEvent::kTypeTag, screen.Fields(x));
    if (hand != screen.Line(x)) {
      state.SkipWithError(("the hand-made line differs: " + hand).c_str());
      return;
    }
  }
  PlainWriter plain(kRecordsPerFlush);
  const auto x = [](int i) { return static_cast<float>(i % 100000) * 0.37f; };
  double oursNs = 0, plainNs = 0;
  int i = 0;
  for (auto _ : state) {
    const auto t0 = SteadyClock::now();
    for (int k = 0; k < kRecordsPerFlush; ++k) screen.Log(x(i + k));
    screen.FlushingFrame();
    const auto t1 = SteadyClock::now();
    for (int k = 0; k < kRecordsPerFlush; ++k) {
      AppendDragLineByHand(plain.buffer(), BenchScreen::DragEvent::kTypeTag, screen.Fields(x(i + k)));
      plain.Done();
    }
    const auto t2 = SteadyClock::now();
    i += kRecordsPerFlush;
    oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    plainNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  const double records = static_cast<double>(state.iterations()) * kRecordsPerFlush;
  state.counters["ours_ns_per_record"] = oursNs / records;
  state.counters["by_hand_ns_per_record"] = plainNs / records;
  state.counters["ratio_ours_vs_by_hand"] = oursNs / plainNs;
}
BENCHMARK(BM_LogManager_RecordVsByHand)->Unit(benchmark::kMillisecond);

// Frames of 20 records, each frame flushing, so a slow write is nearly always under way: the
// longest time the frame thread spends logging (records plus the frame step) must not follow
// the disk's delay.
void BM_LogManager_FrameStallWithSlowDisk(benchmark::State& state) {
  const auto delay = std::chrono::milliseconds(state.range(0));
  double longestUs = 0, totalUs = 0;
  {
    LoggingScreen screen;
    engine::LineWriter::SetWriteDelay(delay);
    int i = 0;
    for (auto _ : state) {
      const auto t0 = SteadyClock::now();
      for (int k = 0; k < 20; ++k) screen.Log(static_cast<float>(i++));
      screen.FlushingFrame();
      const double us = std::chrono::duration<double, std::micro>(SteadyClock::now() - t0).count();
      longestUs = std::max(longestUs, us);
      totalUs += us;
    }
  }  // closing the file waits for the queued slow writes, outside the measured frames
  engine::LineWriter::SetWriteDelay(std::chrono::microseconds(0));
  state.counters["longest_frame_us"] = longestUs;
  state.counters["mean_frame_us"] = totalUs / static_cast<double>(state.iterations());
  state.counters["disk_delay_ms"] = static_cast<double>(delay.count());
}
BENCHMARK(BM_LogManager_FrameStallWithSlowDisk)
    ->Arg(0)
    ->Arg(5)
    ->Arg(50)
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
