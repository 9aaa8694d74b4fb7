#pragma once
// Reads aloud what its object shows when it is tapped: the text of the first label below it
// (switched-off ones too). Name the food's name labels carry one, so a child who cannot read
// hears each name before choosing; dragging and dropping are left as they are.

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

namespace plateful {

class SpeakOnTap : public engine::Component, public engine::IPointerClickHandler {
  PLATEFUL_COMPONENT(SpeakOnTap, engine::Component)

  // Called when the object (or a graphic below it) is tapped: AudioControl::Speak of the label.
  void OnPointerClick(engine::PointerEventData& data) override;
};

}  // namespace plateful
