// Cost of logging: a record line through the JSON writer and the LineWriter against the same
// bytes formatted by hand for each record and written with a plain buffered write, and the time
// the frame thread spends in WriteLine/Flush while the disk is made slow on purpose; and the float
// formatter against std::to_chars.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FieldVisitor.h"
#include "engine/io/FloatText.h"
#include "engine/io/Json.h"
#include "engine/io/LineWriter.h"

namespace {

using plateful_bench::AppendDragLineByHand;
using plateful_bench::DragFields;
using plateful_bench::PlainWriter;

using engine::FieldVisitor;
using Clock = std::chrono::steady_clock;

// The shape of a drag record of the event log.
struct DragRecord : engine::Serializable {
  int64_t time = 1712345678901;
  int32_t frameIdx = 5120;
  std::string eventName = "dragMove";
  std::string src = "Banana";
  std::string data = R"({"zone":"Carbs","hit":true})";
  engine::Vector3 pos{812.5f, 431.25f, 0};
  void Describe(FieldVisitor& v) override {
    v.Field("time", time);
    v.Field("frameIdx", frameIdx);
    v.Field("eventName", eventName);
    v.Field("src", src);
    v.Field("data", data);
    v.Field("pos", pos);
  }
};

constexpr std::string_view kTag = "Draggable+LogEvent";
constexpr int kRecordsPerFlush = 1000;  // a busy second of dragging

// The dragged item's x for record i: a new float each time, below 37,000 px.
float X(int i) { return static_cast<float>(i % 100000) * 0.37f; }

std::filesystem::path BenchFile(const char* name) {
  return std::filesystem::temp_directory_path() /
         ("plateful-bench-" + std::to_string(::getpid()) + "-" + name + ".log");
}

// One record made, serialised and handed to the writer; a flush every kRecordsPerFlush records.
class RecordLogger {
 public:
  RecordLogger() { writer_.Open(BenchFile("records")); }
  ~RecordLogger() {
    writer_.Close();
    std::filesystem::remove(writer_.path());
  }
  void Log(int i) {
    record_.frameIdx = i;
    record_.pos.x = X(i);
    line_.assign(kTag);
    engine::Json::AppendTo(line_, record_);
    writer_.WriteLine(line_);
    if (++count_ % kRecordsPerFlush == 0) writer_.Flush();
  }

 private:
  engine::LineWriter writer_;
  DragRecord record_;
  std::string line_;
  int count_ = 0;
};

// The baseline: the same record's line, formatted by hand each time.
class HandLogger {
 public:
  void Log(int i) {
    AppendDragLineByHand(plain_.buffer(), kTag, Fields(i));
    plain_.Done();
  }
  static DragFields Fields(int i) {
    const DragRecord r;
    return {r.time, i, X(i), r.pos.y, r.pos.z};
  }

