/*
 * Runs the log player screen. Rebuild makes a file list per mini-game type plus one for "Journal",
 * Start fills them from the log folders, and a tap comes back through OnFileSelected to Load,
 * which reads the log into replay_ and shows the controls. The playback mode follows the same
 * path: begun in Start, told of each load, ended in Close.
 */
#include "game/log/LogPlayback.h"

#include "engine/io/Debug.h"
#include "game/core/GameControl.h"
#include "game/log/LogFileSelector.h"
#include "game/log/LogManager.h"
#include "game/log/LogPlaybackControl.h"

namespace plateful {

void LogPlayback::Rebuild() {
  Super::Rebuild();
  ctrl = GetComponentInChildren<LogPlaybackControl>(true);
  if (LogPlaybackControl* control = ctrl.get()) {
    control->InitComponents();
  } else {
    engine::Debug::LogError("LogPlayback: no LogPlaybackControl below the screen");
  }
  engine::GameObject* container = gameObject()->FindDescendant(fileSelectorsName, true);
  LogFileSelector* fileSelectorTemplate = nullptr;
  for (LogFileSelector* lfs : GetComponentsInChildren<LogFileSelector>(true)) {
    // Only the template survives; lists left from an earlier build are removed so that types do
    // not appear twice.
    if (lfs->gameObject()->name() == fileSelectorTemplateName) {
      fileSelectorTemplate = lfs;
    } else {
      DestroyImmediate(lfs->gameObject());
    }
  }
  if (!container || !fileSelectorTemplate) {
    engine::Debug::LogError("LogPlayback: no " + std::string(fileSelectorsName) + " or " +
                            std::string(fileSelectorTemplateName) + " below the screen");
    return;
  }
  std::vector<std::string> types = GameControl::orderedMiniGameTypeNames();
  types.emplace_back("Journal");
  for (const std::string& type : types) {
    LogFileSelector* lfs = LogFileSelector::Create(*fileSelectorTemplate, type);
    if (!lfs) continue;
    // Create places the copy beside the template, so it is moved into the container, where Start
    // looks for the lists to fill.
    lfs->gameObject()->SetParent(container, false);
    lfs->gameObject()->SetActive(true);
  }
  fileSelectorTemplate->gameObject()->SetActive(false);
}

void LogPlayback::Start() {
  // Opened while playback runs, this player is a replayed one (a log of the log player): the
  // running player keeps the switches.
  if (!running) mode_.Begin();
  // Comes after mode_.Begin(), so the base class already starts under playback mode.
  Super::Start();
  if (LogPlaybackControl* control = ctrl.get()) control->Show(false);
  if (engine::GameObject* container = gameObject()->FindDescendant(fileSelectorsName, true)) {
    for (LogFileSelector* lfs : container->GetComponentsInChildren<LogFileSelector>(true)) {
      lfs->Init(LogManager::GetLogDir(lfs->minigameTypeName));
    }
  }
}

void LogPlayback::OnFileSelected(LogFileSelector&, const std::string& file) { Load(file); }

bool LogPlayback::Load(const std::string& file) {
  // Set before the file is read, and it stays set when the load fails.
  mode_.LogLoading();
  // After a failed load the controls keep the duration and visibility they had.
  if (!replay_.Load(file)) return false;
  if (LogPlaybackControl* control = ctrl.get()) {
    control->SetDuration(replay_.durationMillis());
    control->Show(true);
  }
  return true;
}

void LogPlayback::Close() {
  // Shown, the controls sit outside the screen and would outlive it.
  if (LogPlaybackControl* control = ctrl.get()) control->Show(false);
  Super::Close();
  // Ends last, so that whatever the base class does while closing still runs under playback mode.
  mode_.End();
}

}  // namespace plateful
