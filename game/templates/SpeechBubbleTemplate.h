#pragma once
// The speech bubble's object tree: "SpeechBubble" (the bubble picture and the SpeechBubble
// component) beside the heart in the lower-left corner, opening to the right and growing
// upwards, with "Text", large Andika rich text (and "Tail", pointing at the heart, when the
// art set has no bubble picture of its own).

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"

namespace plateful {

class SpeechBubbleTemplate {
 public:
  static constexpr std::string_view path = "Prefabs/SpeechBubble";
  // The bubble's lower-left corner in its canvas: right of the heart, a little above its foot.
  static constexpr engine::Vector2 cornerOffset{292, 60};
  static constexpr float fontSize = 54;

  static std::unique_ptr<engine::GameObject> Build();
  static void Register();
};

}  // namespace plateful
