#pragma once
// Sprites by resource path, and the star pictures of each art set.

#include <array>
#include <optional>
#include <string_view>

#include "engine/render/Sprite.h"
#include "game/core/GraphicAlternative.h"

namespace plateful {

class SpriteUtils {
 public:
  static constexpr std::array<GraphicAlternative, 2> graphicAlternatives{GraphicAlternative::AltA,
                                                                         GraphicAlternative::AltB};

  // The picture at the resource path (no extension) as a sprite of the whole texture, pivot at
  // the centre; `def` when there is none. A missing picture is no error here: callers that need
  // it report it themselves.
  static std::optional<engine::Sprite> TryLoadSprite(std::string_view path, std::optional<engine::Sprite> def,
                                                     bool* success = nullptr);
  // Graphics/Interface/Stars/<AltA|AltB>/Stars<cnt>; nothing when that picture does not exist.
  static std::optional<engine::Sprite> GetStarSprite(int cnt, GraphicAlternative graphicAlternative);
};

}  // namespace plateful
