#pragma once
// Helpers shared by the engine core tests: an error catcher and a component that writes every
// lifecycle step it receives to one journal, with hooks to act from inside those steps.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/ErrorLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine::test {

// Collects the core's error messages while it lives.
class ErrorCapture {
 public:
  ErrorCapture() : previous_(detail::SetErrorSink([this](std::string_view m) { messages.emplace_back(m); })) {}
  ~ErrorCapture() { detail::SetErrorSink(std::move(previous_)); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  bool Contains(std::string_view part) const {
    return std::any_of(messages.begin(), messages.end(),
                       [part](const std::string& m) { return m.find(part) != std::string::npos; });
  }

  std::vector<std::string> messages;

 private:
  detail::ErrorSink previous_;
};

// "tag.Step" for every lifecycle step any Recorder receives, in order.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Recorder : public Component {
  PLATEFUL_COMPONENT(Recorder, Component)

  using Hook = std::function<void(Recorder&)>;

  Recorder() = default;
  explicit Recorder(std::string t) : tag(std::move(t)) {}

  std::string tag;
  Hook onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

 protected:
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  void Note(const char* step, const Hook& hook) {
    Journal().push_back(tag + "." + step);
    if (hook) hook(*this);
  }
};

// A scene with a fixed 0.25 s step, an error catcher and an empty journal.
class CoreTest : public ::testing::Test {
 protected:
  CoreTest() {
    Journal().clear();
    scene.SetFixedDeltaTime(0.25f);
  }

  // The journal since the last call, which then starts afresh.
  static std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }

  Recorder* AddRecorder(GameObject* object, std::string tag) { return object->AddComponent<Recorder>(std::move(tag)); }

  ErrorCapture errors;
  Scene scene;
};

}  // namespace engine::test
