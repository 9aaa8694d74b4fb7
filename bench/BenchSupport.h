#pragma once
// Pieces the benchmarks share: timing an engine path and its plain baseline side by side in one
// loop (so the ratio sees the same machine state), the floor of a frame that the frame benchmarks
// compare against (plain SDL, not the engine's drawing), and the plain buffered file writer that the logging benchmarks
// compare against.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

// The floor of a frame, in plain SDL beside the engine: a software renderer on a surface of the
// offscreen renderer's size and format, cleared, one full-screen texture of that same format
// copied onto it (no blending, no scaling), presented.
class CopyBaseline {
 public:
  CopyBaseline() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, engine::kReferenceWidth, engine::kReferenceHeight, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    texture_ = renderer_ ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             engine::kReferenceWidth, engine::kReferenceHeight)
                         : nullptr;
    if (texture_) {
      std::vector<uint32_t> pixels(static_cast<size_t>(engine::kReferenceWidth) * engine::kReferenceHeight,
                                   0xffc8d2e6u);
      SDL_UpdateTexture(texture_, nullptr, pixels.data(), engine::kReferenceWidth * 4);
      SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
  }
  ~CopyBaseline() {
    if (renderer_) SDL_DestroyRenderer(renderer_);  // frees the texture with it
    if (surface_) SDL_FreeSurface(surface_);
  }
  CopyBaseline(const CopyBaseline&) = delete;
  CopyBaseline& operator=(const CopyBaseline&) = delete;

  bool ok() const { return texture_ != nullptr; }
  void FrameOnce() {
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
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
