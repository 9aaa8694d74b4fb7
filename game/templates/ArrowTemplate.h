#pragma once
// The pointer arrow's object tree: "Arrow", a picture pointing down with its tip at the pivot,
// so that the point it is shown at is the point it touches. It belongs in the top bar's canvas.

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"

namespace plateful {

class ArrowTemplate {
 public:
  static constexpr std::string_view path = "Prefabs/Arrow";
  static constexpr engine::Vector2 size{110, 140};

  static std::unique_ptr<engine::GameObject> Build();
  static void Register();
};

}  // namespace plateful
