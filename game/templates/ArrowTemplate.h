#pragma once
// The pointer arrow's object tree: "Arrow", a picture pointing down with its tip at the pivot,
// so that the point it is shown at is the point it touches. It belongs in the top bar's canvas.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/core/GraphicAlternative.h"

namespace plateful {

class ArrowTemplate {
 public:
  static constexpr std::string_view path = "Prefabs/Arrow";
  static constexpr engine::Vector2 size{110, 140};

  // A detached tree with the pictures of `alt` (unset: the configured art set), for Resources
  // and for tests.
  static std::unique_ptr<engine::GameObject> Build(std::optional<GraphicAlternative> alt = std::nullopt);
  // Registers Build for `alt` with the resource loader under `path`.
  static void Register(std::optional<GraphicAlternative> alt = std::nullopt);
};

}  // namespace plateful
