#pragma once
// Harness: the scene, driven offscreen the way a child drives it. It owns a scene stepped with
// a fixed step under a fake clock (wall clock and frame clock move together), an offscreen
// renderer of the given size, the UI system, a recording audio backend owned by the scene, a
// temporary data folder (removed at the end unless kept) and a capture of the debug log.
//
// Pointer input goes through a PointerScript (the same SDL event path as a window's): "tap" is a
// pointer down in one frame and a pointer up in the next, at the centre of an object found by
// name or slash path; "drag" is a pointer down, N moves and a pointer up, one frame each.
// Positions are window pixels (origin top-left, y down); at the reference resolution (the default
// size) they equal layout units with y flipped.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/PointerScript.h"
#include "engine/io/Debug.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/ReferenceResolution.h"
#include "engine/ui/UiSystem.h"

namespace engine {

struct HarnessOptions {
  int width = kReferenceWidth, height = kReferenceHeight;
  float fixedStep = 1.0f / 60;
  int64_t startWallMillis = 1'700'000'000'000;
  uint64_t randomSeed = 1;
  bool render = true;                  // false: frames without drawing (Screenshot draws on demand)
  bool keepDataFolder = false;         // true: the data folder stays for a person to look at
  bool echoLogToStderr = false;        // the captured log also goes to standard error
  std::filesystem::path resourceRoot;  // empty: Resources keeps its root
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Scene& scene() { return *scene_; }
  UiSystem& ui() { return *ui_; }
  RecordingAudio& audio() { return *audio_; }
  OffscreenRenderer* renderer() { return renderer_.get(); }
  FakeClock& clock() { return clock_; }
  PointerScript& pointer() { return *pointer_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  const HarnessOptions& options() const { return options_; }

  // Runs frames: the clocks advance by the fixed step, then one UiSystem frame.
  void Step(int frames = 1);

  // The first active object named exactly `nameOrPath` (scene order, depth-first), or the object
  // at a slash path from a root ("Canvas/Menu/ButtonPlay") or from the first object named like the
  // path's first step ("Menu/ButtonPlay"); nullptr when there is none.
  GameObject* Find(std::string_view nameOrPath) const;
  // The centre of the object's rectangle in window pixels (layouts rebuilt first).
  Vector2 ScreenPointOf(GameObject* object);

  // False (and an error in the log) when the object is not found.
  bool Tap(std::string_view nameOrPath);
  void TapAt(Vector2 pixel);
  bool Drag(std::string_view from, std::string_view to, int steps = 10);
  bool DragTo(std::string_view from, Vector2 pixel, int steps = 10);
  void DragBetween(Vector2 from, Vector2 to, int steps = 10);
  // Single steps, each followed by one frame.
  void PointerDown(Vector2 pixel);
  void PointerMove(Vector2 pixel);
  void PointerUp(Vector2 pixel);
  // Key down and up in one frame: Input::GetKeyDown(key) is true during it.
  void PressKey(int sdlScancode);
  void PressBack();
  // Typed text for the selected input field, in one frame.
  void TypeText(std::string_view utf8);

  // Draws the current state and writes it as a PNG; false when it cannot.
  bool Screenshot(const std::filesystem::path& file);
  // Draws the current state and returns its pixels.
  Texture Capture();

  std::vector<LogEntry> log() const { return Debug::CapturedEntries(); }
  bool LogContains(LogLevel level, std::string_view fragment) const { return Debug::Captured(level, fragment); }

 private:
  void Queue(const SDL_Event& event) { ui_->HandleSdlEvent(event); }
  // Plays the queued pointer frames, one Step each.
  void PlayPointer();

  HarnessOptions options_;
  FakeClock clock_;
  Clock::Override clockOverride_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<OffscreenRenderer> renderer_;
  std::unique_ptr<Scene> scene_;
  std::shared_ptr<RecordingAudio> audio_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<PointerScript> pointer_;
};

}  // namespace engine
