#pragma once
// Pieces the benchmarks share: timing an engine path and its plain baseline side by side in one
// loop (so the ratio sees the same machine state), the floor of a frame that the frame benchmarks
// compare against (plain SDL, not the engine's drawing), and the plain buffered file writer and
// hand-made record line that the logging benchmarks compare against.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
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

// The baseline of the logging benchmarks: each record's line appended to a string and written
// with fwrite every `recordsPerFlush` lines.
class PlainWriter {
 public:
  explicit PlainWriter(int recordsPerFlush)
      : path_(std::filesystem::temp_directory_path() /
              ("plateful-bench-plain-" + std::to_string(::getpid()) + "-" + std::to_string(nextId_++))),
        file_(std::fopen(path_.c_str(), "wb")),
        recordsPerFlush_(recordsPerFlush) {}
  PlainWriter(const PlainWriter&) = delete;
  PlainWriter& operator=(const PlainWriter&) = delete;
  ~PlainWriter() {
    if (file_) std::fclose(file_);
    std::filesystem::remove(path_);
  }
  // The buffer to append the next line to, then Done.
  std::string& buffer() { return buffer_; }
  void Done() {
    if (++count_ % recordsPerFlush_ == 0) {
      if (file_) std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
      buffer_.clear();
    }
  }

 private:
  static inline int nextId_ = 0;
  std::filesystem::path path_;
  std::FILE* file_;
  std::string buffer_;
  int recordsPerFlush_;
  int count_ = 0;
};

// The drag record of the event log, formatted by hand into the bytes the log holds:
// <tag>{"time":…,"frameIdx":…,"eventName":"dragMove","src":"Banana",
// "data":"{\"zone\":\"Carbs\",\"hit\":true}","pos":{"x":…,"y":…,"z":…}} and a line feed. What a
// writer made for this one record would do: constant pieces copied, the numbers converted with
// std::to_chars (the exponent written without "+" and leading zeros, as the log writes it).
struct DragFields {
  std::int64_t time;
  std::int32_t frameIdx;
  float x, y, z;
};

inline void AppendNumber(std::string& out, std::int64_t value) {
  char text[24];
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

inline void AppendNumber(std::string& out, float value) {
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  const char* e = std::find(static_cast<const char*>(text), end, 'e');
  out.append(static_cast<const char*>(text), e);
  if (e == end) return;
  const char* p = e + 1;
  out += 'e';
  if (*p == '+') ++p;
  if (*p == '-') out += *p++;
  while (p + 1 < end && *p == '0') ++p;
  out.append(p, end);
}

inline void AppendDragLineByHand(std::string& out, std::string_view tag, const DragFields& r) {
  out += tag;
  out += "{\"time\":";
  AppendNumber(out, r.time);
  out += ",\"frameIdx\":";
  AppendNumber(out, static_cast<std::int64_t>(r.frameIdx));
  out += R"(,"eventName":"dragMove","src":"Banana","data":"{\"zone\":\"Carbs\",\"hit\":true}","pos":{"x":)";
  AppendNumber(out, r.x);
  out += ",\"y\":";
  AppendNumber(out, r.y);
  out += ",\"z\":";
  AppendNumber(out, r.z);
  out += "}}\n";
}

}  // namespace plateful_bench
