/*
 * Hands the label text of a tapped object to the voice; without a label nothing happens.
 */
#include "game/widgets/SpeakOnTap.h"

#include "engine/ui/Text.h"
#include "game/widgets/AudioControl.h"

namespace plateful {

void SpeakOnTap::OnPointerClick(engine::PointerEventData&) {
  if (const auto* label = GetComponentInChildren<engine::Text>(true)) AudioControl::Speak(label->text());
}

}  // namespace plateful
