#pragma once
// Pieces the benchmarks share: timing an engine path and its plain baseline side by side in one
// loop (so the ratio sees the same machine state), the floor of a frame that the frame benchmarks
// compare against, and the plain buffered file writer that the logging benchmarks compare against.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/ReferenceResolution.h"

namespace plateful_bench {

using BenchClock = std::chrono::steady_clock;

// Runs engineOnce then baselineOnce each iteration and reports both means and their ratio.
template <class Engine, class Baseline>
void MeasureRatio(benchmark::State& state, Engine engineOnce, Baseline baselineOnce) {
  BenchClock::duration engineTime{}, baselineTime{};
  for (auto _ : state) {
    const auto t0 = BenchClock::now();
    engineOnce();
    const auto t1 = BenchClock::now();
    baselineOnce();
    const auto t2 = BenchClock::now();
    engineTime += t1 - t0;
    baselineTime += t2 - t1;
  }
  const double iterations = static_cast<double>(state.iterations());
  const double engineUs = std::chrono::duration<double, std::micro>(engineTime).count() / iterations;
  const double baselineUs = std::chrono::duration<double, std::micro>(baselineTime).count() / iterations;
  state.counters["engine_us"] = engineUs;
  state.counters["baseline_us"] = baselineUs;
  state.counters["ratio"] = engineUs / baselineUs;
}

// The floor of a frame: clear, one full-screen copy, present.
struct CopyBaseline {
  CopyBaseline()
      : renderer(engine::OffscreenRenderer::Create(engine::kReferenceWidth, engine::kReferenceHeight)),
        picture(engine::kReferenceWidth, engine::kReferenceHeight, engine::Rgba8{200, 210, 230, 255}) {}
  void FrameOnce() {
    const engine::Rect all(0, 0, engine::kReferenceResolution.x, engine::kReferenceResolution.y);
    renderer->Clear(engine::Color::White());
    renderer->DrawTexture(picture, all, all, {});
    renderer->Present();
  }
  std::unique_ptr<engine::OffscreenRenderer> renderer;
  engine::Texture picture;
};

// The baseline of the logging benchmarks: the finished line appended to a string and written
// with fwrite every `recordsPerFlush` lines.
class PlainWriter {
 public:
  PlainWriter(std::string line, int recordsPerFlush)
      : path_(std::filesystem::temp_directory_path() /
              ("plateful-bench-plain-" + std::to_string(::getpid()) + "-" + std::to_string(nextId_++))),
        file_(std::fopen(path_.c_str(), "wb")),
        line_(std::move(line)),
        recordsPerFlush_(recordsPerFlush) {}
  PlainWriter(const PlainWriter&) = delete;
  PlainWriter& operator=(const PlainWriter&) = delete;
  ~PlainWriter() {
    if (file_) std::fclose(file_);
    std::filesystem::remove(path_);
  }
  void Log() {
    buffer_ += line_;
    if (++count_ % recordsPerFlush_ == 0) {
      if (file_) std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
      buffer_.clear();
    }
  }

 private:
  static inline int nextId_ = 0;
  std::filesystem::path path_;
  std::FILE* file_;
  std::string line_, buffer_;
  int recordsPerFlush_;
  int count_ = 0;
};

}  // namespace plateful_bench
