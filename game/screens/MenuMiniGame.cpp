#include "game/screens/MenuMiniGame.h"

#include "engine/ui/Text.h"
#include "game/core/GameControl.h"
#include "game/localization/Language.h"
#include "game/screens/ButtonMiniGame.h"
#include "game/screens/MiniGameButtonPanel.h"
#include "game/screens/ScreenStack.h"

namespace plateful {

bool MenuMiniGame::isOnTop() {
  ScreenBase* top = ScreenStack::top();
  return top && top->IsA<MenuMiniGame>();
}

void MenuMiniGame::TryRefresh() {
  if (auto* menu = dynamic_cast<MenuMiniGame*>(ScreenStack::top())) menu->Refresh();
}

void MenuMiniGame::Start() {
  Super::Start();
  if (engine::Text* t = title.get()) t->SetText(GameControl::language().GetScreenTexts(TypeName()).prettyName);
}

void MenuMiniGame::Rebuild() {
  Super::Rebuild();
  miniGameButtonPanel = GetComponentInChildren<MiniGameButtonPanel>(true);
  if (MiniGameButtonPanel* panel = miniGameButtonPanel.get()) panel->Rebuild();
}

void MenuMiniGame::SetGraphicAlternative(GraphicAlternative alt) {
  Super::SetGraphicAlternative(alt);
  Refresh();
}

void MenuMiniGame::Refresh() {
  for (ButtonMiniGame* button : GetComponentsInChildren<ButtonMiniGame>()) button->Refresh();
}

}  // namespace plateful
