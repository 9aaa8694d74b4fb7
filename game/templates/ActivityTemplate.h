#pragma once
// "Prefabs/Activity": the activity card template — a 200 × 124 tile whose own image is the art
// set's card background, with the activity's picture "Image" on the left, the duration's
// "Clock" picture top right and the duration caption below it; a canvas group, a box collider of
// the card's size (off; Draggable switches it on while dragged) and the Activity component.
// The per-type templates are built from it under "ActivityPrefabish" (Activity::BuildPrefabs).

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class ActivityTemplate {
 public:
  static constexpr std::string_view kPath = "Prefabs/Activity";
  static constexpr engine::Vector2 kSize{200, 124};

  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
  // The switched-off "ActivityPrefabish" below `parent`, unless the scene has one already.
  static engine::GameObject* MakeContainer(engine::GameObject* parent);
};

}  // namespace plateful
