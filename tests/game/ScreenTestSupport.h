#pragma once
// The game's scene in the harness: built by GameScene at 1920 × 1080 with a fresh game state,
// the test switches off, the hooks recording what the screens asked of the settings panel and
// the test menu. The store holds the real screen templates, the food sorter and name the food
// among them.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/harness/Harness.h"
#include "engine/io/Files.h"
#include "engine/io/WriterThread.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ReferenceResolution.h"
#include "engine/ui/UiFactory.h"
#include "game/GameScene.h"
#include "game/core/GameControl.h"
#include "game/log/LogManager.h"
#include "game/screens/MascotHooks.h"
#include "game/screens/ModalFullScreenPanel.h"
#include "game/screens/ScreenPrefabManager.h"
#include "game/screens/ScreenStack.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/TestManager.h"
#include "game/state/GameState.h"
#include "game/widgets/SpeechBubble.h"
#include "tests/game/TestScreens.h"

namespace plateful::testing {

struct GameHarnessOptions {
  int width = engine::kReferenceWidth, height = engine::kReferenceHeight;
  GameSceneOptions scene;
  std::filesystem::path resourceRoot = PLATEFUL_RESOURCES_DIR;  // the build's, or a fixture's
};

// The game's scene in a language (its table from the build's resource folder) and art set.
inline GameHarnessOptions SceneIn(LanguageCode lang, GraphicAlternative alt = GraphicAlternative::AltA) {
  GameHarnessOptions o;
  engine::Resources::SetRoot(o.resourceRoot);  // the table is read now, before the harness exists
  o.scene.langCode = lang;
  o.scene.language = GameScene::LoadLanguageTable(lang);
  o.scene.graphicAlternative = alt;
  return o;
}

class GameHarness {
 public:
  explicit GameHarness(GameHarnessOptions options = {}) : h_(HarnessFor(options)) {
    GameState::ResetForTests();
    MascotHooks::Overrides& o = MascotHooks::overrides();
    o.showSettingsPanel = [this](bool show) { settingsShown = show; };
    o.isSettingsPanelShown = [this] { return settingsShown; };
    o.addToUnlockSequence = [this](char c) { unlockSequence += c; };
    o.clearUnlockSequence = [this] { unlockSequence.clear(); };
    canvas = GameScene::Build(options.scene);
    h_.Step(2);  // the controller opens the start screen, which then starts
    // The hooks took the top bar's hiding of the real panel: hidden here, as in the game, so it
    // takes no taps meant for the screen below.
    SettingsPanel::Show(false);
  }
  ~GameHarness() {
    MascotHooks::overrides() = {};
    ModalFullScreenPanel::ClearInstances();
    GameControl::ClearQuitRequest();
    // The templates refer to the scene's statics: they go before the next test builds anew.
    engine::Resources::Reset();
    GameState::ResetForTests();
  }

  engine::Harness& h() { return h_; }
  ScreenBase* top() const { return ScreenStack::top(); }
  std::string topName() const { return top() ? top()->name() : std::string("<none>"); }

  // The lines of the newest log file of a screen, waiting (generously) for the background
  // writer; time and frame fields replaced by "#".
  std::vector<std::string> LogLines(const std::string& screen, std::size_t atLeast) const {
    engine::WriterThread::Instance().WaitUntilDone();  // a closed screen's file is written behind it
    std::vector<std::string> lines;
    for (int i = 0; i < 300 && lines.size() < atLeast; ++i) {
      lines.clear();
      std::vector<std::string> files = engine::Files::ListFiles(LogManager::GetLogDir(screen), "*.log");
      if (!files.empty()) {
        std::sort(files.begin(), files.end());
        if (auto read = engine::Files::ReadLines(files.back())) lines = read.value();
      }
      if (lines.size() < atLeast) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (std::string& line : lines) {
      MaskNumberAfter(line, "\"time\":");
      MaskNumberAfter(line, "\"frameIdx\":");
    }
    return lines;
  }

  // The scene's speech bubble once it has come to rest (at most two seconds of frames): the
  // text it shows fully open, "" when it is closed.
  std::string RestingBubbleText() {
    SpeechBubble* bubble = SpeechBubble::instance();
    if (!bubble) return "<no bubble>";
    for (int i = 0; i < 120 && bubble->curTransition != SpeechBubble::Transition::Done; ++i) h_.Step();
    return SpeechBubble::isFullyShown() ? bubble->currentText() : std::string();
  }

  // Takes a screen's template out of the scene, as if that game were not built; false when there
  // was none.
  bool RemoveScreenTemplate(std::string_view typeName) {
    for (ScreenBase* screen : ScreenPrefabManager::screens()) {
      if (screen->TypeName() != typeName) continue;
      engine::Object::DestroyImmediate(screen->gameObject());
      return true;
    }
    return false;
  }

  engine::GameObject* canvas = nullptr;
  bool settingsShown = true;
  std::string unlockSequence;

 private:
  // The digits after the first `key` become "#".
  static void MaskNumberAfter(std::string& line, std::string_view key) {
    const std::size_t at = line.find(key);
    if (at == std::string::npos) return;
    const std::size_t from = at + key.size();
    std::size_t to = from;
    while (to < line.size() && std::isdigit(static_cast<unsigned char>(line[to]))) ++to;
    line.replace(from, to - from, "#");
  }
  static engine::HarnessOptions HarnessFor(const GameHarnessOptions& o) {
    engine::HarnessOptions options;
    options.width = o.width;
    options.height = o.height;
    options.render = false;
    options.resourceRoot = o.resourceRoot;
    return options;
  }

  engine::Harness h_;
};

}  // namespace plateful::testing
