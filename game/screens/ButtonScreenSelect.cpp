#include "game/screens/ButtonScreenSelect.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/screens/ScreenPrefabManager.h"

namespace plateful {

engine::Button* ButtonScreenSelect::button() const { return GetComponent<engine::Button>(); }

void ButtonScreenSelect::Start() {
  Super::Start();
  if (engine::Button* b = button()) b->onClick.AddListener([this] { OnClick(); });
}

void ButtonScreenSelect::InitComponents() { caption = Utils::GetChildComponentByName<engine::Text>(this, "Caption"); }

void ButtonScreenSelect::SetInteractable(bool interactable) {
  if (engine::Button* b = button()) b->SetInteractable(interactable);
}

void ButtonScreenSelect::OnClick() { ScreenPrefabManager::CreateInstance(name()); }

}  // namespace plateful
