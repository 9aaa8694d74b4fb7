#pragma once
// The heart mascot's object tree: "Heart" (the touch area and the Heart component) in the
// lower-left corner of its canvas, "Body" inside it (the Pacemaker's pulse) and the face
// pictures "Neutral", "Happy" and "Sad" (HeartStateImage), of which one is on at a time.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/core/GraphicAlternative.h"

namespace plateful {

class HeartTemplate {
 public:
  static constexpr std::string_view path = "Prefabs/Heart";
  static constexpr engine::Vector2 size{240, 220};
  static constexpr engine::Vector2 cornerOffset{24, 24};

  // A detached tree with the pictures of `alt` (unset: the configured art set), for Resources
  // and for tests.
  static std::unique_ptr<engine::GameObject> Build(std::optional<GraphicAlternative> alt = std::nullopt);
  // Registers Build for `alt` with the resource loader under `path`.
  static void Register(std::optional<GraphicAlternative> alt = std::nullopt);
};

}  // namespace plateful
