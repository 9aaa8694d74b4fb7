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

void ButtonScreenSelect::InitComponents() {
  // Active objects only; but a button inside a template (always switched off in the store) is
  // searched as if its store were on, so the template building step finds the caption.
  const bool inTemplate = !gameObject()->activeInHierarchy();
  if (!caption) caption = Utils::GetChildComponentByName<engine::Text>(this, "Caption", inTemplate);
}

void ButtonScreenSelect::SetInteractable(bool interactable) {
  if (engine::Button* b = button()) b->SetInteractable(interactable);
}

void ButtonScreenSelect::OnClick() { ScreenPrefabManager::CreateInstanceForTap(name(), *this); }

}  // namespace plateful
