#pragma once
// The scene the mascot, bubble, audio and effect tests share, driven through the harness with
// a fixed step and a fake clock: a canvas with the heart, the bubble and the arrow from their
// templates, the audio control, and a screen stack with one screen that logs. Its records are
// read back from the screen's log file once the screen is gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/harness/Harness.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/WriterThread.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameControl.h"
#include "game/localization/Language.h"
#include "game/log/LogManager.h"
#include "game/screens/ScreenStack.h"
#include "game/state/GameState.h"
#include "game/templates/ArrowTemplate.h"
#include "game/templates/AudioControlTemplate.h"
#include "game/templates/HeartTemplate.h"
#include "game/templates/SpeechBubbleTemplate.h"
#include "tests/game/TestScreens.h"

namespace plateful::testing {

// A screen that only greets, with the food sorter's start text: what the mascot does around a
// screen without a game running under it.
class GreetingTestScreen : public ScreenBase {
  PLATEFUL_COMPONENT(GreetingTestScreen, ScreenBase)
 public:
  static std::string greeting() { return GameControl::language().GetScreenTexts("FoodSorter").speechBubbleOnStart; }
  void ShowStartSpeechBubble() override { SetSpeechBubbleText(greeting(), -1); }
};

inline engine::HarnessOptions MascotHarnessOptions() {
  engine::HarnessOptions options;
  options.resourceRoot = PLATEFUL_RESOURCES_DIR;
  options.render = false;
  return options;
}

class MascotScene : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60;

  MascotScene() : harness(MascotHarnessOptions()) {
    GameState::ResetForTests();
    HeartTemplate::Register();
    SpeechBubbleTemplate::Register();
    ArrowTemplate::Register();
    AudioControlTemplate::Register();
    canvas = engine::UiFactory::CreateCanvas("Canvas");
    engine::GameObject::Create("ScreenStack")->AddComponent<ScreenStack>();
  }
  ~MascotScene() override {
    GameState::ResetForTests();
    // The templates go with the test, not at program exit after the engine's own statics.
    engine::Resources::Reset();
  }

  // Instantiates the template at `path` under `parent` (a root when null).
  engine::GameObject* Add(std::string_view path, engine::GameObject* parent) {
    const engine::GameObject* source = engine::Resources::LoadTemplate(path);
    EXPECT_NE(source, nullptr) << path;
    return source ? engine::Object::Instantiate(source, parent) : nullptr;
  }
  void AddMascot() {
    heartObject = Add(HeartTemplate::path, canvas);
    bubbleObject = Add(SpeechBubbleTemplate::path, canvas);
  }
  // A screen that logs, on top of the stack after the next frame.
  template <class Screen = GreetingTestScreen>
  Screen* AddScreen(const char* name = "GreetingTestScreen") {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* screen = object->AddComponent<Screen>();
    log = object->AddComponent<LogManager>();
    return screen;
  }

  // Seconds of frames at the fixed step.
  void StepSeconds(float seconds) { harness.Step(static_cast<int>(seconds / kStep + 0.5f)); }
  double Now() { return harness.scene().time(); }

  // The records of type Record in the screen's log, in order. Ends the screen (its log file is
  // complete once it is destroyed).
  template <class Record>
  std::vector<Record> LoggedRecords() {
    std::vector<Record> records;
    if (!log || !log->filename()) return records;
    const std::string file = *log->filename();
    engine::Object::DestroyImmediate(log->gameObject());
    // The log closes on the background writer: read it once it is written.
    engine::WriterThread::Instance().WaitUntilDone();
    engine::Result<std::vector<std::string>> lines = engine::Files::ReadLines(file);
    EXPECT_TRUE(lines) << file;
    if (!lines) return records;
    const std::string tag(Record::kTypeTag);
    for (const std::string& line : lines.value()) {
      if (line.rfind(tag + "{", 0) != 0) continue;
      Record record;
      EXPECT_TRUE(engine::Json::Read(std::string_view(line).substr(tag.size()), record).ok) << line;
      records.push_back(record);
    }
    return records;
  }

  engine::Harness harness;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* heartObject = nullptr;
  engine::GameObject* bubbleObject = nullptr;
  LogManager* log = nullptr;
};

}  // namespace plateful::testing
