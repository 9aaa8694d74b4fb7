/*
 * Loads sprites by resource path and treats a missing picture as an answer: the caller gets its
 * fallback, or nothing for a star picture.
 */
#include "game/core/SpriteUtils.h"

#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "game/core/Paths.h"

namespace plateful {

std::optional<engine::Sprite> SpriteUtils::TryLoadSprite(std::string_view path, std::optional<engine::Sprite> def,
                                                         bool* success) {
  // Through the sprite store, so the picture keeps its nine-slice borders.
  std::shared_ptr<const engine::Sprite> sprite = engine::Resources::LoadSprite(path);
  // The flag tells a loaded picture from the fallback, which the returned value alone cannot.
  if (success) *success = sprite != nullptr;
  if (!sprite) return def;
  return *sprite;
}

std::optional<engine::Sprite> SpriteUtils::GetStarSprite(int cnt, GraphicAlternative graphicAlternative) {
  // AltA with 3 ends in "Stars/AltA/Stars3".
  const std::string path = std::string(Paths::graphicsInterface) + "Stars/" + std::string(ToName(graphicAlternative)) +
                           "/Stars" + std::to_string(cnt);
  return TryLoadSprite(path, std::nullopt);
}

}  // namespace plateful