 private:
  PlainWriter plain_{kRecordsPerFlush};
};

// Why the two sides would not write the same bytes, or empty when they do.
std::string SameBytes() {
  for (int i : {0, 1, 7, 4321, 99999}) {
    DragRecord record;
    record.frameIdx = i;
    record.pos.x = X(i);
    std::string ours(kTag), hand;
    engine::Json::AppendTo(ours, record);
    ours += '\n';
    AppendDragLineByHand(hand, kTag, HandLogger::Fields(i));
    if (ours != hand) return "the hand-made line differs: " + hand + " vs " + ours;
  }
  return {};
}

void BM_RecordLine_JsonAndLineWriter(benchmark::State& state) {
  RecordLogger logger;
  int i = 0;
  for (auto _ : state) logger.Log(i++);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordLine_JsonAndLineWriter);

// The serialiser alone, to split the cost above.
void BM_RecordLine_JsonOnly(benchmark::State& state) {
  DragRecord record;
  std::string line;
  for (auto _ : state) {
    ++record.frameIdx;
    line.assign(kTag);
    engine::Json::AppendTo(line, record);
    benchmark::DoNotOptimize(line.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordLine_JsonOnly);

void BM_RecordLine_ByHandBufferedWrite(benchmark::State& state) {
  HandLogger hand;
  int i = 0;
  for (auto _ : state) hand.Log(i++);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordLine_ByHandBufferedWrite);

// Both paths timed side by side in the same loop, so the ratio sees the same machine state.
void BM_RecordLine_Ratio(benchmark::State& state) {
  if (const std::string why = SameBytes(); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  RecordLogger logger;
  HandLogger hand;
  constexpr int kBatch = 2000;
  double oursNs = 0, plainNs = 0;
  int i = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int k = 0; k < kBatch; ++k) logger.Log(i++);
    const auto t1 = Clock::now();
    for (int k = 0; k < kBatch; ++k) hand.Log(i - kBatch + k);
    const auto t2 = Clock::now();
    oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    plainNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  const double records = static_cast<double>(state.iterations()) * kBatch;
  state.counters["ours_ns_per_record"] = oursNs / records;
  state.counters["by_hand_ns_per_record"] = plainNs / records;
  state.counters["ratio_ours_vs_by_hand"] = oursNs / plainNs;
}
BENCHMARK(BM_RecordLine_Ratio)->Unit(benchmark::kMillisecond);

// Frames of 20 records each with a flush every frame, so a slow write is nearly always under
// way: the longest WriteLine+Flush time of a frame must not follow the disk's delay.
void BM_FrameThreadStall(benchmark::State& state) {
  const auto delay = std::chrono::milliseconds(state.range(0));
  engine::LineWriter::SetWriteDelay(delay);
  engine::LineWriter writer;
  writer.Open(BenchFile("stall"));
  DragRecord record;
  std::string line;
  double longestUs = 0, totalUs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int k = 0; k < 20; ++k) {
      ++record.frameIdx;
      line.assign(kTag);
      engine::Json::AppendTo(line, record);
      writer.WriteLine(line);
    }
    writer.Flush();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    longestUs = std::max(longestUs, us);
    totalUs += us;
  }
  state.counters["longest_frame_us"] = longestUs;
  state.counters["mean_frame_us"] = totalUs / static_cast<double>(state.iterations());
  state.counters["disk_delay_ms"] = static_cast<double>(delay.count());
  writer.Close();  // waits for the queued slow writes, outside the measured frames
  engine::LineWriter::SetWriteDelay(std::chrono::microseconds(0));
  std::filesystem::remove(writer.path());
}
BENCHMARK(BM_FrameThreadStall)->Arg(0)->Arg(5)->Arg(50)->Iterations(100)->Unit(benchmark::kMicrosecond);

// The float text of every log and game state: FloatText (fmt's shortest digits, laid out as
// std::to_chars lays them out, which the browser build lacks) against std::to_chars itself, on
// the same values: drag positions, shares and large and tiny numbers.
void BM_FloatText_Ratio(benchmark::State& state) {
  std::vector<float> values;
  for (int i = 0; i < 1000; ++i) {
    values.push_back(static_cast<float>(i) * 0.37f);
    values.push_back(static_cast<float>(i) / 7.0f);
    values.push_back(static_cast<float>(i) * 1.0e7f + 0.5f);
    values.push_back(static_cast<float>(i + 1) * 1.0e-9f);
  }
  std::string ours, theirs;
  plateful_bench::MeasureRatio(
      state,
      [&] {
        ours.clear();
        for (float v : values) engine::FloatText::AppendShortest(ours, v);
        benchmark::DoNotOptimize(ours.data());
      },
      [&] {
        theirs.clear();
        char text[32];
        for (float v : values) theirs.append(text, std::to_chars(text, text + sizeof text, v).ptr);
        benchmark::DoNotOptimize(theirs.data());
      });
  if (ours != theirs) state.SkipWithError("FloatText and std::to_chars wrote different texts");
  state.counters["values"] = static_cast<double>(values.size());
}
BENCHMARK(BM_FloatText_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
