#pragma once
// The speech bubble's object tree: "SpeechBubble" (the bubble picture and the SpeechBubble
// component) on top of the heart in the lower-left corner, its tail at the heart, opening to the
// right and growing upwards within the strip left of the screens' play area, with "Text", large
// Andika rich text (and "Tail", pointing at the heart, when the art set has no bubble picture of
// its own).

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/core/GraphicAlternative.h"

namespace plateful {

class SpeechBubbleTemplate {
 public:
  static constexpr std::string_view path = "Prefabs/SpeechBubble";
  // The bubble's lower-left corner in its canvas: the tail's tip just above the heart, and the
  // bubble clear of the heart's touch area.
  static constexpr engine::Vector2 cornerOffset{16, 244};
  // The widest the bubble gets: it stays clear of the play area (TemplateKit::kPlayAreaLeft).
  static constexpr float maxWidth = 576;
  static constexpr float fontSize = 38;

  // A detached tree with the pictures of `alt` (unset: the configured art set), for Resources
  // and for tests.
  static std::unique_ptr<engine::GameObject> Build(std::optional<GraphicAlternative> alt = std::nullopt);
  // Registers Build for `alt` with the resource loader under `path`.
  static void Register(std::optional<GraphicAlternative> alt = std::nullopt);
};

}  // namespace plateful
