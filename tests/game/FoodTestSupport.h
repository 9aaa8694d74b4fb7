#pragma once
// Helpers of the food model tests: a debug-log capture that ends with the test, the write fault
// switched off again, and pictures drawn pixel by pixel with rows counted from the bottom.

#include <optional>

#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"

namespace plateful::testing {

class LogCapture {
 public:
  LogCapture() {
    engine::Debug::SetEchoToStderr(false);
    engine::Debug::StartCapture();
  }
  ~LogCapture() {
    engine::Debug::StopCapture();
    engine::Debug::SetEchoToStderr(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Error(std::string_view fragment) const { return engine::Debug::Captured(engine::LogLevel::Error, fragment); }
  std::size_t ErrorCount() const {
    std::size_t count = 0;
    for (const auto& entry : engine::Debug::CapturedEntries()) count += entry.level == engine::LogLevel::Error;
    return count;
  }
};

// Makes every file write fail (as a full disk would) while it lives.
class WriteFault {
 public:
  WriteFault() { engine::Files::InjectWriteFault(0); }
  ~WriteFault() { engine::Files::InjectWriteFault(std::nullopt); }
  WriteFault(const WriteFault&) = delete;
  WriteFault& operator=(const WriteFault&) = delete;
};

// Row 0 is the bottom row of the picture.
inline void SetBottomUp(engine::Texture& texture, int row, int column, uint8_t alpha) {
  texture.SetPixel(column, texture.height() - 1 - row, engine::Rgba8{40, 160, 60, alpha});
}

inline uint8_t AlphaBottomUp(const engine::Texture& texture, int row, int column) {
  return texture.GetPixel(column, texture.height() - 1 - row).a;
}

}  // namespace plateful::testing
