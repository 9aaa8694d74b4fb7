/*
 * Lets a test assert on reported problems and on drawn pixels. A captured log receives lines
 * through the sink set with SetMediaLogSink, so it has to exist before the code that reports runs;
 * destroying it sets an empty sink.
 */
#pragma once
// Helpers shared by the rendering, text and audio tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/MediaLog.h"
#include "engine/render/Texture.h"

namespace engine::test {

// Collects reported lines while alive, so a test can check that a problem was reported.
class CapturedMediaLog {
 public:
  CapturedMediaLog() {
    // The sink holds this object's address, so the destructor replaces it before lines is
    // destroyed. Each view is copied into a string of its own.
    SetMediaLogSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~CapturedMediaLog() { SetMediaLogSink({}); }
  bool Contains(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

// The tolerance is inclusive and applies to each channel, alpha too: with 2, a wanted 200 accepts
// 198 to 202.
inline ::testing::AssertionResult PixelNear(const Texture& t, int x, int y, Rgba8 want, int tolerance = 2) {
  Rgba8 got = t.GetPixel(x, y);
  auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b) && close(got.a, want.a))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is (" << int(got.r) << "," << int(got.g)
                                       << "," << int(got.b) << "," << int(got.a) << "), expected (" << int(want.r)
                                       << "," << int(want.g) << "," << int(want.b) << "," << int(want.a) << ") +-"
                                       << tolerance;
}

inline std::string TestOutputDir() {
  std::string dir = std::string(PLATEFUL_TEST_BINARY_DIR);
  return dir;
}

}  // namespace engine::test
