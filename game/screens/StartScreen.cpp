#include "game/screens/StartScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameControl.h"
#include "game/core/Utils.h"
#include "game/localization/Language.h"
#include "game/log/LogPlayback.h"
#include "game/screens/MenuMiniGame.h"
#include "game/screens/ScreenPrefabManager.h"
#include "game/screens/TopCanvas.h"
#include "game/state/ScreenStats.h"

namespace plateful {

void StartScreen::Start() {
  Super::Start();
  if (engine::Text* caption = startCaption.get()) caption->SetText(GameControl::language().btnStart);
  if (auto* button = GetComponentInChildren<engine::Button>()) {
    Utils::SetButtonClickAction(
        button, [this] { ScreenPrefabManager::CreateInstanceForTap(MenuMiniGame::StaticType().name(), *this); });
  }
}

void StartScreen::ShowStartSpeechBubble() {
  std::string id(TypeName());
  if (screenStats().ViewCnt() == 1) id += "FirstTime";
  SetSpeechBubbleText(GameControl::language().GetScreenTexts(id).speechBubbleOnStart, -1);
}

void StartScreen::OnEnable() {
  Super::OnEnable();
  TopCanvas::ShowSettingsButton(false);
  firstUpdateSinceEnable = true;
}

void StartScreen::OnDisable() {
  Super::OnDisable();
  TopCanvas::ShowSettingsButton(true);
}

void StartScreen::Update() {
  Super::Update();
  if (firstUpdateSinceEnable) {
    firstUpdateSinceEnable = false;
    ShowStartSpeechBubble();
  }
}

void StartScreen::Close() {
  // While the log player runs, the start screen at the bottom lies below it: a start screen that
  // closes then is a replayed one, and its back key leaves the replay, not the app.
  if (LogPlayback::running) {
    Super::Close();
    return;
  }
  GameControl::Quit();
}

}  // namespace plateful
